#include "report_font.h"

namespace core {

namespace {

std::string CssName(std::string_view name)
{
    if (name.find(' ') == std::string_view::npos)
        return std::string(name);
    return "'" + std::string(name) + "'";
}

}  // namespace

std::string CssFontFamilies(const ReportFont& font)
{
    std::string list = CssName(font.family);
    for (const std::string_view fallback : font.fallbacks)
        list += ", " + CssName(fallback);
    return list + ", sans-serif";
}

}  // namespace core
