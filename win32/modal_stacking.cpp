#include "modal_stacking.h"

#include <algorithm>
#include <cwchar>

namespace win32 {

namespace {

// A hook procedure gets no context of its own; the guard of this thread.
thread_local ModalStacking* currentStacking = nullptr;

bool IsDialog(HWND window)
{
    wchar_t name[16] = {};
    return ::GetClassNameW(window, name, 16) > 0 && std::wcscmp(name, L"#32770") == 0;
}

constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

}  // namespace

ModalStacking::ModalStacking(HWND topmost) : topmost_(topmost)
{
    hook_ = ::SetWindowsHookExW(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId());
    currentStacking = this;
}

ModalStacking::~ModalStacking()
{
    if (hook_)
        ::UnhookWindowsHookEx(hook_);
    if (currentStacking == this)
        currentStacking = nullptr;
}

LRESULT CALLBACK ModalStacking::CbtProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (currentStacking && code >= 0) {
        const auto window = reinterpret_cast<HWND>(wParam);
        if (code == HCBT_CREATEWND && IsDialog(window))
            currentStacking->Opened(window);
        else if (code == HCBT_DESTROYWND)
            currentStacking->Closed(window);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void ModalStacking::Opened(HWND dialog)
{
    if (open_.empty()) {
        ::SetWindowPos(topmost_, HWND_NOTOPMOST, 0, 0, 0, 0, kKeepPlace);
        // EnableWindow answers whether the window was disabled before; one
        // disabled by someone else stays so.
        disabledByUs_ = !::EnableWindow(topmost_, FALSE);
    }
    open_.push_back(dialog);
}

void ModalStacking::Closed(HWND window)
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
