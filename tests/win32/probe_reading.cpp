// Reading the windows of another process: only messages that Windows (and
// wine) carry across processes, as UI-automation tools do.
#include <vector>

#include "probe.h"

#include <tlhelp32.h>  // after windows.h, which probe.h brings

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
    size_t windows = 0;  // top-level windows looked at
};

BOOL CALLBACK MatchMainWindow(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<Search*>(data);
    ++search.windows;
    if (IsWindowVisible(window) && ClassName(window) != L"#32770" &&
        Caption(window) == search.title) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring ErrorCode(DWORD error)
{
    return L"error " + Number(error);
}

// The name of a window station or desktop.
std::wstring ObjectName(HANDLE object, DWORD error)
{
    if (!object)
        return L"none (" + ErrorCode(error) + L")";
    wchar_t name[256] = {};
    if (!GetUserObjectInformationW(object, UOI_NAME, name, sizeof name - sizeof name[0], nullptr))
        return L"unnamed (" + ErrorCode(GetLastError()) + L")";
    return name;
}

BOOL CALLBACK CollectName(LPWSTR name, LPARAM data)
{
    reinterpret_cast<std::vector<std::wstring>*>(data)->push_back(name);
    return TRUE;
}

// The running processes as "ID NAME", so a program that runs but shows no
// window here stands out.
std::wstring Processes()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return L"none listed (" + ErrorCode(GetLastError()) + L")";
    std::wstring said;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        said += (said.empty() ? L"" : L", ") + Number(entry.th32ProcessID) + L" " + entry.szExeFile;
    CloseHandle(snapshot);
    return said;
}

// Where the probe is and what it sees there, for a search that found
// nothing: a window station, desktop or server other than the program's
// shows up here as an empty or foreign list.
std::wstring Surroundings()
{
    SetLastError(0);
    const HWINSTA station = GetProcessWindowStation();
    std::wstring said = L"the probe (process " + Number(GetCurrentProcessId()) + L") is in window station " +
                        ObjectName(station, GetLastError());
    SetLastError(0);
    const HDESK desktop = GetThreadDesktop(GetCurrentThreadId());
    said += L", desktop " + ObjectName(desktop, GetLastError());
    std::vector<std::wstring> desktops;
    if (station && EnumDesktopsW(station, CollectName, reinterpret_cast<LPARAM>(&desktops))) {
        said += L" (the station's desktops:";
        for (const std::wstring& name : desktops)
            said += L" " + name;
        said += L")";
    }
    SetLastError(0);
    const HWND desktopWindow = GetDesktopWindow();
    said += L", desktop window " + Handle(desktopWindow);
    if (!desktopWindow)
        said += L" (" + ErrorCode(GetLastError()) + L")";
    std::vector<HWND> all;
    SetLastError(0);
    if (!EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all)))
        said += L"; EnumWindows failed (" + ErrorCode(GetLastError()) + L")";
    said += L"; " + Number(static_cast<long long>(all.size())) + L" top-level windows";
    constexpr size_t kShown = 12;
    for (size_t i = 0; i < all.size() && i < kShown; ++i) {
        DWORD process = 0;
        GetWindowThreadProcessId(all[i], &process);
        said += (i ? L", " : L": ") + Handle(all[i]) + L" " + ClassName(all[i]) + L" \"" + Caption(all[i]) +
                L"\" process " + Number(process) + (IsWindowVisible(all[i]) ? L" visible" : L" hidden");
    }
    if (all.size() > kShown)
        said += L", ...";
    return said + L"; processes: " + Processes();
}

}  // namespace

HWND FindMainWindow(std::wstring_view title, int timeoutMs)
{
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    size_t searches = 0;
    size_t most = 0;
    for (;;) {
        Search search{title};
        SetLastError(0);
        const BOOL completed = EnumWindows(MatchMainWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        ++searches;
        most = search.windows > most ? search.windows : most;
        if (GetTickCount64() >= end) {
            std::wstring said = L"no window titled \"" + std::wstring(title) + L"\" in " + Number(timeoutMs) +
                                L" ms (" + Number(static_cast<long long>(searches)) +
                                L" searches, at most " + Number(static_cast<long long>(most)) +
                                L" top-level windows in one";
            if (!completed)
                said += L", the last one failed with " + ErrorCode(GetLastError());
            Fail(said + L"); " + Surroundings());
        }
        Sleep(20);
    }
}

}  // namespace probe
