#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

// The application title: the program file's name by the core's title rule
// ("QUOTIENTLING.EXE" gives "Quotientling"), whatever the file was renamed to.
std::wstring ApplicationTitle();

// The modal error box: stop icon, OK button, the application title as its
// caption and the message with a full stop appended.
void ShowErrorBox(HWND owner, std::string_view message);

}  // namespace win32
