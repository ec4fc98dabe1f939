#include "modal_guard.h"

#include <algorithm>
#include <cwchar>

namespace win32 {

namespace {

// A hook procedure gets no context of its own; the guard of this thread.
thread_local ModalGuard* currentGuard = nullptr;

bool IsDialog(HWND window)
{
    wchar_t name[16] = {};
    return ::GetClassNameW(window, name, 16) > 0 && std::wcscmp(name, L"#32770") == 0;
}

constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

}  // namespace

ModalGuard::ModalGuard(HWND topmost) : topmost_(topmost)
{
    hook_ = ::SetWindowsHookExW(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId());
    currentGuard = this;
}

ModalGuard::~ModalGuard()
{
    if (hook_)
        ::UnhookWindowsHookEx(hook_);
    if (currentGuard == this)
        currentGuard = nullptr;
}

LRESULT CALLBACK ModalGuard::CbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (currentGuard && code >= 0) {
        const auto window = reinterpret_cast<HWND>(wParam);
        if (code == HCBT_CREATEWND && IsDialog(window))
            currentGuard->Opened(window);
        else if (code == HCBT_DESTROYWND)
            currentGuard->Closed(window);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void ModalGuard::Opened(HWND dialog)
{
    if (open_.empty()) {
        ::SetWindowPos(topmost_, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
        // EnableWindow answers whether the window was disabled before; one
        // disabled by someone else stays so.
        disabledByUs_ = !::EnableWindow(topmost_, FALSE);
    }
    open_.push_back(dialog);
}

void ModalGuard::Closed(HWND window)
{
    const auto found = std::find(open_.begin(), open_.end(), window);
    if (found == open_.end())
        return;
    open_.erase(found);
    if (open_.empty()) {
        if (disabledByUs_)
            ::EnableWindow(topmost_, TRUE);
        disabledByUs_ = false;
        ::SetWindowPos(topmost_, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
    }
}

}  // namespace win32
