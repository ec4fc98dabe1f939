#include "infobox_unit.h"

#include <oleacc.h>
#include <windowsx.h>

#include "Unit1.h"
#include "core/info_links.h"
#include "core/messages.h"
#include "core/window_metrics.h"
#include "core/window_place.h"
#include "bevel_panel.h"
#include "error_box.h"
#include "label_caption.h"
#include "maker_settings.h"
#include "resource_ids.h"
#include "virtual_keys.h"
#include "utf16_text.h"

namespace about = layout::AboutBox;

namespace {

// A dialog frame with the close box only and no icon, always on top. Its
// owner (CreateOwner) keeps it off the taskbar.
constexpr DWORD kWindowStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;

// A hidden window to own the info window, as the application window of
// classic programs owns theirs: an owned window gets no taskbar button of its
// own. Not the main window: asked to leave the top-most band, as it must
// while a modal dialog is open, wine puts an owned window just above its
// owner instead whenever the owner is the first window below that band, as
// the active main window is, and the info window would stay top-most. The
// hidden owner stays at the very bottom of the order, where some other
// window always comes first.
HWND CreateOwner(HINSTANCE instance)
{
    HWND owner = CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    SetWindowPos(owner, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return owner;
}

constexpr core::MakerSettings kMaker{maker::kCredit, maker::kWebAddress, maker::kMailAddress};

const layout::Control& LayoutOf(layout::AboutBox::Ctl control)
{
    return about::kControls[static_cast<std::size_t>(control)];
}

// The layout keeps the note's lines with LF; the edit control wants CR LF.
std::wstring WithCrLf(const wchar_t* text)
{
    std::wstring result;
    for (const wchar_t* c = text; c && *c; ++c) {
        if (*c == L'\n')
            result += L'\r';
        result += *c;
    }
    return result;
}

}  // namespace

TAboutBox::TAboutBox(HINSTANCE instance, TForm1& mainWindow)
    : TopLevelWindow(instance),
      form_(mainWindow),
      mainWindow_(mainWindow.Handle()),
      dpi_(win32::ScreenDpi()),
      fonts_(about::kWindow.font, dpi_)
{
    CreateWindowAndControls();
    ShowMakerTexts();
    DescribeControls();
    modalStacking_ = std::make_unique<win32::ModalStacking>(Handle());
}

TAboutBox::~TAboutBox()
{
    modalStacking_.reset();
    DestroyHandle();
}

void TAboutBox::CreateWindowAndControls()
{
    RegisterWindowClass(kClassName);
    owner_.reset(CreateOwner(instance_));
    CreateTopLevel(kWindowExStyle, kClassName, about::kWindow.title, kWindowStyle, 0, 0,
                   core::ScaleToDpi(about::kWindow.clientWidth, dpi_), core::ScaleToDpi(about::kWindow.clientHeight, dpi_),
                   owner_.get());
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.WindowFont()), FALSE);

    controls_ = win32::CreateControls(Handle(), about::kControls, dpi_, fonts_,
                                      [](const char*) -> const win32::Glyph* { return nullptr; });
    Take(controls_);

    // The logo is drawn by the window, stretched to its frame.
    logo_.reset(static_cast<HBITMAP>(
        LoadImageW(instance_, MAKEINTRESOURCEW(IDB_LOGO), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    SetWindowLongPtrW(ProgramIcon, GWL_STYLE,
                      (GetWindowLongPtrW(ProgramIcon, GWL_STYLE) & ~SS_TYPEMASK) | SS_OWNERDRAW);
    // A plain push button, drawn as the window's default one.
    SendMessageW(OKButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);

    SetWindowTextW(Memo1, WithCrLf(LayoutOf(Ctl::Memo1).text).c_str());
    noteBrush_.reset(CreateSolidBrush(GetSysColor(COLOR_WINDOW)));
}

void TAboutBox::ShowMakerTexts()
{
    SetWindowTextW(Copyright, win32::Widen(maker::kCredit).c_str());
    // The links size themselves to their text and keep their left edge.
    win32::SetCaption(Label1, win32::Widen(maker::kWebAddress));
    win32::SetCaption(Label2, win32::Widen(maker::kMailAddress));
    webLinkName_ = win32::Widen(maker::kWebAddress);
    mailLinkName_ = win32::Widen(maker::kMailAddress);
}

void TAboutBox::DescribeControls()
{
    accessibility_.Describe(Handle(), about::kWindow.title, {}, ROLE_SYSTEM_DIALOG);
    accessibility_.Describe(Memo1, LayoutOf(Ctl::Memo1).accessibleName);
    webLinkSubclass_.Attach(Label1, LinkProc, this);
    mailLinkSubclass_.Attach(Label2, LinkProc, this);
    accessibility_.StartIfScreenReader();
}

void TAboutBox::ShowInfo()
{
    HWND active = GetActiveWindow();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT frame{};
    if (!GetMonitorInfoW(MonitorFromWindow(active ? active : mainWindow_, MONITOR_DEFAULTTOPRIMARY), &monitor) ||
        !GetWindowRect(Handle(), &frame))
        return;
    const RECT& area = monitor.rcMonitor;
    Apply(model_.Shown({area.left, area.top, area.right - area.left, area.bottom - area.top},
                       frame.right - frame.left, frame.bottom - frame.top));
}

void TAboutBox::Apply(const core::InfoAnswer& answer)
{
    for (const core::InfoStep& step : answer.steps) {
        switch (step.effect) {
        case core::InfoEffect::MoveWindow:
            SetWindowPos(Handle(), nullptr, answer.origin.x, answer.origin.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case core::InfoEffect::ShowWindow:
            ShowWithoutActivation();
            break;
        case core::InfoEffect::HideWindow:
            ShowWindow(Handle(), SW_HIDE);
            break;
        case core::InfoEffect::FocusControl:
            SetFocus(WidgetOf(step.control));
            break;
        case core::InfoEffect::PressOKButton:
            FORWARD_WM_COMMAND(Handle(), about::IDC_OKButton, OKButton, BN_CLICKED, SendMessageW);
            break;
        case core::InfoEffect::ReturnKeyboard:
            form_.ReturnKeyboard(answer.mainControl);
            break;
        }
    }
}

core::InfoControl TAboutBox::ControlOf(HWND window) const
{
    for (std::size_t i = 0; window && i < controls_.size(); ++i)
        if (controls_[i] == window)
            return core::InfoControlNamed(about::kControls[i].name);
    return core::InfoControl::None;
}

HWND TAboutBox::WidgetOf(core::InfoControl control) const
{
    const std::size_t index = static_cast<std::size_t>(about::IndexNamed(core::InfoControlName(control)));
    return control != core::InfoControl::None && index < controls_.size() ? controls_[index] : nullptr;
}

bool TAboutBox::PreTranslateMessage(const MSG& message)
{
    if (message.message != WM_KEYDOWN || (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)))
        return false;
    const core::InfoAnswer answer = model_.KeyPressed(win32::KeyPressOf(message.wParam), ControlOf(GetFocus()));
    Apply(answer);
    return answer.keyUsed;
}

void TAboutBox::HideWithMainWindow()
{
    if (!IsWindowVisible(Handle()))
        return;
    hiddenWithMainWindow_ = true;
    ShowWindow(Handle(), SW_HIDE);
}

void TAboutBox::ShowWithMainWindow()
{
    if (!hiddenWithMainWindow_)
        return;
    hiddenWithMainWindow_ = false;
    ShowWithoutActivation();
}

void TAboutBox::ShowWithoutActivation()
{
    GetCursorPos(&pointerAtShow_);
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void TAboutBox::Label1Click() { OpenLink(core::InfoLinksFor(kMaker).web); }

void TAboutBox::Label2Click() { OpenLink(core::InfoLinksFor(kMaker).mail); }

void TAboutBox::OKButtonClick() { SendMessageW(Handle(), WM_CLOSE, 0, 0); }

void TAboutBox::OpenLink(const std::string& link)
{
    if (!linkOpener_.Open(mainWindow_, link))
        win32::ShowErrorBox(Handle(), core::LinkNotOpenedMessage(link));
}

void TAboutBox::OnCommand(HWND, int id, HWND, UINT code)
{
    if (id == about::IDC_OKButton && code == BN_CLICKED)
        OKButtonClick();
    else if (id == about::IDC_Label1 && code == STN_CLICKED)
        Label1Click();
    else if (id == about::IDC_Label2 && code == STN_CLICKED)
        Label2Click();
}

void TAboutBox::OnDrawItem(HWND, const DRAWITEMSTRUCT* item)
{
    if (item->hwndItem == Panel1) {
        win32::PaintBevelPanel(*item, GetSysColor(COLOR_BTNFACE), LayoutOf(Ctl::Panel1).frame);
    } else if (item->hwndItem == ProgramIcon && logo_) {
        BITMAP size{};
        GetObjectW(logo_.get(), sizeof size, &size);
        const win32::MemoryDc source(CreateCompatibleDC(item->hDC));
        const win32::Selected picture(source.get(), logo_.get());
        const RECT& frame = item->rcItem;
        SetStretchBltMode(item->hDC, COLORONCOLOR);
        StretchBlt(item->hDC, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, source.get(), 0,
                   0, size.bmWidth, size.bmHeight, SRCCOPY);
    }
}

HBRUSH TAboutBox::OnCtlColorStatic(HWND, HDC dc, HWND control, int)
{
    return ColourStatic(dc, control, about::kControls, controls_);
}

HBRUSH TAboutBox::OnCtlColorEdit(HWND, HDC dc, HWND control, int)
{
    if (control != Memo1)
        return nullptr;
    SetTextColor(dc, win32::ColourRef(LayoutOf(Ctl::Memo1).textColour));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return noteBrush_.get();
}

BOOL TAboutBox::OnSetCursor(HWND window, HWND over, UINT hitTest, UINT message)
{
    if (over == Label1 || over == Label2) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return FORWARD_WM_SETCURSOR(window, over, hitTest, message, DefWindowProcW);
}

int TAboutBox::OnMouseActivate(HWND window, HWND topLevel, UINT hitTest, UINT message)
{
    // Shown, the window leaves the keyboard where it was. Under wine a window
    // manager may focus a dialog as it appears, and wine asks the window
    // whether to take that focus as if it had been clicked: a click that
    // came with no button down and no move of the pointer since the window
    // appeared is no click of the user's, and the keyboard stays where it
    // is. On Windows every click is the user's.
    POINT pointer{};
    GetCursorPos(&pointer);
    const bool moved = pointer.x != pointerAtShow_.x || pointer.y != pointerAtShow_.y;
    const bool buttonDown = (GetAsyncKeyState(VK_LBUTTON) | GetAsyncKeyState(VK_RBUTTON) |
                             GetAsyncKeyState(VK_MBUTTON)) < 0;
    if (!moved && !buttonDown)
        return MA_NOACTIVATE;
    return FORWARD_WM_MOUSEACTIVATE(window, topLevel, hitTest, message, DefWindowProcW);
}

void TAboutBox::OnActivate(HWND, UINT state, HWND, BOOL minimized)
{
    if (state == WA_INACTIVE)
        Apply(model_.Deactivated());
    else
        Apply(model_.Activated(form_.KeyboardControl()));
    // Brought forward by the user, the keyboard goes to the note first.
    KeepFocusOverActivation(state, minimized, Memo1);
}

void TAboutBox::OnClose(HWND)
{
    // Closing only hides: the window lives until the program ends.
    RECT frame{};
    GetWindowRect(Handle(), &frame);
    Apply(model_.Closed({frame.left, frame.top}));
}

LRESULT TAboutBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = Handle();
    switch (message) {
        HANDLE_MSG(window, WM_COMMAND, OnCommand);
        HANDLE_MSG(window, WM_DRAWITEM, OnDrawItem);
        HANDLE_MSG(window, WM_CTLCOLORSTATIC, OnCtlColorStatic);
        HANDLE_MSG(window, WM_CTLCOLOREDIT, OnCtlColorEdit);
        HANDLE_MSG(window, WM_SETCURSOR, OnSetCursor);
        HANDLE_MSG(window, WM_MOUSEACTIVATE, OnMouseActivate);
        HANDLE_MSG(window, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(window, WM_CLOSE, OnClose);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT TAboutBox::LinkProc(const win32::WindowSubclass& subclass, HWND control, UINT message, WPARAM wParam,
                            LPARAM lParam)
{
    if (message == WM_GETOBJECT) {
        TAboutBox* box = subclass.OwnerAs<TAboutBox>();
        const std::wstring& name = control == box->Label1 ? box->webLinkName_ : box->mailLinkName_;
        auto facts = std::make_shared<win32::AccessibleFacts>();
        facts->role = ROLE_SYSTEM_LINK;
        facts->name = name;
        facts->action = L"\u00d6ffnen";
        facts->command = STN_CLICKED;
        if (const LRESULT object = box->accessibility_.OwnObject(control, wParam, lParam, std::move(facts)))
            return object;
    }
    return subclass.CallPrevious(control, message, wParam, lParam);
}
