#include "Unit1.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <optional>

#include "bevel_panel.h"
#include "decimals_box.h"
#include "core/core_error.h"
#include "core/details_report.h"
#include "core/tool_keys.h"
#include "core/window_metrics.h"
#include "core/window_place.h"
#include "error_box.h"
#include "glyph_button.h"
#include "infobox_unit.h"
#include "label_caption.h"
#include "report_clipboard.h"
#include "resource_ids.h"
#include "speed_button.h"
#include "tool_tips.h"
#include "virtual_keys.h"
#include "utf16_text.h"

namespace {

namespace form = layout::Form1;

// The tool buttons' keys as readers are given them, in the order of
// core::kToolKeys. The buttons keep them by pointer: they live as long as
// the program.
const std::array<std::wstring, core::kToolKeys.size()>& SpokenToolKeys()
{
    static const auto spoken = [] {
        std::array<std::wstring, core::kToolKeys.size()> words;
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = win32::Widen(core::kToolKeys[i].spoken);
        return words;
    }();
    return spoken;
}

// No WS_CLIPCHILDREN: group boxes draw only their frame, the window paints
// what lies inside them.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = 0;

// The label that tells screen readers what the tool buttons did; outside the
// layout's range of IDs.
constexpr int kAnnouncerId = 0x7F01;

// The control of the layout that a core name stands for.
form::Ctl CtlNamed(std::string_view name) { return static_cast<form::Ctl>(form::IndexNamed(name)); }

const layout::Control& LayoutOf(form::Ctl control) { return form::kControls[static_cast<std::size_t>(control)]; }

}  // namespace

TForm1::TForm1(HINSTANCE instance)
    : TopLevelWindow(instance),
      dpi_(win32::ScreenDpi()),
      fonts_(form::kWindow.font, dpi_),
      infoGlyph_(instance, IDB_INFO, 16),
      detailsGlyph_(instance, IDB_DETAILS, 16),
      printGlyph_(instance, IDB_PRINT, 16),
      copyGlyph_(instance, IDB_COPY, 16),
      closeGlyph_(instance, IDB_CLOSE, 18),
      cancelGlyph_(instance, IDB_CANCEL, 18)
{
    CreateWindowAndControls();
    ReadDecimalSeparator();
    FormCreate();
}

TForm1::~TForm1() { DestroyHandle(); }

void TForm1::CreateWindowAndControls()
{
    win32::RegisterSpeedButtonClass(instance_);
    RegisterWindowClass(kClassName, win32::LoadProgramIcon(instance_, GetSystemMetrics(SM_CXICON)),
                        win32::LoadProgramIcon(instance_, GetSystemMetrics(SM_CXSMICON)));
    CreateTopLevel(kWindowExStyle, kClassName, form::kWindow.title, kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                   core::ScaleToDpi(form::kWindow.clientWidth, dpi_), core::ScaleToDpi(form::kWindow.clientHeight, dpi_),
                   nullptr);
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.WindowFont()), FALSE);

    controls_ = win32::CreateControls(Handle(), form::kControls, dpi_, fonts_, [this](const char* name) {
        const std::string_view control(name);
        if (control == "SpeedButton1")
            return &infoGlyph_;
        if (control == "detailsBtn")
            return &detailsGlyph_;
        if (control == "druckBtn")
            return &printGlyph_;
        return control == "kopierenBtn" ? &copyGlyph_ : nullptr;
    }, win32::LabelWidth::Caption);

    Take(controls_);
    for (std::size_t i = 0; i < displays_.size(); ++i)
        displays_[i] = At(CtlNamed(core::DisplayName(static_cast<core::Display>(i))));

    // The hints live from the start: a recalculation rewrites the rounding
    // switch's before any tip may have been made.
    toolTips_.emplace(Handle(), form::kControls, controls_);

    // The edit control stops at about 32,000 characters unless told otherwise.
    Edit_LimitText(Edit1, 0);
    // One character, however it arrives: a paste keeps the first one.
    ComboBox_LimitText(dezimal, 1);
    announcer_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, Handle(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAnnouncerId)), instance_, nullptr);
    edit1Subclass_.Attach(Edit1, Edit1Proc, this);
    win32::PressOnEveryClick(bitBtn1Subclass_, BitBtn1);
    win32::PressOnEveryClick(bitBtn2Subclass_, BitBtn2);
    COMBOBOXINFO box{};
    box.cbSize = sizeof box;
    if (GetComboBoxInfo(dezimal, &box) && box.hwndItem) {
        dezimalEdit_ = box.hwndItem;
        dezimalEditSubclass_.Attach(dezimalEdit_, dezimalEditProc, this);
        toolTips_->AddPart(dezimalEdit_, static_cast<std::size_t>(Ctl::dezimal));
    }
    DescribeControls();
}

void TForm1::DescribeControls()
{
    // The names and descriptions the layout gives, as the Qt window has
    // them; the group boxes' captions say the rest.
    const auto name = [](Ctl control) {
        const wchar_t* text = LayoutOf(control).accessibleName;
        return std::wstring(text ? text : L"");
    };
    const auto description = [](Ctl control) {
        const wchar_t* text = LayoutOf(control).accessibleDescription;
        return std::wstring(text ? text : L"");
    };
    accessibility_.Describe(Edit1, name(Ctl::Edit1), description(Ctl::Edit1));
    accessibility_.Describe(dezimal, name(Ctl::dezimal), description(Ctl::dezimal));
    accessibility_.Describe(dezimalEdit_, name(Ctl::dezimal), description(Ctl::dezimal), ROLE_SYSTEM_TEXT);
    accessibility_.Describe(BitBtn1, name(Ctl::BitBtn1));
    accessibility_.Describe(BitBtn2, name(Ctl::BitBtn2));
    for (std::size_t i = 0; i < core::kToolKeys.size(); ++i) {
        const core::ToolKey& tool = core::kToolKeys[i];
        const Ctl control = CtlNamed(core::ControlName(core::ToolButtonControl(tool.button)));
        win32::SetSpeedButtonAccessibleName(At(control), &accessibility_, LayoutOf(control).accessibleName,
                                            SpokenToolKeys()[i].c_str(), control == Ctl::detailsBtn);
    }
    for (const Ctl box : form::kGroupBoxes)
        accessibility_.NameGroupBoxByCaption(At(box));
    // The displays' names carry their captions (DescribeDisplays).
    for (const auto& caption : form::kCaptions)
        accessibility_.HideFromReaders(At(caption.label));
    accessibility_.MarkPoliteLiveRegion(announcer_);
    DescribeRoundingSwitch();
    DescribeDisplays();
    accessibility_.StartIfScreenReader();
}

void TForm1::DescribeRoundingSwitch()
{
    // Its hint is its description, also when a recalculation fails.
    accessibility_.Describe(rundenCB, LayoutOf(Ctl::rundenCB).text, toolTips_->Hint(static_cast<std::size_t>(Ctl::rundenCB)));
}

void TForm1::DescribeDisplays()
{
    for (std::size_t i = 0; i < core::kDisplayCount; ++i) {
        const auto display = static_cast<core::Display>(i);
        const std::string_view value = core::AccessibleValue(display, model_.Text(display));
        accessibility_.Describe(LabelOf(display), win32::Widen(core::AccessibleName(display, value)));
    }
}

void TForm1::FormCreate()
{
    // The window starts as its model does.
    ComboBox_SetCurSel(dezimal, core::kStartDecimalsItem);
    ShowDetails();
}

void TForm1::ShowCentred()
{
    RECT outer;
    GetWindowRect(Handle(), &outer);
    const core::Area desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                             GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const core::Point origin = core::CentredOrigin(desktop, outer.right - outer.left, outer.bottom - outer.top);
    SetWindowPos(Handle(), nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    toolTips_->WindowShown();
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
    SetForegroundWindow(Handle());
    SetFocus(Edit1);
    Apply(model_.GradeInputEntered(core::Entry::Program));
}

void TForm1::SetClientHeight(int height)
{
    // The client size is what the layout fixes; the frame is the system's.
    // Resizing keeps the top-left corner where it is.
    RECT outer{0, 0, core::ScaleToDpi(form::kWindow.clientWidth, dpi_), core::ScaleToDpi(height, dpi_)};
    AdjustWindowRectEx(&outer, kWindowStyle, FALSE, kWindowExStyle);
    SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::ReadDecimalSeparator()
{
    // Windows allows up to three characters plus the terminator.
    wchar_t separator[8] = {};
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8))
        separator[0] = L'\0';
    model_.RegionalSettingsChanged(win32::Narrow(separator));
}

void TForm1::ShowError(std::string_view message) { win32::ShowErrorBox(Handle(), message); }

TForm1::Inputs::Inputs(const TForm1& form)
    : grades_(win32::Narrow(win32::CaptionOf(form.Edit1))),
      decimals_(win32::Narrow(win32::CaptionOf(form.dezimal))),
      round_(Button_GetCheck(form.rundenCB) == BST_CHECKED)
{
}

void TForm1::Edit1Change() { Apply(model_.InputChanged(Inputs(*this))); }

bool TForm1::Edit1KeyPress(wchar_t key)
{
    // A grade's tally counts before the input takes the digit.
    const core::WindowAnswer answer = model_.GradeKeyTyped(key);
    Apply(answer);
    return answer.keyUsed;
}

void TForm1::Edit1Enter(HWND from)
{
    // Only a move from another control enters it: the keyboard coming back
    // with the window's activation finds caret and selection as they were.
    if (from && from != Edit1 && IsChild(Handle(), from))
        Apply(model_.GradeInputEntered(entryUnderWay_));
}

bool TForm1::dezimalKeyPress(UINT message, WPARAM key)
{
    // The open list's own Enter: the edit control would hand it on to the
    // box, which closes the list without telling which item was chosen. It
    // is chosen as a click on it chooses it.
    if (message == WM_CHAR && key == VK_RETURN && ComboBox_GetDroppedState(dezimal)) {
        const int item = ComboBox_GetCurSel(dezimal);
        ComboBox_ShowDropdown(dezimal, FALSE);
        Apply(model_.DecimalsItemChosen(item, Inputs(*this)));
        return true;
    }
    std::string typed, text;
    const std::optional<core::KeyPress> press = win32::DecimalsKeyPress(message, key, typed);
    if (!press)
        return false;
    const core::DecimalsField field = win32::ReadDecimalsField(dezimal, dezimalEdit_, text);
    const core::WindowAnswer answer = model_.DecimalsKeyPressed(*press, field, Inputs(*this));
    Apply(answer);
    return answer.keyUsed;
}

void TForm1::dezimalChosen() { Apply(model_.DecimalsItemChosen(ComboBox_GetCurSel(dezimal), Inputs(*this))); }

void TForm1::BitBtn2Click() { Apply(model_.ClearPressed(Inputs(*this))); }

void TForm1::detailsBtnClick() { Apply(model_.DetailsPressed()); }

// The details button's look, the height and the details group as the model
// has them, at the start and after each press.
void TForm1::ShowDetails()
{
    win32::SetSpeedButtonFlat(detailsBtn, model_.DetailsButtonFlat());
    SetClientHeight(model_.ClientHeight());
    ShowDetailsGroup(model_.DetailsButtonFlat());
}

void TForm1::ShowDetailsGroup(bool shown)
{
    // Below the compact window's edge the group cannot be seen; hidden, it is
    // not offered to screen readers either. The hidden report stays hidden.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        for (int parent = static_cast<int>(i); parent >= 0; parent = form::kControls[static_cast<std::size_t>(parent)].parent) {
            if (parent == static_cast<int>(Ctl::GroupBox3)) {
                ShowWindow(controls_[i], shown && form::kControls[i].visible ? SW_SHOWNA : SW_HIDE);
                break;
            }
        }
    }
}

void TForm1::kopierenBtnClick() { Apply(model_.CopyPressed()); }

void TForm1::CopyReport()
{
    std::string failure;
    try {
        win32::CopyReport(Handle(), model_.ReportLines());
    } catch (const core::CoreError& error) {
        failure = error.message();
    }
    Apply(model_.CopyFinished(failure));
}

void TForm1::SpeedButton1Click()
{
    // It appears without the keyboard: a reader is told it is there, with
    // the note as it reads now.
    Apply(model_.InfoPressed(aboutBox_ ? win32::Narrow(win32::CaptionOf(aboutBox_->Memo1)) : std::string()));
}

void TForm1::Apply(const core::WindowAnswer& answer)
{
    // The readers' names of the displays are renewed once their texts are
    // in, before anything is announced.
    bool displaysShown = false;
    const auto describeDisplays = [&] {
        if (displaysShown)
            DescribeDisplays();
        displaysShown = false;
    };
    bool resultShown = false;
    for (const core::Step& step : answer.steps) {
        switch (step.effect) {
        case core::Effect::EmptyGradeInput:
            settingControls_ = true;
            SetWindowTextW(Edit1, L"");
            settingControls_ = false;
            break;
        case core::Effect::ChooseDecimalsItem:
            ComboBox_SetCurSel(dezimal, answer.decimalsItem);
            break;
        case core::Effect::SetDecimalsText:
            settingControls_ = true;
            win32::SetDecimalsText(dezimalEdit_ ? dezimalEdit_ : dezimal, answer.decimalsText, answer.decimalsCaret);
            settingControls_ = false;
            break;
        case core::Effect::SetRoundingHint:
            toolTips_->SetHint(static_cast<std::size_t>(Ctl::rundenCB), win32::Widen(model_.RoundingHint()));
            DescribeRoundingSwitch();
            break;
        case core::Effect::FocusGradeInputSelectAll:
            // Entered from another control, the grade input selects all it
            // holds by itself (Edit1Enter).
            if (GetFocus() != Edit1)
                SetFocus(Edit1);
            break;
        case core::Effect::ShowDisplay:
            ShowDisplay(step.display);
            displaysShown = true;
            resultShown = resultShown || step.display == core::Display::Label1;
            break;
        case core::Effect::ShowReport:
            SetWindowTextW(textRT, win32::Widen(core::JoinLines(model_.ReportLines(), "\r\n")).c_str());
            break;
        case core::Effect::Announce:
            // Readers that look at Label1 find its new name; what they are
            // told is the model's announcement, as on every platform.
            describeDisplays();
            if (resultShown)
                NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Label1, OBJID_CLIENT, CHILDID_SELF);
            accessibility_.Announce(announcer_, win32::Widen(answer.announcement));
            break;
        case core::Effect::ShowError:
            ShowError(answer.error);
            break;
        case core::Effect::ShowDetails:
            ShowDetails();
            break;
        case core::Effect::ShowInfoWindow:
            if (aboutBox_)
                aboutBox_->ShowInfo();
            break;
        case core::Effect::CopyReport:
            CopyReport();
            break;
        }
    }
    describeDisplays();
}

HWND TForm1::LabelOf(core::Display display) const { return displays_[static_cast<std::size_t>(display)]; }

void TForm1::ShowDisplay(core::Display display)
{
    win32::SetCaption(LabelOf(display), win32::Widen(model_.Text(display)));
}

bool TForm1::PreTranslateMessage(const MSG& message)
{
    if (message.message != WM_KEYDOWN || (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)))
        return false;
    const bool listOpen = ComboBox_GetDroppedState(dezimal) != FALSE;
    return Apply(model_.KeyPressed(win32::KeyPressOf(message.wParam), ControlOf(GetFocus()), listOpen));
}

bool TForm1::Apply(const core::KeyboardAnswer& answer)
{
    switch (answer.step) {
    case core::KeyboardStep::Nothing:
        return true;
    case core::KeyboardStep::ControlsOwn:
        return false;
    case core::KeyboardStep::PressButton:
        Press(answer.control);
        return true;
    case core::KeyboardStep::MoveFocus:
        entryUnderWay_ = core::Entry::Tab;
        SetFocus(WidgetOf(answer.control));
        entryUnderWay_ = core::Entry::Program;
        if (answer.selectAll)
            SelectAll(answer.control);
        return true;
    case core::KeyboardStep::SelectAll:
        SelectAll(answer.control);
        return true;
    // A press on a label, a frame or the background moves no keyboard here,
    // and text comes in typed characters, one WM_CHAR each.
    case core::KeyboardStep::KeepFocus:
    case core::KeyboardStep::InsertGradeText:
        return true;
    }
    return true;
}

core::Control TForm1::ControlOf(HWND window) const
{
    for (std::size_t i = 0; window && i < controls_.size(); ++i)
        if (controls_[i] == window || IsChild(controls_[i], window))
            if (const core::Control control = core::ControlNamed(form::kControls[i].name); control != core::Control::None)
                return control;
    return core::Control::None;
}

HWND TForm1::WidgetOf(core::Control control) const
{
    const std::string_view name = core::ControlName(control);
    for (std::size_t i = 0; !name.empty() && i < controls_.size(); ++i)
        if (name == form::kControls[i].name)
            return controls_[i];
    return nullptr;
}

void TForm1::Press(core::Control button)
{
    // As a click reports it, without the click's move of the keyboard.
    const HWND window = WidgetOf(button);
    if (window)
        FORWARD_WM_COMMAND(Handle(), GetDlgCtrlID(window), window, BN_CLICKED, SendMessageW);
}

void TForm1::SelectAll(core::Control control)
{
    if (control == core::Control::Edit1)
        Edit_SetSel(Edit1, 0, -1);
    else if (control == core::Control::dezimal && dezimalEdit_)
        Edit_SetSel(dezimalEdit_, 0, -1);
}

core::Control TForm1::KeyboardControl() const
{
    const HWND focus = GetFocus();
    return ControlOf(focus && IsChild(Handle(), focus) ? focus : FocusBeforeDeactivation());
}

void TForm1::ReturnKeyboard(core::Control control)
{
    SetForegroundWindow(Handle());
    if (const HWND window = WidgetOf(control); window && GetFocus() != window && !IsChild(window, GetFocus()))
        SetFocus(window);
}

// Message handlers.

void TForm1::OnCommand(HWND, int id, HWND, UINT code)
{
    if (id == form::IDC_Edit1 && code == EN_CHANGE && !settingControls_)
        Edit1Change();
    else if (id == form::IDC_rundenCB && code == BN_CLICKED)
        Edit1Change();
    else if (id == form::IDC_dezimal && (code == CBN_SELCHANGE || code == CBN_SELENDOK))
        dezimalChosen();
    else if (id == form::IDC_dezimal && code == CBN_EDITCHANGE && !settingControls_)
        Edit1Change();
    else if (id == form::IDC_dezimal && code == CBN_KILLFOCUS && dezimalEdit_)
        Edit_SetSel(dezimalEdit_, -1, 0);  // its text field would go on showing a selection
    else if (id == form::IDC_BitBtn1 && code == BN_CLICKED)
        PostMessageW(Handle(), WM_CLOSE, 0, 0);
    else if (id == form::IDC_BitBtn2 && code == BN_CLICKED)
        BitBtn2Click();
    else if (id == form::IDC_detailsBtn && code == BN_CLICKED)
        detailsBtnClick();
    else if (id == form::IDC_druckBtn && code == BN_CLICKED)
        druckBtnClick();
    else if (id == form::IDC_kopierenBtn && code == BN_CLICKED)
        kopierenBtnClick();
    else if (id == form::IDC_SpeedButton1 && code == BN_CLICKED)
        SpeedButton1Click();
}

void TForm1::OnDrawItem(HWND, const DRAWITEMSTRUCT* item)
{
    const layout::Control& panel = form::kControls[static_cast<std::size_t>(Ctl::Panel1)];
    if (item->hwndItem == BitBtn1)
        win32::PaintGlyphButton(*item, closeGlyph_, dpi_);
    else if (item->hwndItem == BitBtn2)
        win32::PaintGlyphButton(*item, cancelGlyph_, dpi_);
    else if (item->hwndItem == Panel1)
        win32::PaintBevelPanel(*item, win32::ColourRef(panel.backColour), panel.frame);
}

HBRUSH TForm1::OnCtlColorStatic(HWND, HDC dc, HWND control, int)
{
    return ColourStatic(dc, control, form::kControls, controls_);
}

BOOL TForm1::OnSetCursor(HWND window, HWND over, UINT hitTest, UINT message)
{
    if (toolTips_)
        toolTips_->PointerOver(message);
    return FORWARD_WM_SETCURSOR(window, over, hitTest, message, DefWindowProcW);
}

LRESULT TForm1::OnNotify(HWND, int, NMHDR* header)
{
    if (toolTips_)
        toolTips_->Answer(header);
    return 0;
}

void TForm1::OnSettingChange(HWND, LPCWSTR section)
{
    if (section && std::wstring_view(section) == L"intl")
        ReadDecimalSeparator();
}

void TForm1::OnActivate(HWND, UINT state, HWND, BOOL minimized)
{
    // Coming back from the info window or an error box.
    KeepFocusOverActivation(state, minimized, Edit1);
}

void TForm1::OnSize(HWND, UINT state, int, int)
{
    // The info window goes and comes back with the main window.
    if (!aboutBox_)
        return;
    if (state == SIZE_MINIMIZED)
        aboutBox_->HideWithMainWindow();
    else if (state == SIZE_RESTORED || state == SIZE_MAXIMIZED)
        aboutBox_->ShowWithMainWindow();
}

void TForm1::OnClose(HWND) { DestroyHandle(); }

void TForm1::OnDestroy(HWND) { PostQuitMessage(0); }

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = Handle();
    switch (message) {
        HANDLE_MSG(window, WM_COMMAND, OnCommand);
        HANDLE_MSG(window, WM_DRAWITEM, OnDrawItem);
        HANDLE_MSG(window, WM_CTLCOLORSTATIC, OnCtlColorStatic);
        HANDLE_MSG(window, WM_NOTIFY, OnNotify);
        HANDLE_MSG(window, WM_SETCURSOR, OnSetCursor);
        HANDLE_MSG(window, WM_WININICHANGE, OnSettingChange);  // WM_SETTINGCHANGE
        HANDLE_MSG(window, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(window, WM_SIZE, OnSize);
        HANDLE_MSG(window, WM_CLOSE, OnClose);
        HANDLE_MSG(window, WM_DESTROY, OnDestroy);
    case kPrintJobFinished:
        OnPrintJobFinished();
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT TForm1::Edit1Proc(const win32::WindowSubclass& subclass, HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam)
{
    TForm1* form = subclass.OwnerAs<TForm1>();
    // The key rule sees every character before the input applies it; the
    // clipboard keys that arrive as control characters (Ctrl+A, C, V, X, Z)
    // are swallowed with the rest, Shift+Insert and the context menu remain.
    if (message == WM_CHAR && form->Edit1KeyPress(static_cast<wchar_t>(wParam)))
        return 0;
    // The control places the caret at the click and only then takes the
    // focus, inside this call.
    if (message == WM_LBUTTONDOWN) {
        form->entryUnderWay_ = core::Entry::LeftClick;
        const LRESULT result = subclass.CallPrevious(window, message, wParam, lParam);
        form->entryUnderWay_ = core::Entry::Program;
        return result;
    }
    const LRESULT result = subclass.CallPrevious(window, message, wParam, lParam);
    if (message == WM_SETFOCUS)
        form->Edit1Enter(reinterpret_cast<HWND>(wParam));
    return result;
}

LRESULT TForm1::dezimalEditProc(const win32::WindowSubclass& subclass, HWND window, UINT message, WPARAM wParam,
                                LPARAM lParam)
{
    if ((message == WM_CHAR || message == WM_KEYDOWN) && subclass.OwnerAs<TForm1>()->dezimalKeyPress(message, wParam))
        return 0;
    return subclass.CallPrevious(window, message, wParam, lParam);
}
