#pragma once

#include <string>
#include <string_view>

namespace win32 {

// Windows speaks UTF-16, the core UTF-8: every text crosses here and nowhere
// else. Broken sequences become U+FFFD rather than vanishing.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace win32
