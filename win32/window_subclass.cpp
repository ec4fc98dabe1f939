#include "window_subclass.h"

namespace win32 {

WindowSubclass::~WindowSubclass() { Detach(); }

void WindowSubclass::Attach(HWND window, Procedure procedure, void* owner)
{
    Detach();
    if (!window)
        return;
    window_ = window;
    procedure_ = procedure;
    owner_ = owner;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowSubclass::Dispatch)));
}

void WindowSubclass::Detach()
{
    if (!window_)
        return;
    // Only while ours is still the procedure on top: one installed after it
    // (the tool tips') would otherwise be cut off.
    if (IsWindow(window_) &&
        GetWindowLongPtrW(window_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowSubclass::Dispatch)) {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    }
    window_ = nullptr;
}

LRESULT WindowSubclass::CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return CallWindowProcW(previous_, window, message, wParam, lParam);
}

LRESULT CALLBACK WindowSubclass::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<WindowSubclass*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The control's last message: it goes on to the control's own
        // procedure, and this object lets go of a window about to vanish.
        const WNDPROC previous = self->previous_;
        self->Detach();
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    return self->procedure_(*self, window, message, wParam, lParam);
}

}  // namespace win32
