#include "decimal_separator.h"

#include "utf8.h"

namespace core {

std::string DecimalSeparatorFrom(std::string_view regionalSeparator)
{
    if (regionalSeparator.empty())
        return ".";
    return std::string(Utf8CharacterAt(regionalSeparator, 0));
}

}  // namespace core
