#pragma once

#include <windows.h>

namespace win32 {

// Takes over a control's window procedure the classic way, through
// GWLP_WNDPROC, and hands every message to `procedure` first. The program
// leaves comctl32's SetWindowSubclass alone so that comctl32 need not be
// loaded at start-up; it is loaded for the tool tips on first use.
//
// The control's GWLP_USERDATA points at this object while it is attached:
// only for controls that leave that slot to the program (the system's own
// edit and button controls do; the program's speed buttons do not), one
// object per control, and the object lives as long as the control (owners
// destroy their windows before their members go).
class WindowSubclass {
public:
    // Returns the message's result; calls `CallPrevious` for what it does
    // not handle itself.
    using Procedure = LRESULT (*)(const WindowSubclass& subclass, HWND window, UINT message, WPARAM wParam,
                                  LPARAM lParam);

    WindowSubclass() = default;
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;
    // Gives the control its own procedure back, if it still exists.
    ~WindowSubclass();

    // `owner` is handed back through OwnerAs(). Does nothing for a null window.
    void Attach(HWND window, Procedure procedure, void* owner);

    template <typename Owner>
    Owner* OwnerAs() const { return static_cast<Owner*>(owner_); }
    LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    static LRESULT CALLBACK Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Detach();

    HWND window_ = nullptr;
    WNDPROC previous_ = nullptr;
    Procedure procedure_ = nullptr;
    void* owner_ = nullptr;
};

}  // namespace win32
