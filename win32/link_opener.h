#pragma once

#include <windows.h>

#include <string_view>

#include "system_library.h"

namespace win32 {

// Hands links to the shell's "open", which starts the program the user has
// for them (a browser, a mail program). The shell is loaded when the first
// link is opened, not at start-up.
class LinkOpener {
public:
    // False when nothing could open `link` (UTF-8); `owner` owns whatever
    // window the shell shows meanwhile.
    bool Open(HWND owner, std::string_view link);

private:
    SystemLibrary shell_{L"shell32.dll"};
};

}  // namespace win32
