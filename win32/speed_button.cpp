#include "speed_button.h"

#include <windowsx.h>

#include <oleacc.h>

#include "accessibility.h"
#include "core/window_metrics.h"
#include "pictures.h"

namespace win32 {

namespace {

struct SpeedButton {
    HWND window = nullptr;
    const Glyph* glyph = nullptr;
    int dpi = core::kDesignDpi;
    bool flat = false;
    bool hot = false;       // the mouse is over the button
    bool tracking = false;  // the left button went down here and is still held
    Accessibility* accessibility = nullptr;
    const wchar_t* name = nullptr;      // what a screen reader calls it
    const wchar_t* shortcut = nullptr;  // and gives as its keyboard shortcut
    bool switches = false;              // flat while switched on
};

SpeedButton* StateOf(HWND window) { return reinterpret_cast<SpeedButton*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

bool Pressed(const SpeedButton& button) { return button.tracking && button.hot; }

long SwitchState(HWND window)
{
    const SpeedButton* button = StateOf(window);
    if (!button || !button->switches)
        return 0;
    return button->flat ? STATE_SYSTEM_PRESSED | STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
}

void TrackLeave(HWND window)
{
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
}

void SetHot(SpeedButton& button, bool hot)
{
    if (button.hot == hot)
        return;
    button.hot = hot;
    InvalidateRect(button.window, nullptr, TRUE);
}

BOOL OnNcCreate(HWND window, LPCREATESTRUCTW create)
{
    auto* button = static_cast<SpeedButton*>(create->lpCreateParams);
    button->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(button));
    return TRUE;
}

void OnNcDestroy(HWND window)
{
    delete StateOf(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

void OnPaint(HWND window)
{
    const SpeedButton& button = *StateOf(window);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT face;
    GetClientRect(window, &face);
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    const bool pressed = Pressed(button);
    if (!button.flat)
        DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    else if (pressed)
        DrawEdge(dc, &face, BDR_SUNKENOUTER, BF_RECT);
    else if (button.hot)
        DrawEdge(dc, &face, BDR_RAISEDINNER, BF_RECT);
    if (button.glyph) {
        const int width = core::ScaleToDpi(button.glyph->CellWidth(), button.dpi);
        const int height = core::ScaleToDpi(button.glyph->CellHeight(), button.dpi);
        const int shift = pressed ? 1 : 0;
        button.glyph->Draw(dc, (face.right - width) / 2 + shift, (face.bottom - height) / 2 + shift, width,
                           height);
    }
    EndPaint(window, &paint);
}

void OnLButtonDown(HWND window, BOOL, int, int, UINT)
{
    SpeedButton& button = *StateOf(window);
    SetCapture(window);
    button.tracking = true;
    button.hot = true;
    InvalidateRect(window, nullptr, TRUE);
}

void OnMouseMove(HWND window, int x, int y, UINT)
{
    SpeedButton& button = *StateOf(window);
    RECT area;
    GetClientRect(window, &area);
    const POINT point{x, y};
    if (!button.hot && !button.tracking)
        TrackLeave(window);
    SetHot(button, PtInRect(&area, point) != FALSE);
}

void OnLButtonUp(HWND window, int, int, UINT)
{
    SpeedButton& button = *StateOf(window);
    if (!button.tracking)
        return;
    const bool click = button.hot;
    button.tracking = false;
    ReleaseCapture();
    InvalidateRect(window, nullptr, TRUE);
    if (click)
        FORWARD_WM_COMMAND(GetParent(window), GetDlgCtrlID(window), window, BN_CLICKED, SendMessageW);
}

void OnCaptureChanged(HWND window)
{
    SpeedButton& button = *StateOf(window);
    if (!button.tracking)
        return;
    button.tracking = false;
    InvalidateRect(window, nullptr, TRUE);
}

void OnMouseLeave(HWND window)
{
    SpeedButton& button = *StateOf(window);
    if (!button.tracking)
        SetHot(button, false);
}

LRESULT CALLBACK SpeedButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        HANDLE_MSG(window, WM_NCCREATE, OnNcCreate);
        HANDLE_MSG(window, WM_NCDESTROY, OnNcDestroy);
        HANDLE_MSG(window, WM_PAINT, OnPaint);
        HANDLE_MSG(window, WM_LBUTTONDOWN, OnLButtonDown);
        HANDLE_MSG(window, WM_LBUTTONDBLCLK, OnLButtonDown);
        HANDLE_MSG(window, WM_MOUSEMOVE, OnMouseMove);
        HANDLE_MSG(window, WM_LBUTTONUP, OnLButtonUp);
    case WM_CAPTURECHANGED:
        OnCaptureChanged(window);
        return 0;
    case WM_MOUSELEAVE:
        OnMouseLeave(window);
        return 0;
    case WM_GETOBJECT:
        // Never focused, so a reader presses it through its default action.
        if (const SpeedButton* button = StateOf(window); button && button->accessibility) {
            auto facts = std::make_shared<AccessibleFacts>();
            facts->role = ROLE_SYSTEM_PUSHBUTTON;
            facts->name = button->name ? button->name : L"";
            if (button->shortcut)
                facts->shortcut = button->shortcut;
            facts->action = L"Dr\u00fccken";
            facts->command = BN_CLICKED;
            facts->state = SwitchState;
            if (const LRESULT object = button->accessibility->OwnObject(window, wParam, lParam, std::move(facts)))
                return object;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void RegisterSpeedButtonClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = SpeedButtonProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kSpeedButtonClass;
    RegisterClassExW(&windowClass);
}

HWND CreateSpeedButton(HWND parent, int id, const RECT& place, const Glyph* glyph, int dpi)
{
    // The window owns its state from WM_NCCREATE on and frees it when it goes.
    auto* state = new SpeedButton{nullptr, glyph, dpi};
    return CreateWindowExW(0, kSpeedButtonClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left,
                                  place.top, place.right - place.left, place.bottom - place.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), state);
}

void SetSpeedButtonFlat(HWND button, bool flat)
{
    if (SpeedButton* state = StateOf(button)) {
        const bool changed = state->flat != flat;
        state->flat = flat;
        InvalidateRect(button, nullptr, TRUE);
        if (changed && state->switches)
            NotifyWinEvent(EVENT_OBJECT_STATECHANGE, button, OBJID_CLIENT, CHILDID_SELF);
    }
}

void SetSpeedButtonAccessibleName(HWND button, Accessibility* accessibility, const wchar_t* name,
                                  const wchar_t* shortcut, bool switches)
{
    if (SpeedButton* state = StateOf(button)) {
        state->accessibility = accessibility;
        state->name = name;
        state->shortcut = shortcut;
        state->switches = switches;
    }
}

}  // namespace win32
