/*
 * Joins a font's names, each passed through CssName, into one CSS value.
 */
#include "report_font.h"

namespace core {

namespace {

std::string CssName(std::string_view name)
{
    if (name.find(' ') == std::string_view::npos)
        return std::string(name);
    std::string quoted;
    // The two extra bytes hold the quotes.
    quoted.reserve(name.size() + 2);
    quoted.append(1, '\'').append(name).append(1, '\'');
    return quoted;
}

}  // namespace

std::string CssFontFamilies(const ReportFont& font)
{
    std::string list = CssName(font.family);
    for (const std::string_view fallback : font.fallbacks)
        list += ", " + CssName(fallback);
    // Unquoted, since CSS takes a quoted sans-serif for a family's name, not the generic.
    return list + ", sans-serif";
}

}  // namespace core
