#include "top_level_window.h"

#include "control_factory.h"

namespace win32 {

TopLevelWindow::~TopLevelWindow()
{
    // Should a derived class not have destroyed its window, its messages
    // find no object any more on the way out.
    if (window_)
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

void TopLevelWindow::RegisterWindowClass(const wchar_t* className, HICON icon, HICON smallIcon) const
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

void TopLevelWindow::CreateTopLevel(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x,
                                    int y, int clientWidth, int clientHeight, HWND owner)
{
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    // WM_NCCREATE hands the handle over before CreateWindowExW returns.
    CreateWindowExW(exStyle, className, title, style, x, y, outer.right - outer.left, outer.bottom - outer.top, owner,
                    nullptr, instance_, this);
}

void TopLevelWindow::KeepFocusOverActivation(UINT state, BOOL minimized, HWND fallback)
{
    // Coming back from another window or an error box, the focused control,
    // caret and selection are as they were.
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_.get(), focus))
            focusBeforeDeactivation_ = focus;
        return;
    }
    if (!minimized)
        SetFocus(focusBeforeDeactivation_ && IsWindow(focusBeforeDeactivation_) ? focusBeforeDeactivation_ : fallback);
}

HBRUSH TopLevelWindow::ColourStatic(HDC dc, HWND control, std::span<const layout::Control> layout,
                                    const std::vector<HWND>& controls)
{
    const layout::Control* entry = nullptr;
    for (std::size_t i = 0; i < controls.size() && i < layout.size(); ++i)
        if (controls[i] == control)
            entry = &layout[i];
    const bool ownText = entry && entry->textColour.set;
    const bool ownBack = entry && entry->backColour.set;
    SetTextColor(dc, ownText ? ColourRef(entry->textColour) : GetSysColor(COLOR_WINDOWTEXT));
    // Labels are opaque in their parent's colour.
    const COLORREF back = ownBack ? ColourRef(entry->backColour) : GetSysColor(COLOR_BTNFACE);
    SetBkColor(dc, back);
    SetBkMode(dc, OPAQUE);
    return ownBack ? BrushFor(back) : GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TopLevelWindow::BrushFor(COLORREF colour)
{
    for (const auto& [known, brush] : brushes_)
        if (known == colour)
            return brush.get();
    brushes_.emplace_back(colour, Brush(CreateSolidBrush(colour)));
    return brushes_.back().second.get();
}

LRESULT CALLBACK TopLevelWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TopLevelWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_.reset(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TopLevelWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->window_)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The last message: the handle is no longer the object's to destroy.
        self->window_.release();
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_GETOBJECT)
        // A reader is asking: from now on the controls carry their names.
        self->accessibility_.Start();
    return self->HandleMessage(message, wParam, lParam);
}

}  // namespace win32
