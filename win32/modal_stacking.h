#pragma once

#include <windows.h>

#include <vector>

namespace win32 {

// Keeps an always-on-top window from covering the program's own modal
// dialogs and message boxes. While any dialog of this thread is open (the
// error box, the print dialog and the printer's settings dialog all are
// dialogs), the window leaves the top-most band and is disabled like the
// dialog's owner; when the last one closes it is enabled again and goes back
// on top. One hook catches every dialog, so no caller has to remember it.
class ModalStacking {
public:
    explicit ModalStacking(HWND topmost);
    ~ModalStacking();
    ModalStacking(const ModalStacking&) = delete;
    ModalStacking& operator=(const ModalStacking&) = delete;

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
    void Opened(HWND dialog);
    void Closed(HWND dialog);

    HWND topmost_;
    HHOOK hook_ = nullptr;
    std::vector<HWND> open_;
    bool disabledByUs_ = false;
};

}  // namespace win32
