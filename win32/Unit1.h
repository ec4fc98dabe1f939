#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Unit1_layout.h"
#include "accessibility.h"
#include "core/main_window.h"
#include "control_factory.h"
#include "handles.h"
#include "pictures.h"
#include "print_dialog.h"
#include "print_job.h"
#include "tool_tips.h"
#include "top_level_window.h"
#include "window_subclass.h"

class TAboutBox;

// The main window: grade input, result, decimals and rounding, the buttons and
// the details panel with the hidden report. Its controls come from the same
// layout as the Qt window's (resources/Unit1.ui), and are the members the
// layout names (layout::Form1::Members), as uic makes the Qt window's.
class TForm1 : public win32::TopLevelWindow, public layout::Form1::Members {
public:
    // The window class, also what outside tools look the window up by.
    static constexpr wchar_t kClassName[] = L"TForm1";

    explicit TForm1(HINSTANCE instance);
    ~TForm1() override;

    // Shows the window for the first time, centred on the desktop, with the
    // grade input focused and its start text selected.
    void ShowCentred();
    void SetAboutBox(TAboutBox* aboutBox) { aboutBox_ = aboutBox; }

    // A key pressed in the window, before it is dispatched, handed to the
    // window model, whose answer is carried out. True when the key was used up.
    bool PreTranslateMessage(const MSG& message);

    // The control that has the keyboard, or had it last while another window
    // had it; and the keyboard given back to one, caret and selection as
    // they were (the info window closed).
    core::Control KeyboardControl() const;
    void ReturnKeyboard(core::Control control);

    void ShowError(std::string_view message);

    // Handlers.
    void FormCreate();
    void Edit1Change();
    bool Edit1KeyPress(wchar_t key);
    void Edit1Enter(HWND from);
    bool dezimalKeyPress(UINT message, WPARAM key);
    void dezimalChosen();
    void BitBtn2Click();
    void detailsBtnClick();
    void druckBtnClick();
    void kopierenBtnClick();
    void SpeedButton1Click();

private:
    using Ctl = layout::Form1::Ctl;

    // Posted by the print job's thread when the job has ended.
    static constexpr UINT kPrintJobFinished = WM_APP + 1;

    static LRESULT Edit1Proc(const win32::WindowSubclass& subclass, HWND window, UINT message, WPARAM wParam,
                             LPARAM lParam);
    static LRESULT dezimalEditProc(const win32::WindowSubclass& subclass, HWND window, UINT message, WPARAM wParam,
                                   LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Message handlers.
    void OnCommand(HWND window, int id, HWND control, UINT code);
    void OnDrawItem(HWND window, const DRAWITEMSTRUCT* item);
    HBRUSH OnCtlColorStatic(HWND window, HDC dc, HWND control, int type);
    LRESULT OnNotify(HWND window, int id, NMHDR* header);
    BOOL OnSetCursor(HWND window, HWND over, UINT hitTest, UINT message);
    void OnSettingChange(HWND window, LPCWSTR section);
    void OnActivate(HWND window, UINT state, HWND other, BOOL minimized);
    void OnSize(HWND window, UINT state, int width, int height);
    void OnPrintJobFinished();
    void OnClose(HWND window);
    void OnDestroy(HWND window);

    // The grade text, the decimals text and the rounding switch as the
    // controls hold them now, for the window model.
    class Inputs {
    public:
        explicit Inputs(const TForm1& form);
        operator core::WindowInputs() const { return {grades_, decimals_, round_}; }

    private:
        std::string grades_, decimals_;
        bool round_;
    };

    // Carry out the window model's answers, step by step. A key or focus
    // answer tells whether the key was used up; each print step carried out
    // is reported back, which answers with the next.
    void Apply(const core::WindowAnswer& answer);
    bool Apply(const core::KeyboardAnswer& answer);
    void Apply(core::PrintAnswer answer);
    HWND LabelOf(core::Display display) const;
    void ShowDisplay(core::Display display);
    core::PrintAnswer LookUpPrinter();
    core::PrintAnswer ShowPrintDialog();
    void HandOverJob();
    void CopyReport();

    // The window's controls as the core names them, and back.
    core::Control ControlOf(HWND window) const;
    HWND WidgetOf(core::Control control) const;
    void Press(core::Control button);
    void SelectAll(core::Control control);

    void CreateWindowAndControls();
    // What a screen reader calls each control, and the displays read with
    // their captions ("Note 1: 2"), renewed after every change.
    void DescribeControls();
    void DescribeRoundingSwitch();
    void DescribeDisplays();
    void ReadDecimalSeparator();
    void ShowDetails();
    void SetClientHeight(int height);
    void ShowDetailsGroup(bool shown);
    HWND At(Ctl control) const
    {
        const auto index = static_cast<std::size_t>(control);
        return index < controls_.size() ? controls_[index] : nullptr;
    }

    int dpi_ = 96;
    win32::FontSet fonts_;
    std::vector<HWND> controls_;
    // The labels of the displays, found by their layout names.
    std::array<HWND, core::kDisplayCount> displays_{};
    HWND dezimalEdit_ = nullptr;  // the text field inside the decimals box
    // Tells screen readers what the tool buttons did; shows nothing.
    HWND announcer_ = nullptr;
    std::optional<win32::ToolTips> toolTips_;
    win32::WindowSubclass edit1Subclass_, dezimalEditSubclass_, bitBtn1Subclass_, bitBtn2Subclass_;
    // How the keyboard is coming into the grade input, when not from the
    // program: a left click into it, or Tab.
    core::Entry entryUnderWay_ = core::Entry::Program;

    win32::Glyph infoGlyph_, detailsGlyph_, printGlyph_, copyGlyph_, closeGlyph_, cancelGlyph_;

    // What the window shows and does, without its controls.
    core::MainWindow model_;
    // Set while the program itself writes the grade or decimals text, so the
    // control's own change notice does not recalculate a second time.
    bool settingControls_ = false;
    TAboutBox* aboutBox_ = nullptr;
    // The printer chosen in the print dialog, and the job going out, if any.
    win32::PrintSettings printSettings_;
    std::unique_ptr<win32::PrintJob> printJob_;
};
