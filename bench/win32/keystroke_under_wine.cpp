// The cost of a typed grade in the Windows program, measured from outside by
// a Windows program in the same wine prefix, against a plain edit control in
// a bare window of a process of its own (this program, started again with
// --floor) as the floor.
//
//   keystroke_under_wine PROGRAM.exe [SAMPLES]
//
// Both windows are up at once. For each length (10, 1000 and 100000 grades,
// digits 1..6) both edit controls get the text once (WM_SETTEXT, which the
// program takes as a change like a paste) and the caret at the end; then,
// taking turns, the bench sends each of them the character '2' (WM_CHAR) and
// takes the time until SendMessage returns: a message sent to another
// process's window returns once its window procedure is done, the program's
// key rule, the edit's change and the recalculation it triggers included.
// The key with its repaint is timed until the window has painted all it
// owes (Settle). A Backspace, untimed and settled too, keeps the length.
// After the last key of a length the result label is read back against the
// average. Under wine a plain edit control takes seconds per key at 100000
// grades, so that length gets a fiftieth of the samples (at least two) and
// no warm-up.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "../median.h"
#include "Unit1_layout.h"

namespace {

namespace form = layout::Form1;

constexpr DWORD kTimeoutMs = 20000;
constexpr wchar_t kStartText[] = L"hier die Zahlen eingeben";
constexpr wchar_t kFloorClass[] = L"KeystrokeFloor";
constexpr int kFloorEditId = 1;

[[noreturn]] void Fail(const std::wstring& message)
{
    std::fwprintf(stderr, L"keystroke_under_wine: %ls\n", message.c_str());
    std::exit(1);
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

// --- The floor: one plain edit control as the program's grade input is
// made (same class, styles, size, font and no length limit), nothing else.

LRESULT CALLBACK FloorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int RunFloorWindow()
{
    SetProcessDPIAware();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FloorWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kFloorClass;
    RegisterClassExW(&windowClass);

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const HWND window = CreateWindowExW(0, kFloorClass, L"Keystroke floor", style, 0, 0,
                                        MulDiv(form::kWindow.clientWidth, dpi, 96),
                                        MulDiv(form::kWindow.clientHeight, dpi, 96), nullptr, nullptr, instance, nullptr);
    const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_LEFT,
                                      MulDiv(13, dpi, 96), MulDiv(22, dpi, 96), MulDiv(220, dpi, 96),
                                      MulDiv(21, dpi, 96), window,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFloorEditId)), instance, nullptr);
    const HFONT font = CreateFontW(-MulDiv(form::kWindow.font.pointSize, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                   FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH, form::kWindow.font.family);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);
    ShowWindow(window, SW_SHOW);
    SetFocus(edit);

    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}

// --- The measuring side.

struct Search {
    DWORD process;
    const wchar_t* className;
    HWND found = nullptr;
};

BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM data)
{
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (process == search.process && IsWindowVisible(window) && std::wcscmp(className, search.className) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring TextOf(HWND window)
{
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto got = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

void Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kTimeoutMs, &result))
        Fail(L"a window did not answer within 20 s");
}

struct Subject {
    std::wstring name;
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    HWND edit = nullptr;
    HWND result = nullptr;  // the program's average, none in the floor
    std::vector<double> key, paint;  // ms: the key alone, the key with its repaint
};

void Start(Subject& subject, const std::wstring& program, const std::wstring& arguments, const wchar_t* className)
{
    std::wstring commandLine = L"\"" + program + L"\"" + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &subject.process))
        Fail(L"cannot start " + program);
    WaitForInputIdle(subject.process.hProcess, kTimeoutMs);
    const double start = Now();
    Search search{subject.process.dwProcessId, className};
    while (EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search)), !search.found) {
        if (Now() - start > kTimeoutMs)
            Fail(program + L" showed no window");
        Sleep(10);
    }
    subject.window = search.found;
}

void Stop(Subject& subject)
{
    PostMessageW(subject.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(subject.process.hProcess, 5000) != WAIT_OBJECT_0) {
        std::fwprintf(stderr, L"keystroke_under_wine: %ls did not close; ended\n", subject.name.c_str());
        TerminateProcess(subject.process.hProcess, 1);
    }
    CloseHandle(subject.process.hThread);
    CloseHandle(subject.process.hProcess);
}

// Grades 1..6 in a fixed irregular order, so every length averages
// differently and the text never repeats a short pattern.
std::wstring Grades(int count, long& sum)
{
    std::wstring text;
    unsigned state = 12345;
    sum = 0;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const int grade = 1 + static_cast<int>((state >> 16) % 6);
        text += static_cast<wchar_t>(L'0' + grade);
        sum += grade;
    }
    return text;
}

// The average as the window shows it at its start settings: two decimals,
// cut off, with the user's decimal separator.
std::wstring Average(long sum, long count)
{
    wchar_t separator[8] = {};
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8))
        separator[0] = L'.';
    const long hundredths = sum * 100 / count;
    wchar_t text[32];
    std::swprintf(text, 32, L"%ld%ls%02ld", hundredths / 100, separator, hundredths % 100);
    return text;
}

// Until the window has painted all it owes: the paints still to start
// are sent from here (RedrawWindow RDW_UPDATENOW), and a paint the program
// began by itself, once idle, ends before it takes the message sent next.
void Settle(Subject& subject)
{
    RedrawWindow(subject.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Send(subject.window, WM_NULL, 0, 0);
}

void SetText(Subject& subject, const std::wstring& text)
{
    Send(subject.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Send(subject.edit, EM_SETSEL, text.size(), text.size());
    Settle(subject);
}

void TypeGrade(Subject& subject)
{
    const double start = Now();
    Send(subject.edit, WM_CHAR, L'2', 1);
    const double typed = Now();
    Settle(subject);
    const double painted = Now();
    subject.key.push_back(typed - start);
    subject.paint.push_back(painted - start);
}

void Backspace(Subject& subject)
{
    Send(subject.edit, WM_CHAR, VK_BACK, 1);
    Settle(subject);
}

double Max(const std::vector<double>& values)
{
    double most = 0;
    for (double v : values)
        most = v > most ? v : most;
    return most;
}

void Print(const Subject& subject, int grades)
{
    std::wprintf(L"%-16ls %7d %7zu %9.3f ms %9.3f ms %11.3f ms %9.3f ms\n", subject.name.c_str(), grades,
                 subject.key.size(), Median(subject.key), Max(subject.key), Median(subject.paint), Max(subject.paint));
}

int Measure(const std::wstring& program, int samplesAt10)
{
    Subject floor, ours;
    floor.name = L"plain EDIT";
    ours.name = program.substr(program.find_last_of(L"\\/") + 1);

    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    Start(floor, self, L" --floor", kFloorClass);
    floor.edit = GetDlgItem(floor.window, kFloorEditId);

    Start(ours, program, L"", L"TForm1");
    wchar_t title[64] = {};
    GetWindowTextW(ours.window, title, 64);
    if (std::wcscmp(title, form::kWindow.title) != 0)
        Fail(L"the main window is called \"" + std::wstring(title) + L"\"");
    ours.edit = GetDlgItem(ours.window, form::IDC_Edit1);
    ours.result = GetDlgItem(ours.window, form::IDC_Label1);
    if (!ours.edit || TextOf(ours.edit) != kStartText)
        Fail(L"no grade input holding its start text");
    if (!ours.result)
        Fail(L"no result label");

    std::wprintf(L"%-16ls %7ls %7ls %12ls %12ls %14ls %12ls\n", L"", L"grades", L"samples", L"key median",
                 L"key max", L"+paint median", L"+paint max");
    bool right = true;
    for (const int grades : {10, 1000, 100000}) {
        const int samples = grades >= 100000 ? std::max(2, samplesAt10 / 50) : samplesAt10;
        long sum = 0;
        const std::wstring text = Grades(grades, sum);
        for (Subject* subject : {&floor, &ours}) {
            subject->key.clear();
            subject->paint.clear();
            SetText(*subject, text);
        }
        // One key each first, untimed: the first after a new text lays it out.
        const int first = grades >= 100000 ? 1 : 0;
        std::wstring shown;
        for (int i = first; i <= samples; ++i) {
            for (Subject* subject : {&floor, &ours}) {
                TypeGrade(*subject);
                if (subject == &ours && i == samples)
                    shown = TextOf(ours.result);
                Backspace(*subject);
                if (i == 0) {
                    subject->key.clear();
                    subject->paint.clear();
                }
            }
        }
        Print(floor, grades);
        Print(ours, grades);
        const std::wstring expected = Average(sum + 2, grades + 1);
        const bool kept = TextOf(ours.edit) == text && TextOf(floor.edit) == text;
        std::wprintf(L"  result label after the key: %ls (%ls)%ls\n", shown.c_str(),
                     shown == expected ? L"right" : (L"expected " + expected).c_str(),
                     kept ? L"" : L"; the text did not come back after the Backspace");
        right = right && shown == expected && kept;
    }
    Stop(ours);
    Stop(floor);
    return right ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 2 && std::wcscmp(argv[1], L"--floor") == 0)
        return RunFloorWindow();
    if (argc < 2)
        Fail(L"usage: keystroke_under_wine PROGRAM.exe [SAMPLES]");
    return Measure(argv[1], argc > 2 ? _wtoi(argv[2]) : 200);
}
