#pragma once

#include <windows.h>

#include <span>
#include <utility>
#include <vector>

#include "accessibility.h"
#include "handles.h"
#include "layout_types.h"

namespace win32 {

// What the program's two top-level windows share: the window class and the
// procedure that hands each message to the object, the readers' first
// question, the focus kept over a deactivation, and the labels' colours.
// The object owns its window; the window's end (WM_NCDESTROY) forgets it.
class TopLevelWindow {
public:
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;

    HWND Handle() const { return window_.get(); }
    // The control that had the keyboard when the window last lost it.
    HWND FocusBeforeDeactivation() const { return focusBeforeDeactivation_; }

protected:
    explicit TopLevelWindow(HINSTANCE instance) : instance_(instance) {}
    // The window is gone by now: the derived class destroys it first
    // (DestroyHandle), while the members its messages use are still there.
    virtual ~TopLevelWindow();

    // Registers `className` with this class's procedure; the icons may be none.
    void RegisterWindowClass(const wchar_t* className, HICON icon = nullptr, HICON smallIcon = nullptr) const;
    // Creates the window with its client area `clientWidth` x `clientHeight`.
    void CreateTopLevel(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                        int clientWidth, int clientHeight, HWND owner);
    void DestroyHandle() { window_.reset(); }

    // Every message the window gets while it lives.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // WM_ACTIVATE: going, the window notes which of its controls had the
    // keyboard; coming back, that one gets it again, or `fallback` when none
    // or it is gone.
    void KeepFocusOverActivation(UINT state, BOOL minimized, HWND fallback);

    // WM_CTLCOLORSTATIC of a window whose `controls` were made from `layout`:
    // the layout's text colour and background, otherwise the system's, opaque.
    HBRUSH ColourStatic(HDC dc, HWND control, std::span<const layout::Control> layout,
                        const std::vector<HWND>& controls);

    HINSTANCE instance_;
    Accessibility accessibility_;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HBRUSH BrushFor(COLORREF colour);

    // Not destroyed from here once WM_NCDESTROY has come: reset then.
    Window window_;
    HWND focusBeforeDeactivation_ = nullptr;
    std::vector<std::pair<COLORREF, Brush>> brushes_;
};

}  // namespace win32
