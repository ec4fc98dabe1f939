#pragma once

#include <string>
#include <string_view>

namespace core {

// The title of the application, used as the caption of every error box: the
// program file's name after the last path separator, cut at its first ".",
// with every letter after the first in lower case ("C:\\X\\QUOTIENTLING.EXE"
// gives "Quotientling").
std::string ApplicationTitle(std::string_view programPath);

}  // namespace core
