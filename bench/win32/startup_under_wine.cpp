// Start-up time and peak memory of Windows programs, measured from outside
// by a Windows program in the same wine prefix, so the programs need no
// hooks of their own.
//
//   startup_under_wine RUNS PROGRAM.exe...
//
// For each run and each program in turn: take the time, CreateProcess the
// program and wait until its main window is the foreground window and its
// thread has a focused window and waits for input (WaitForInputIdle): the
// moment it takes keys. Then wait a moment for the first paint, read the
// process's peak working set (GetProcessMemoryInfo; under wine the peak
// resident size of its Linux process) and close the window. The first run of
// each program warms the caches and is not counted; medians of the others.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../median.h"

namespace {

constexpr DWORD kTimeoutMs = 20000;
constexpr DWORD kSettleMs = 300;

struct Sample {
    double milliseconds;
    double peakKib;
};

[[noreturn]] void Fail(const std::wstring& message)
{
    std::fwprintf(stderr, L"startup_under_wine: %ls\n", message.c_str());
    std::exit(1);
}

struct Search {
    DWORD process;
    HWND found = nullptr;
};

BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search.process && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The program's main window once it takes keys, or nullptr.
HWND TakesKeys(DWORD process)
{
    Search search{process};
    EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found || GetForegroundWindow() != search.found)
        return nullptr;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(search.found, nullptr), &info) || !info.hwndFocus)
        return nullptr;
    return search.found;
}

double Now()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / frequency;
}

Sample Measure(const std::wstring& program)
{
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double start = Now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        Fail(L"cannot start " + program);
    WaitForInputIdle(process.hProcess, kTimeoutMs);
    HWND window = nullptr;
    while (!(window = TakesKeys(process.dwProcessId))) {
        if (Now() - start > kTimeoutMs)
            Fail(program + L" never took the keyboard");
        Sleep(1);
    }
    const double milliseconds = Now() - start;
    Sleep(kSettleMs);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (!GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
        Fail(L"no memory figures for " + program);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {milliseconds, static_cast<double>(memory.PeakWorkingSetSize) / 1024.0};
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        Fail(L"usage: startup_under_wine RUNS PROGRAM.exe...");
    const int runs = _wtoi(argv[1]);
    const std::vector<std::wstring> programs(argv + 2, argv + argc);
    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = 0; run <= runs; ++run)
        for (size_t i = 0; i < programs.size(); ++i) {
            const Sample sample = Measure(programs[i]);
            if (run > 0)
                samples[i].push_back(sample);
        }
    std::wprintf(L"%-24ls %10ls %10ls %10ls %14ls\n", L"program", L"median", L"min", L"max", L"peak memory");
    for (size_t i = 0; i < programs.size(); ++i) {
        std::vector<double> times, peaks;
        for (const Sample& s : samples[i]) {
            times.push_back(s.milliseconds);
            peaks.push_back(s.peakKib);
        }
        const std::wstring& path = programs[i];
        const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
        std::wprintf(L"%-24ls %7.1f ms %7.1f ms %7.1f ms %10.0f KiB\n", name.c_str(), Median(times),
                     *std::min_element(times.begin(), times.end()),
                     *std::max_element(times.begin(), times.end()), Median(peaks));
    }
    return 0;
}
