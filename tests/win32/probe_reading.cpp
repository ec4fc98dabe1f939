// Reading the windows of another process: only messages that Windows (and
// wine) carry across processes, as UI-automation tools do.
#include <vector>

#include "probe.h"

namespace probe {

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM data)
{
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> all;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

std::vector<HWND> Descendants(HWND window)
{
    std::vector<HWND> all;
    EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result))
        Fail(L"no answer from window " + Handle(window) + L" to message " + Number(message));
    return static_cast<LRESULT>(result);
}

std::wstring ClassName(HWND window)
{
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

std::wstring WindowText(HWND window)
{
    // GetWindowTextW would give only the caption of another process's
    // control; WM_GETTEXT asks the control itself.
    const auto length = static_cast<size_t>(Send(window, WM_GETTEXTLENGTH));
    std::vector<wchar_t> buffer(length + 1, L'\0');
    const auto copied = static_cast<size_t>(
        Send(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
    return std::wstring(buffer.data(), copied < buffer.size() ? copied : length);
}

std::wstring Caption(HWND window)
{
    wchar_t text[512] = {};
    const int length = GetWindowTextW(window, text, 512);
    return std::wstring(text, length > 0 ? static_cast<size_t>(length) : 0);
}

unsigned long XWindow(HWND window)
{
    // winex11 keeps each top-level window's X window in this property, and
    // window properties live in the wineserver, so any process can read them.
    return static_cast<unsigned long>(
        reinterpret_cast<uintptr_t>(GetPropW(window, L"__wine_x11_whole_window")));
}

namespace {

struct Search {
    std::wstring_view title;
    HWND found = nullptr;
};

BOOL CALLBACK MatchMainWindow(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<Search*>(data);
    if (IsWindowVisible(window) && ClassName(window) != L"#32770" &&
        Caption(window) == search.title) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindMainWindow(std::wstring_view title, int timeoutMs)
{
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        Search search{title};
        EnumWindows(MatchMainWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        if (GetTickCount64() >= end)
            Fail(L"no window titled \"" + std::wstring(title) + L"\"");
        Sleep(20);
    }
}

}  // namespace probe
