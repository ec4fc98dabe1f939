// Commands for the info window, the print dialog and the clipboard. Records:
//
//   toplevel  HWND CLASS VISIBLE ENABLED TOPMOST LEFT TOP WIDTH HEIGHT TITLE ICONIC
//             every top-level window with this exact title, shown or hidden,
//             its outer rectangle on the screen, ICONIC 1 while minimised
//   centre    X Y                                the screen point in the middle
//             of a control, for a real mouse click there
//   screen    WIDTH HEIGHT                       of the primary monitor
//   held                                          the clipboard is held open
//   item      CLASS ENABLED VISIBLE TEXT           each control of the visible
//             dialog box with this title ("items TITLE")
//   styles    HWND CLASS NAMES                     every top-level window with
//             this exact title: the names of its frame's styles that are set,
//             of popup border dlgframe thickframe sysmenu minimizebox
//             maximizebox dlgmodalframe toolwindow appwindow topmost, and
//             "owned" when it has an owner window
//   bevel     TOPLEFT... BOTTOMRIGHT...             the colours on the screen
//             of a control's three outermost pixels along the diagonal from
//             its top-left corner inwards, then from its bottom-right corner,
//             each named by the system colour it is (shadow, highlight,
//             dkshadow, light, face) or as RRGGBB ("bevel TITLE ID")
//   process   PID NAME                          each running process of the
//             prefix with this program file name, this probe left out
//             ("processes NAME"): a process started by another is listed
//             from its start, before it has run any of its own code
//
// "move TITLE X Y" moves a visible top-level window as a drag would, and
// "record FILE ARG..." appends its arguments to FILE, one line each: the
// stand-in that the tests register for web and mail links.
#include <array>
#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "probe.h"

#include <tlhelp32.h>  // after windows.h, which probe.h brings

namespace probe {
namespace {

int TopLevel(Args args)
{
    if (args.empty())
        Fail(L"toplevel: TITLE missing");
    for (HWND window : TopLevelWindows()) {
        if (Caption(window) != args[0])
            continue;
        RECT outer{};
        GetWindowRect(window, &outer);
        const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
        Print({L"toplevel", Handle(window), ClassName(window), Number(IsWindowVisible(window) ? 1 : 0),
               Number(IsWindowEnabled(window) ? 1 : 0), Number((exStyle & WS_EX_TOPMOST) ? 1 : 0),
               Number(outer.left), Number(outer.top), Number(outer.right - outer.left),
               Number(outer.bottom - outer.top), Caption(window), Number(IsIconic(window) ? 1 : 0)});
    }
    return 0;
}

int Styles(Args args)
{
    if (args.empty())
        Fail(L"styles: TITLE missing");
    struct Flag {
        int index;  // GWL_STYLE or GWL_EXSTYLE
        LONG bit;
        const wchar_t* name;
    };
    constexpr std::array kFlags{
        Flag{GWL_STYLE, static_cast<LONG>(WS_POPUP), L"popup"},
        Flag{GWL_STYLE, WS_BORDER, L"border"},
        Flag{GWL_STYLE, WS_DLGFRAME, L"dlgframe"},
        Flag{GWL_STYLE, WS_THICKFRAME, L"thickframe"},
        Flag{GWL_STYLE, WS_SYSMENU, L"sysmenu"},
        Flag{GWL_STYLE, WS_MINIMIZEBOX, L"minimizebox"},
        Flag{GWL_STYLE, WS_MAXIMIZEBOX, L"maximizebox"},
        Flag{GWL_EXSTYLE, WS_EX_DLGMODALFRAME, L"dlgmodalframe"},
        Flag{GWL_EXSTYLE, WS_EX_TOOLWINDOW, L"toolwindow"},
        Flag{GWL_EXSTYLE, WS_EX_APPWINDOW, L"appwindow"},
        Flag{GWL_EXSTYLE, WS_EX_TOPMOST, L"topmost"},
    };
    for (HWND window : TopLevelWindows()) {
        if (Caption(window) != args[0])
            continue;
        std::wstring names;
        auto add = [&names](const wchar_t* name) {
            if (!names.empty())
                names += L' ';
            names += name;
        };
        for (const Flag& flag : kFlags)
            if (GetWindowLongW(window, flag.index) & flag.bit)
                add(flag.name);
        if (GetWindow(window, GW_OWNER))
            add(L"owned");
        Print({L"styles", Handle(window), ClassName(window), names});
    }
    return 0;
}

// What a pixel read off the screen is: the name of the system colour of a
// bevel it matches, or its value.
std::wstring ColourName(COLORREF colour)
{
    constexpr std::array<std::pair<int, const wchar_t*>, 5> kNamed{{
        {COLOR_3DFACE, L"face"},
        {COLOR_3DSHADOW, L"shadow"},
        {COLOR_3DHIGHLIGHT, L"highlight"},
        {COLOR_3DDKSHADOW, L"dkshadow"},
        {COLOR_3DLIGHT, L"light"},
    }};
    for (const auto& [index, name] : kNamed)
        if (GetSysColor(index) == colour)
            return name;
    wchar_t value[8];
    swprintf(value, 8, L"%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return value;
}

// bevel TITLE ID: how a control's edge is drawn, as the screen shows it.
int Bevel(Args args)
{
    if (args.size() < 2)
        Fail(L"bevel: TITLE ID missing");
    const HWND control = GetDlgItem(FindMainWindow(args[0], 20000), ToInt(args[1]));
    if (!control)
        Fail(L"bevel: no such control");
    RECT rect{};
    GetWindowRect(control, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width < 6 || height < 6)
        Fail(L"bevel: the control is too small");
    // A copy of the screen, as the user sees the control.
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    const std::wstring topLeft[] = {ColourName(GetPixel(memory, 0, 0)), ColourName(GetPixel(memory, 1, 1)),
                                    ColourName(GetPixel(memory, 2, 2))};
    const std::wstring bottomRight[] = {ColourName(GetPixel(memory, width - 1, height - 1)),
                                        ColourName(GetPixel(memory, width - 2, height - 2)),
                                        ColourName(GetPixel(memory, width - 3, height - 3))};
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    Print({L"bevel", topLeft[0], topLeft[1], topLeft[2], bottomRight[0], bottomRight[1], bottomRight[2]});
    return 0;
}

// centre TITLE ID: the middle of control ID of the visible window TITLE.
int Centre(Args args)
{
    if (args.size() < 2)
        Fail(L"centre: TITLE ID missing");
    const HWND window = FindMainWindow(args[0], 20000);
    const HWND control = GetDlgItem(window, ToInt(args[1]));
    if (!control)
        Fail(L"centre: no such control");
    RECT rect{};
    GetWindowRect(control, &rect);
    Print({L"centre", Number((rect.left + rect.right) / 2), Number((rect.top + rect.bottom) / 2)});
    return 0;
}

int Screen(Args)
{
    Print({L"screen", Number(GetSystemMetrics(SM_CXSCREEN)), Number(GetSystemMetrics(SM_CYSCREEN))});
    return 0;
}

// hold-clipboard MS: keeps the clipboard open, as a busy program would.
int HoldClipboard(Args args)
{
    if (!OpenClipboard(nullptr))
        Fail(L"hold-clipboard: the clipboard is held already");
    Print({L"held"});
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(args.empty() ? 10000 : ToInt(args[0])));
    CloseClipboard();
    return 0;
}

int Items(Args args)
{
    if (args.empty())
        Fail(L"items: TITLE missing");
    for (HWND window : TopLevelWindows()) {
        if (!IsWindowVisible(window) || ClassName(window) != L"#32770" || Caption(window) != args[0])
            continue;
        for (HWND child : Descendants(window))
            Print({L"item", ClassName(child), Number(IsWindowEnabled(child) ? 1 : 0),
                   Number(IsWindowVisible(child) ? 1 : 0), WindowText(child)});
        return 0;
    }
    Fail(L"items: no such dialog box");
}

int Move(Args args)
{
    if (args.size() < 3)
        Fail(L"move: TITLE X Y missing");
    const HWND window = FindMainWindow(args[0], 20000);
    if (!SetWindowPos(window, nullptr, ToInt(args[1]), ToInt(args[2]), 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE))
        Fail(L"move: SetWindowPos failed");
    return 0;
}

int Processes(Args args)
{
    if (args.empty())
        Fail(L"processes: NAME missing");
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        Fail(L"processes: no snapshot of the processes");
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID != GetCurrentProcessId() &&
            CompareStringOrdinal(entry.szExeFile, -1, args[0].c_str(), -1, TRUE) == CSTR_EQUAL)
            Print({L"process", Number(entry.th32ProcessID), entry.szExeFile});
    CloseHandle(snapshot);
    return 0;
}

int Record(Args args)
{
    if (args.empty())
        Fail(L"record: FILE missing");
    FILE* file = _wfopen(args[0].c_str(), L"ab");
    if (!file)
        Fail(L"record: cannot open the file");
    for (size_t i = 1; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        const int size = WideCharToMultiByte(CP_UTF8, 0, arg.data(), static_cast<int>(arg.size()), nullptr, 0,
                                             nullptr, nullptr);
        std::string text(static_cast<size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, arg.data(), static_cast<int>(arg.size()), text.data(), size, nullptr,
                            nullptr);
        std::fprintf(file, "%s\n", text.c_str());
    }
    std::fclose(file);
    return 0;
}

constexpr std::array kCommands{
    Command{L"toplevel", L"TITLE", TopLevel},
    Command{L"styles", L"TITLE", Styles},
    Command{L"bevel", L"TITLE ID", Bevel},
    Command{L"centre", L"TITLE ID", Centre},
    Command{L"screen", L"", Screen},
    Command{L"hold-clipboard", L"[MS]", HoldClipboard},
    Command{L"move", L"TITLE X Y", Move},
    Command{L"items", L"TITLE", Items},
    Command{L"processes", L"NAME", Processes},
    Command{L"record", L"FILE ARG...", Record},
};

}  // namespace

std::span<const Command> InfoBoxCommands() { return kCommands; }

}  // namespace probe
