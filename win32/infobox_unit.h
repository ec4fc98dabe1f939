#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "accessibility.h"
#include "control_factory.h"
#include "core/info_window.h"
#include "handles.h"
#include "infobox_unit_layout.h"
#include "link_opener.h"
#include "modal_stacking.h"
#include "top_level_window.h"
#include "window_subclass.h"

class TForm1;

// The info window: the maker's logo, a thank-you note, the credit line and
// the links to the maker's web page and for feedback mail. Created hidden at
// start-up and only ever hidden again, never destroyed, until the program ends.
// Where it shows, its keys and where the keyboard goes when it closes are
// its model's (core::InfoWindow). Its controls are the members the layout
// names (layout::AboutBox::Members).
class TAboutBox : public win32::TopLevelWindow, public layout::AboutBox::Members {
public:
    static constexpr wchar_t kClassName[] = L"TAboutBox";

    TAboutBox(HINSTANCE instance, TForm1& mainWindow);
    ~TAboutBox() override;

    // Shows the window on top without taking the keyboard, on the monitor the
    // user works on; nothing when it is already visible.
    void ShowInfo();

    // A key pressed in the window, before it is dispatched, handed to the
    // model. True when the key was used up.
    bool PreTranslateMessage(const MSG& message);

    // The main window minimised takes a shown info window off the screen
    // with it; restored, it brings it back where it was.
    void HideWithMainWindow();
    void ShowWithMainWindow();

    // Handlers.
    void Label1Click();
    void Label2Click();
    void OKButtonClick();

private:
    using Ctl = layout::AboutBox::Ctl;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Message handlers.
    void OnCommand(HWND window, int id, HWND control, UINT code);
    void OnDrawItem(HWND window, const DRAWITEMSTRUCT* item);
    HBRUSH OnCtlColorStatic(HWND window, HDC dc, HWND control, int type);
    HBRUSH OnCtlColorEdit(HWND window, HDC dc, HWND control, int type);
    BOOL OnSetCursor(HWND window, HWND over, UINT hitTest, UINT message);
    int OnMouseActivate(HWND window, HWND topLevel, UINT hitTest, UINT message);
    void OnActivate(HWND window, UINT state, HWND other, BOOL minimized);
    void OnClose(HWND window);

    // Carries out the model's answer, step by step.
    void Apply(const core::InfoAnswer& answer);
    core::InfoControl ControlOf(HWND window) const;
    HWND WidgetOf(core::InfoControl control) const;

    static LRESULT LinkProc(const win32::WindowSubclass& subclass, HWND control, UINT message, WPARAM wParam,
                            LPARAM lParam);

    void CreateWindowAndControls();
    // SW_SHOWNOACTIVATE, noting where the pointer was then.
    void ShowWithoutActivation();
    void ShowMakerTexts();
    // The window read as a dialog, the note by its name, the links as links.
    void DescribeControls();
    void OpenLink(const std::string& link);
    HWND At(Ctl control) const { return controls_[static_cast<std::size_t>(control)]; }

    TForm1& form_;
    HWND mainWindow_;  // the owner of the shell's windows for the links
    win32::Window owner_;  // hidden; goes after the window it owns
    int dpi_ = 96;
    win32::FontSet fonts_;
    std::vector<HWND> controls_;
    win32::Bitmap logo_;
    win32::Brush noteBrush_;
    win32::WindowSubclass webLinkSubclass_, mailLinkSubclass_;
    std::wstring webLinkName_, mailLinkName_;  // what a reader calls the links
    POINT pointerAtShow_{};
    core::InfoWindow model_;
    bool hiddenWithMainWindow_ = false;
    win32::LinkOpener linkOpener_;
    // Gives up the top-most place while a modal dialog of the program is open.
    std::unique_ptr<win32::ModalStacking> modalStacking_;
};
