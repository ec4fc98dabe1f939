#pragma once

#include <array>
#include <string>
#include <string_view>

namespace core {

// The look of the report wherever it goes: on paper, in the browser's print
// and in the formatted copies on the clipboard.
struct ReportFont {
    std::string_view family;
    // Taken in this order where the family is missing: the metric-compatible
    // face first, so the lines keep their width.
    std::array<std::string_view, 2> fallbacks;
    int points = 0;
    bool bold = false;
};

inline constexpr ReportFont kReportFont{"Arial", {"Liberation Sans", "Helvetica"}, 11, false};

// The family and its fallbacks as a CSS font-family list, ending in the
// generic sans-serif; names with blanks in single quotes, so the list can
// stand inside a double-quoted style attribute too.
std::string CssFontFamilies(const ReportFont& font);

}  // namespace core
