// Commands that read a main window and its message boxes. Records:
//
//   window    HWND XWINDOW PID CLASS TITLE
//   client    WIDTH HEIGHT
//   origin    X Y                                the client area's top left on the screen
//   frame     LEFT TOP WIDTH HEIGHT              outer rectangle on the screen
//   control   ID HWND PARENT CLASS LEFT TOP WIDTH HEIGHT WLEFT WTOP VISIBLE TEXT
//             LEFT TOP in the parent's client area, WLEFT WTOP in the main
//             window's; every descendant, parents before children
//   selection HWND START END                     edit controls (EM_GETSEL)
//   checked   HWND STATE                         check boxes (BM_GETCHECK)
//   current   HWND INDEX DROPPED                 combo boxes
//   droplist  HWND LEFT TOP WIDTH HEIGHT ITEMHEIGHT TOPINDEX
//             the dropped list of a combo box of the same process, its
//             client area on the screen, its item height and first item shown
//   menu      HWND                               an open popup menu of the same process
//   focus     HWND / active HWND                 GetGUIThreadInfo; 0 for none
//   caret     HWND LEFT TOP WIDTH HEIGHT         in the caret window's client area
//   msgbox    HWND XWINDOW CAPTION TEXT ICON BUTTONS
//             a visible dialog box of the same process; ICON is hand,
//             asterisk, exclamation, question, other or none; BUTTONS the
//             button captions joined by "|"
//   tooltip   HWND VISIBLE INITIAL AUTOPOP TEXT
//             each tool-tip window of the same process ("tooltips TITLE"),
//             shown or hidden, none before the program has made one; the
//             delays in milliseconds (TTM_GETDELAYTIME), TEXT the tip shown
//             last, which comctl32 answers to WM_GETTEXT
#include <algorithm>
#include <array>
#include <vector>

#include "probe.h"

#include <commctrl.h>  // after windows.h, which probe.h brings

namespace probe {
namespace {

constexpr int kDefaultTimeoutMs = 20000;

int TimeoutArg(Args args, size_t index, int fallback)
{
    return args.size() > index ? ToInt(args[index]) : fallback;
}

struct Thread {
    DWORD process = 0;
    DWORD id = 0;
};

Thread ThreadOf(HWND window)
{
    Thread thread;
    thread.id = GetWindowThreadProcessId(window, &thread.process);
    return thread;
}

GUITHREADINFO GuiInfo(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(ThreadOf(window).id, &info))
        Fail(L"GetGUIThreadInfo failed");
    return info;
}

// The top-level windows of the main window's process with this class name.
std::vector<HWND> TopLevelsOf(HWND main, std::wstring_view className)
{
    std::vector<HWND> found;
    const DWORD process = ThreadOf(main).process;
    for (HWND window : TopLevelWindows())
        if (ThreadOf(window).process == process && ClassName(window) == className)
            found.push_back(window);
    return found;
}

std::vector<HWND> DialogsOf(HWND main)
{
    std::vector<HWND> dialogs;
    for (HWND window : TopLevelsOf(main, L"#32770"))
        if (IsWindowVisible(window))
            dialogs.push_back(window);
    return dialogs;
}

// A rectangle in the client area of `reference`.
RECT MappedRect(HWND window, HWND reference)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool IsCheckBox(HWND window)
{
    const auto type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    return ClassName(window) == L"Button" &&
           (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
            type == BS_AUTO3STATE);
}

bool IsEdit(HWND window)
{
    const std::wstring name = ClassName(window);
    return CompareStringOrdinal(name.c_str(), -1, L"Edit", -1, TRUE) == CSTR_EQUAL ||
           name.starts_with(L"RichEdit") || name.starts_with(L"RICHEDIT");
}

std::vector<COLORREF> Pixels(HDC dc, int width, int height)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    return pixels;
}

// Which system icon the static control shows, judged by what is on the
// screen: the icon handle belongs to the other process and tells nothing
// here. Each candidate is drawn on the dialog colour and compared pixel by
// pixel with a copy of the screen.
std::wstring IconName(HWND staticControl)
{
    if (!Send(staticControl, STM_GETICON))
        return L"none";
    RECT rect{};
    GetWindowRect(staticControl, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    const std::vector<COLORREF> shown = Pixels(memory, width, height);
    std::wstring name = L"other";
    const std::array<std::pair<LPCWSTR, const wchar_t*>, 4> known{{
        {IDI_HAND, L"hand"},
        {IDI_ASTERISK, L"asterisk"},
        {IDI_EXCLAMATION, L"exclamation"},
        {IDI_QUESTION, L"question"},
    }};
    for (const auto& [id, candidate] : known) {
        const RECT all{0, 0, width, height};
        FillRect(memory, &all, GetSysColorBrush(COLOR_3DFACE));
        DrawIconEx(memory, 0, 0, LoadIconW(nullptr, id), 0, 0, 0, nullptr, DI_NORMAL);
        if (Pixels(memory, width, height) == shown)
            name = candidate;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return name;
}

void PrintMessageBox(HWND dialog)
{
    std::wstring text, icon = L"none", buttons;
    for (HWND child : Descendants(dialog)) {
        const std::wstring name = ClassName(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (name == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
            icon = IconName(child);
        } else if (name == L"Static") {
            // The message is the static text with the longest text; the
            // others are empty.
            std::wstring candidate = WindowText(child);
            if (candidate.size() > text.size())
                text = std::move(candidate);
        } else if (name == L"Button" && IsWindowVisible(child)) {
            if (!buttons.empty())
                buttons += L'|';
            buttons += WindowText(child);
        }
    }
    Print({L"msgbox", Handle(dialog), Number(XWindow(dialog)), Caption(dialog), text, icon,
           buttons});
}

void PrintControl(HWND main, HWND control)
{
    const HWND parent = GetAncestor(control, GA_PARENT);
    const RECT inParent = MappedRect(control, parent);
    const RECT inMain = MappedRect(control, main);
    Print({L"control", Number(GetDlgCtrlID(control)), Handle(control), Handle(parent),
           ClassName(control), Number(inParent.left), Number(inParent.top),
           Number(inParent.right - inParent.left), Number(inParent.bottom - inParent.top),
           Number(inMain.left), Number(inMain.top), Number(IsWindowVisible(control) ? 1 : 0),
           WindowText(control)});
    if (IsEdit(control)) {
        DWORD start = 0, end = 0;
        Send(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        Print({L"selection", Handle(control), Number(start), Number(end)});
    } else if (IsCheckBox(control)) {
        Print({L"checked", Handle(control), Number(Send(control, BM_GETCHECK))});
    } else if (ClassName(control) == L"ComboBox") {
        Print({L"current", Handle(control), Number(Send(control, CB_GETCURSEL)),
               Number(Send(control, CB_GETDROPPEDSTATE))});
    }
}

int State(Args args)
{
    if (args.empty())
        Fail(L"state: TITLE missing");
    const HWND main = FindMainWindow(args[0], TimeoutArg(args, 1, kDefaultTimeoutMs));
    Print({L"window", Handle(main), Number(XWindow(main)), Number(ThreadOf(main).process),
           ClassName(main), Caption(main)});
    RECT client{}, outer{};
    GetClientRect(main, &client);
    GetWindowRect(main, &outer);
    Print({L"client", Number(client.right), Number(client.bottom)});
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    Print({L"origin", Number(origin.x), Number(origin.y)});
    Print({L"frame", Number(outer.left), Number(outer.top), Number(outer.right - outer.left),
           Number(outer.bottom - outer.top)});
    for (HWND control : Descendants(main))
        PrintControl(main, control);
    const GUITHREADINFO info = GuiInfo(main);
    Print({L"focus", Handle(info.hwndFocus)});
    Print({L"active", Handle(info.hwndActive)});
    Print({L"caret", Handle(info.hwndCaret), Number(info.rcCaret.left), Number(info.rcCaret.top),
           Number(info.rcCaret.right - info.rcCaret.left),
           Number(info.rcCaret.bottom - info.rcCaret.top)});
    for (HWND list : TopLevelsOf(main, L"ComboLBox")) {
        if (!IsWindowVisible(list))
            continue;
        RECT area{};
        GetClientRect(list, &area);
        POINT corner{0, 0};
        ClientToScreen(list, &corner);
        Print({L"droplist", Handle(list), Number(corner.x), Number(corner.y), Number(area.right),
               Number(area.bottom), Number(Send(list, LB_GETITEMHEIGHT)), Number(Send(list, LB_GETTOPINDEX))});
    }
    for (HWND menu : TopLevelsOf(main, L"#32768"))
        if (IsWindowVisible(menu))
            Print({L"menu", Handle(menu)});
    for (HWND dialog : DialogsOf(main))
        PrintMessageBox(dialog);
    return 0;
}

// Waits until the window is there and takes keys: its thread has a focused
// control and waits for input.
int Wait(Args args)
{
    if (args.empty())
        Fail(L"wait: TITLE missing");
    const int timeoutMs = TimeoutArg(args, 1, kDefaultTimeoutMs);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    const HWND main = FindMainWindow(args[0], timeoutMs);
    const Thread thread = ThreadOf(main);
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                     thread.process)) {
        WaitForInputIdle(process, static_cast<DWORD>(timeoutMs));
        CloseHandle(process);
    }
    while (!GuiInfo(main).hwndFocus) {
        if (GetTickCount64() >= end)
            Fail(L"the window never took the focus");
        Sleep(10);
    }
    Print({L"window", Handle(main), Number(XWindow(main)), Number(thread.process),
           ClassName(main), Caption(main)});
    return 0;
}

// Waits up to MS for a message box of the window's process; prints it, or
// nothing when none came.
int MessageBoxCommand(Args args)
{
    if (args.empty())
        Fail(L"msgbox: TITLE missing");
    const HWND main = FindMainWindow(args[0], kDefaultTimeoutMs);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(TimeoutArg(args, 1, 0));
    for (;;) {
        const std::vector<HWND> dialogs = DialogsOf(main);
        if (!dialogs.empty()) {
            for (HWND dialog : dialogs)
                PrintMessageBox(dialog);
            return 0;
        }
        if (GetTickCount64() >= end)
            return 0;
        Sleep(20);
    }
}

// A hidden tip keeps the text it showed last, so a test tells a shown tip by
// VISIBLE. The delays are plain numbers, which cross the process boundary.
int ToolTips(Args args)
{
    if (args.empty())
        Fail(L"tooltips: TITLE missing");
    const HWND main = FindMainWindow(args[0], kDefaultTimeoutMs);
    for (HWND tip : TopLevelsOf(main, TOOLTIPS_CLASSW))
        Print({L"tooltip", Handle(tip), Number(IsWindowVisible(tip) ? 1 : 0),
               Number(Send(tip, TTM_GETDELAYTIME, TTDT_INITIAL)),
               Number(Send(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP)), WindowText(tip)});
    return 0;
}

// Every visible top-level window: for finding the windows a test opens.
int Windows(Args)
{
    for (HWND window : TopLevelWindows())
        if (IsWindowVisible(window))
            Print({L"window", Handle(window), Number(XWindow(window)),
                   Number(ThreadOf(window).process), ClassName(window), Caption(window)});
    return 0;
}

int Close(Args args)
{
    if (args.empty())
        Fail(L"close: TITLE missing");
    PostMessageW(FindMainWindow(args[0], kDefaultTimeoutMs), WM_CLOSE, 0, 0);
    return 0;
}

constexpr std::array kCommands{
    Command{L"wait", L"TITLE [MS]", Wait},
    Command{L"state", L"TITLE [MS]", State},
    Command{L"msgbox", L"TITLE [MS]", MessageBoxCommand},
    Command{L"tooltips", L"TITLE", ToolTips},
    Command{L"windows", L"", Windows},
    Command{L"close", L"TITLE", Close},
};

}  // namespace

std::span<const Command> WindowCommands()
{
    return kCommands;
}

}  // namespace probe
