#pragma once
// The probe reads a running Windows program from outside, as UI-automation
// tools do, and prints what it finds as plain lines for the test scripts:
// one record a line, fields separated by tabs, text as UTF-8 with tab,
// newline, carriage return and backslash written as \t \n \r \\.
//
//   probe COMMAND [ARG...]
//
// The commands come in tables, one per source file; probe.cpp lists the
// tables. A new group of commands is a new file with its table and one line
// there.
#include <windows.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

using Args = std::span<const std::wstring>;

struct Command {
    std::wstring_view name;
    std::wstring_view usage;  // the arguments, for the help text
    int (*run)(Args args);    // 0 on success
};

std::span<const Command> WindowCommands();
std::span<const Command> InfoBoxCommands();
std::span<const Command> AccessibilityCommands();

// Output.
void Print(std::initializer_list<std::wstring_view> fields);
[[noreturn]] void Fail(std::wstring_view message);
std::wstring Number(long long value);
std::wstring Handle(HWND window);

// Arguments.
int ToInt(const std::wstring& text);

// Reading other processes' windows.
std::wstring ClassName(HWND window);
std::wstring WindowText(HWND window);  // WM_GETTEXT: works across processes
// A top-level window's caption, which the wineserver keeps: it needs no
// answer from a program that may be starting or ending.
std::wstring Caption(HWND window);
unsigned long XWindow(HWND window);    // 0 when wine made no X window for it
// The visible top-level window with this exact title that is not a dialog
// box (a message box carries the same title), waiting up to timeoutMs.
HWND FindMainWindow(std::wstring_view title, int timeoutMs);
// Every top-level window, and every descendant of `window`, in the
// system's order.
std::vector<HWND> TopLevelWindows();
std::vector<HWND> Descendants(HWND window);
// Sends a message with a time-out, so a hung program cannot hang the probe.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

}  // namespace probe
