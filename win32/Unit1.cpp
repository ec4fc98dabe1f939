#include "Unit1.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <iterator>

#include "bevel_panel.h"
#include "core/clear_command.h"
#include "core/core_error.h"
#include "core/decimal_separator.h"
#include "core/decimals_typing.h"
#include "core/details_report.h"
#include "core/grade_keys.h"
#include "core/messages.h"
#include "core/recalculation.h"
#include "core/window_metrics.h"
#include "core/window_place.h"
#include "error_box.h"
#include "glyph_button.h"
#include "infobox_unit.h"
#include "label_caption.h"
#include "report_clipboard.h"
#include "report_printer.h"
#include "resource_ids.h"
#include "speed_button.h"
#include "wide_text.h"

namespace {

namespace form = layout::Form1;

// No WS_CLIPCHILDREN: group boxes draw only their frame, the window paints
// what lies inside them.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = 0;

// Posted by the print job's thread when the job has ended.
constexpr UINT kPrintJobFinished = WM_APP + 1;

// The label that tells screen readers what the tool buttons did; outside the
// layout's range of IDs.
constexpr int kAnnouncerId = 0x7F01;

// The tool buttons' keys in the main window, as the Qt window has them: F1
// and Ctrl+P as everywhere, D for Details, and Ctrl+Shift+C for the copy,
// since Ctrl+C copies a field's selection. With the words a German user
// reads them in.
struct ToolKey {
    form::Ctl control;
    UINT key;
    bool withControl, withShift;
    const wchar_t* spoken;
    void (TForm1::*handler)();
};
constexpr ToolKey kToolKeys[] = {
    {form::Ctl::SpeedButton1, VK_F1, false, false, L"F1", &TForm1::SpeedButton1Click},
    {form::Ctl::detailsBtn, 'D', true, false, L"Strg+D", &TForm1::detailsBtnClick},
    {form::Ctl::druckBtn, 'P', true, false, L"Strg+P", &TForm1::druckBtnClick},
    {form::Ctl::kopierenBtn, 'C', true, true, L"Strg+Umschalt+C", &TForm1::kopierenBtnClick},
};

std::wstring TextOf(HWND window) { return win32::CaptionOf(window); }

bool KeyDown(int key) { return GetKeyState(key) < 0; }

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

    SpeedButton1 = At(Ctl::SpeedButton1);
    detailsBtn = At(Ctl::detailsBtn);
    GroupBox1 = At(Ctl::GroupBox1);
    Edit1 = At(Ctl::Edit1);
    Quotientling = At(Ctl::Quotientling);
    Label1 = At(Ctl::Label1);
    GroupBox2 = At(Ctl::GroupBox2);
    rundenCB = At(Ctl::rundenCB);
    BitBtn1 = At(Ctl::BitBtn1);
    dezimal = At(Ctl::dezimal);
    BitBtn2 = At(Ctl::BitBtn2);
    GroupBox3 = At(Ctl::GroupBox3);
    druckBtn = At(Ctl::druckBtn);
    kopierenBtn = At(Ctl::kopierenBtn);
    Panel1 = At(Ctl::Panel1);
    Label2 = At(Ctl::Label2);
    Label3 = At(Ctl::Label3);
    Label4 = At(Ctl::Label4);
    Label5 = At(Ctl::Label5);
    Label6 = At(Ctl::Label6);
    Label7 = At(Ctl::Label7);
    einsLB = At(Ctl::einsLB);
    zweiLB = At(Ctl::zweiLB);
    dreiLB = At(Ctl::dreiLB);
    vierLB = At(Ctl::vierLB);
    fuenfLB = At(Ctl::fuenfLB);
    sechsLB = At(Ctl::sechsLB);
    Label8 = At(Ctl::Label8);
    gesamtLB = At(Ctl::gesamtLB);
    Label9 = At(Ctl::Label9);
    ergebnisLB = At(Ctl::ergebnisLB);
    textRT = At(Ctl::textRT);

    // The hints live here from the start: a recalculation rewrites the
    // rounding switch's before any tip may have been made.
    hints_.assign(controls_.size(), std::wstring());
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (form::kControls[i].hint)
            hints_[i] = form::kControls[i].hint;

    // The edit control stops at about 32,000 characters unless told otherwise.
    Edit_LimitText(Edit1, 0);
    // One character, however it arrives: a paste keeps the first one.
    ComboBox_LimitText(dezimal, 1);
    announcer_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, Handle(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAnnouncerId)), instance_, nullptr);
    edit1Subclass_.Attach(Edit1, Edit1Proc, this);
    COMBOBOXINFO box{};
    box.cbSize = sizeof box;
    if (GetComboBoxInfo(dezimal, &box) && box.hwndItem) {
        dezimalEdit_ = box.hwndItem;
        dezimalEditSubclass_.Attach(dezimalEdit_, dezimalEditProc, this);
    }
    DescribeControls();
}

void TForm1::DescribeControls()
{
    const auto hint = [this](Ctl control) { return hints_[static_cast<std::size_t>(control)]; };
    // The group boxes' captions and the glyph buttons' hints say what the
    // system cannot find in the layout.
    accessibility_.Describe(Edit1, L"Eingabe", hint(Ctl::Edit1));
    accessibility_.Describe(dezimal, L"Dezimalstellen", hint(Ctl::dezimal));
    accessibility_.Describe(dezimalEdit_, L"Dezimalstellen", hint(Ctl::dezimal), ROLE_SYSTEM_TEXT);
    accessibility_.Describe(BitBtn1, hint(Ctl::BitBtn1));
    accessibility_.Describe(BitBtn2, hint(Ctl::BitBtn2));
    for (const ToolKey& tool : kToolKeys) {
        const wchar_t* hint = form::kControls[static_cast<std::size_t>(tool.control)].hint;
        win32::SetSpeedButtonAccessibleName(At(tool.control), &accessibility_, hint ? hint : L"Info", tool.spoken,
                                            tool.control == Ctl::detailsBtn);
    }
    for (const HWND box : {GroupBox1, Quotientling, GroupBox2, GroupBox3})
        accessibility_.NameGroupBoxByCaption(box);
    accessibility_.MarkPoliteLiveRegion(Label1);
    accessibility_.MarkPoliteLiveRegion(announcer_);
    DescribeDisplays();
    accessibility_.StartIfScreenReader();
}

void TForm1::DescribeDisplays()
{
    accessibility_.Describe(rundenCB, L"runden", hints_[static_cast<std::size_t>(Ctl::rundenCB)]);
    const HWND tallyLabels[] = {einsLB, zweiLB, dreiLB, vierLB, fuenfLB, sechsLB};
    for (std::size_t grade = 0; grade < std::size(tallyLabels); ++grade)
        accessibility_.Describe(tallyLabels[grade],
                                L"Note " + std::to_wstring(grade + 1) + L": " + TextOf(tallyLabels[grade]));
    accessibility_.Describe(gesamtLB, L"Gesamtzahl: " + TextOf(gesamtLB));
    accessibility_.Describe(ergebnisLB, L"Quotientling: " + TextOf(ergebnisLB));
    // The row of dots before the first result means there is none yet.
    const std::wstring result = TextOf(Label1);
    const bool dots = !result.empty() && result.find_first_not_of(L'.') == std::wstring::npos;
    accessibility_.Describe(Label1, L"Quotientling: " + (dots ? win32::Widen(core::kNoResultYet) : result));
}

void TForm1::CreateToolTips()
{
    if (toolTipsTried_)
        return;
    toolTipsTried_ = true;
    // Without comctl32 the window simply has no tips.
    const auto initCommonControls = commonControls_.Find<decltype(::InitCommonControlsEx)>("InitCommonControlsEx");
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    if (!initCommonControls || !initCommonControls(&classes))
        return;
    toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                               instance_, nullptr);
    int duration = 0;
    const auto addTool = [this](HWND tool) {
        // The size comctl32 5.8 knows too: the program asks for no newer one.
        TOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = Handle();
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        info.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    };
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const layout::Control& control = form::kControls[i];
        if (!control.hint)
            continue;
        if (control.hintDuration > 0)
            duration = control.hintDuration;
        addTool(controls_[i]);
        if (controls_[i] == dezimal && dezimalEdit_)
            addTool(dezimalEdit_);
    }
    SendMessageW(toolTip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(500, 0));
    if (duration > 0)
        SendMessageW(toolTip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(duration, 0));
}

void TForm1::FormCreate()
{
    SetClientHeight(core::kCompactClientHeight);
    ShowDetailsGroup(false);
}

void TForm1::ShowCentred()
{
    RECT outer;
    GetWindowRect(Handle(), &outer);
    const core::Area desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                             GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const core::Point origin = core::CentredOrigin(desktop, outer.right - outer.left, outer.bottom - outer.top);
    SetWindowPos(Handle(), nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetCursorPos(&pointerAtShow_);
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
    SetForegroundWindow(Handle());
    SetFocus(Edit1);
    Edit_SetSel(Edit1, 0, -1);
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
    decimalSeparator_ = core::DecimalSeparatorFrom(win32::Narrow(separator));
}

void TForm1::FocusGradeInput()
{
    if (GetFocus() == Edit1)
        return;
    SetFocus(Edit1);
    const int end = GetWindowTextLengthW(Edit1);
    Edit_SetSel(Edit1, end, end);
}

void TForm1::ShowError(std::string_view message) { win32::ShowErrorBox(Handle(), message); }

void TForm1::Edit1Change()
{
    const std::string grades = win32::Narrow(TextOf(Edit1));
    lastDecimalsText_ = TextOf(dezimal);
    const bool round = Button_GetCheck(rundenCB) == BST_CHECKED;

    const core::Recalculation recalculation =
        core::Recalculate(grades, win32::Narrow(lastDecimalsText_), round, decimalSeparator_);
    hints_[static_cast<std::size_t>(Ctl::rundenCB)] = win32::Widen(recalculation.roundingHint);
    FocusGradeInput();
    if (!recalculation.displays) {
        ShowError(recalculation.error);
        return;
    }

    const core::DisplayTexts& displays = *recalculation.displays;
    const HWND tallyLabels[] = {einsLB, zweiLB, dreiLB, vierLB, fuenfLB, sechsLB};
    for (std::size_t grade = 0; grade < displays.tallies.size(); ++grade)
        win32::SetCaption(tallyLabels[grade], win32::Widen(displays.tallies[grade]));
    const std::wstring result = win32::Widen(displays.result);
    const bool resultChanged = result != TextOf(Label1);
    win32::SetCaption(Label1, result);
    win32::SetCaption(ergebnisLB, TextOf(Label1));
    win32::SetCaption(gesamtLB, win32::Widen(displays.total));
    SetWindowTextW(textRT, win32::Widen(core::JoinLines(displays.reportLines, "\r\n")).c_str());
    DescribeDisplays();
    // Readers speak the new result while the focus stays in the grade input.
    if (resultChanged)
        win32::Accessibility::AnnounceChange(Label1);
}

bool TForm1::Edit1KeyPress(wchar_t key) { return core::AcceptGradeKey(key) == 0; }

void TForm1::Edit1Enter(HWND from)
{
    // Entered from another control other than by a left click (Tab, a right
    // click, the info button), the grade input selects all it holds. The
    // recalculation's own move puts the caret at the end afterwards.
    if (!leftClickInEdit1_ && from && from != Edit1 && IsChild(Handle(), from))
        Edit_SetSel(Edit1, 0, -1);
}

bool TForm1::dezimalKeyPress(UINT message, WPARAM key)
{
    core::DecimalsKey typed;
    std::string character;
    if (message == WM_KEYDOWN) {
        if (key != VK_DELETE || KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL))
            return false;
        typed.kind = core::DecimalsKeyKind::Delete;
    } else if (key == VK_BACK) {
        typed.kind = core::DecimalsKeyKind::Backspace;
    } else if (key == VK_RETURN) {
        if (ComboBox_GetDroppedState(dezimal)) {
            // The open list takes Enter as the choice of its highlighted
            // item: it closes, and the choice is worked out at once.
            const int item = ComboBox_GetCurSel(dezimal);
            ComboBox_ShowDropdown(dezimal, FALSE);
            if (item >= 0) {
                settingDecimals_ = true;
                ComboBox_SetCurSel(dezimal, item);
                settingDecimals_ = false;
                Edit1Change();
            }
            return true;
        }
        typed.kind = core::DecimalsKeyKind::Enter;
    } else if (key >= 0x20 && key != 0x7F && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU)) {
        typed.kind = core::DecimalsKeyKind::Character;
        const wchar_t wide = static_cast<wchar_t>(key);
        character = win32::Narrow(std::wstring_view(&wide, 1));
        typed.character = character;
    }

    const std::wstring wideText = TextOf(dezimalEdit_);
    const std::string text = win32::Narrow(wideText);
    DWORD start = 0, end = 0;
    SendMessageW(dezimalEdit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    core::DecimalsField field;
    field.text = text;
    field.selectionStart = start;
    field.selectionLength = end - start;
    field.caret = end;
    field.currentItem = ComboBox_GetCurSel(dezimal);

    const core::DecimalsOutcome outcome = core::ApplyDecimalsKey(field, typed);
    switch (outcome.kind) {
    case core::DecimalsOutcomeKind::NotMine:
        return false;
    case core::DecimalsOutcomeKind::Swallowed:
        return true;
    case core::DecimalsOutcomeKind::ItemChosen:
        ComboBox_SetCurSel(dezimal, outcome.item);
        Edit1Change();
        return true;
    case core::DecimalsOutcomeKind::TextChanged:
        settingDecimals_ = true;
        SetWindowTextW(dezimalEdit_, win32::Widen(outcome.text).c_str());
        Edit_SetSel(dezimalEdit_, outcome.caret, outcome.caret);
        settingDecimals_ = false;
        Edit1Change();
        return true;
    }
    return true;
}

void TForm1::dezimalChosen()
{
    // The box writes the chosen item into its text only after announcing the
    // choice, so the text is put in place here before recalculating.
    const int item = ComboBox_GetCurSel(dezimal);
    if (item < 0)
        return;
    std::wstring text(static_cast<std::size_t>(ComboBox_GetLBTextLen(dezimal, item)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(ComboBox_GetLBText(dezimal, item, text.data())));
    if (text == lastDecimalsText_ && TextOf(dezimal) == text)
        return;
    settingDecimals_ = true;
    SetWindowTextW(dezimal, text.c_str());
    settingDecimals_ = false;
    Edit1Change();
}

void TForm1::BitBtn2Click()
{
    if (core::ClearRecalculates(win32::Narrow(TextOf(Edit1))))
        SetWindowTextW(Edit1, L"");
    const std::wstring cleared = win32::Widen(core::kClearedLabelText);
    for (HWND label : {einsLB, zweiLB, dreiLB, vierLB, fuenfLB, sechsLB, gesamtLB, ergebnisLB})
        win32::SetCaption(label, cleared);
    DescribeDisplays();
}

void TForm1::detailsBtnClick()
{
    const core::DetailsToggle toggle = core::ToggleDetails(win32::IsSpeedButtonFlat(detailsBtn));
    win32::SetSpeedButtonFlat(detailsBtn, toggle.detailsButtonFlat);
    SetClientHeight(toggle.clientHeight);
    ShowDetailsGroup(toggle.detailsButtonFlat);
    accessibility_.Announce(announcer_, win32::Widen(toggle.detailsButtonFlat ? core::kDetailsShown : core::kDetailsHidden));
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

void TForm1::druckBtnClick()
{
    if (printJob_) {
        ShowError(core::kPrintingInProgress);
        return;
    }
    try {
        win32::RequireDefaultPrinter();
        // A printer chosen earlier that has gone since is forgotten: the
        // dialog opens on the default printer.
        if (!win32::CurrentPrinterUsable(printSettings_))
            printSettings_.Forget();
        // The printer chosen in the dialog stays the current one for the run.
        if (!win32::ExecPrintDialog(Handle(), printSettings_))
            return;
    } catch (const core::CoreError& error) {
        ShowError(error.message());
        return;
    }
    // The report and the printer as they are now go out on a thread of their
    // own: the windows keep answering while the spooler takes its time, and
    // typing on changes only the next job.
    win32::PrintRequest request{printSettings_.Choice(), ReportLines()};
    printJob_ = std::make_unique<win32::PrintJobThread>(
        [request = std::move(request)] { win32::RunPrintJob(request); }, Handle(), kPrintJobFinished);
}

void TForm1::OnPrintJobFinished()
{
    if (!printJob_)
        return;
    const std::string error = printJob_->Error();
    printJob_.reset();
    if (!error.empty())
        ShowError(error);
}

void TForm1::kopierenBtnClick()
{
    try {
        win32::CopyReport(Handle(), ReportLines());
    } catch (const core::CoreError& error) {
        ShowError(error.message());
        return;
    }
    accessibility_.Announce(announcer_, win32::Widen(core::kReportCopied));
}

void TForm1::SpeedButton1Click()
{
    if (aboutBox_)
        aboutBox_->ShowInfo();
    // The keyboard to the grade input, entered as from any other control.
    SetFocus(Edit1);
    // It appears without the keyboard: a reader says it is there.
    if (aboutBox_)
        accessibility_.Announce(announcer_,
                                win32::Widen(core::InfoShownAnnouncement(win32::Narrow(TextOf(aboutBox_->Memo1)))));
}

std::vector<std::string> TForm1::ReportLines() const
{
    const std::string text = win32::Narrow(TextOf(textRT));
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n", begin);
        lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return lines;
        begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

bool TForm1::PreTranslateMessage(const MSG& message)
{
    if (message.message != WM_KEYDOWN || (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)))
        return false;
    const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL), alt = KeyDown(VK_MENU);
    const bool listOpen = ComboBox_GetDroppedState(dezimal) != FALSE;
    // The tool buttons' keys, wherever the focus is; no character follows.
    for (const ToolKey& tool : kToolKeys) {
        if (message.wParam == tool.key && control == tool.withControl && shift == tool.withShift && !alt) {
            (this->*tool.handler)();
            return true;
        }
    }
    switch (message.wParam) {
    case VK_ESCAPE:
        // An open decimals list takes Escape to close itself.
        if (shift || control || alt || listOpen)
            return false;
        BitBtn2Click();
        return true;
    case VK_TAB:
        if (control || alt)
            return false;
        MoveFocus(!shift);
        return true;
    case VK_RETURN: {
        if (listOpen)
            return false;
        // The window has no default button: Enter presses only a focused one.
        HWND focus = GetFocus();
        if (focus == BitBtn1 || focus == BitBtn2)
            SendMessageW(focus, BM_CLICK, 0, 0);
        return true;
    }
    default:
        return false;
    }
}

void TForm1::MoveFocus(bool forward)
{
    const int count = static_cast<int>(std::size(form::kTabOrder));
    HWND focus = GetFocus();
    int current = -1;
    for (int i = 0; i < count; ++i) {
        HWND stop = At(form::kTabOrder[i]);
        if (focus == stop || IsChild(stop, focus))
            current = i;
    }
    const int next = current < 0 ? 0 : (current + (forward ? 1 : count - 1)) % count;
    HWND target = At(form::kTabOrder[next]);
    SetFocus(target);
    // Entered from the keyboard, a text field selects all it holds.
    if (target == Edit1)
        Edit_SetSel(Edit1, 0, -1);
    else if (target == dezimal && dezimalEdit_)
        Edit_SetSel(dezimalEdit_, 0, -1);
}

int TForm1::IndexOf(HWND control) const
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i] == control)
            return static_cast<int>(i);
    return -1;
}

// Message handlers.

void TForm1::OnCommand(HWND, int id, HWND, UINT code)
{
    if (id == form::IDC_Edit1 && code == EN_CHANGE)
        Edit1Change();
    else if (id == form::IDC_rundenCB && code == BN_CLICKED)
        Edit1Change();
    else if (id == form::IDC_dezimal && (code == CBN_SELCHANGE || code == CBN_SELENDOK))
        dezimalChosen();
    else if (id == form::IDC_dezimal && code == CBN_EDITCHANGE && !settingDecimals_)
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
    // A window that appears under a resting pointer is told about it too;
    // only a pointer that has moved since is someone pointing at a control.
    // The pointer itself, not the message position, which is not yet the
    // new one while the cursor is being set.
    if (!toolTipsTried_ && message == WM_MOUSEMOVE) {
        POINT pointer{};
        GetCursorPos(&pointer);
        if (pointer.x != pointerAtShow_.x || pointer.y != pointerAtShow_.y)
            CreateToolTips();
    }
    return FORWARD_WM_SETCURSOR(window, over, hitTest, message, DefWindowProcW);
}

LRESULT TForm1::OnNotify(HWND, int, NMHDR* header)
{
    if (header->hwndFrom == toolTip_ && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        HWND tool = reinterpret_cast<HWND>(header->idFrom);
        int index = IndexOf(tool);
        if (index < 0 && tool == dezimalEdit_)
            index = static_cast<int>(Ctl::dezimal);
        info->lpszText = index >= 0 ? hints_[static_cast<std::size_t>(index)].data() : nullptr;
        info->hinst = nullptr;
    }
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
    if (message == WM_GETOBJECT)
        form->accessibility_.Start();
    // The control places the caret at the click and only then takes the
    // focus, inside this call.
    if (message == WM_LBUTTONDOWN) {
        form->leftClickInEdit1_ = true;
        const LRESULT result = subclass.CallPrevious(window, message, wParam, lParam);
        form->leftClickInEdit1_ = false;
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
