#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// What the report holds before the first recalculation.
inline constexpr std::string_view kReportStartLine = "Details der Quotientlingsberechnung:";

// The eleven lines of the details report, built from the texts the labels
// show: the six tallies (grades 1..6), the grade total and the result.
std::vector<std::string> BuildDetailsReport(const std::array<std::string, 6>& tallies,
                                            std::string_view total,
                                            std::string_view result);

// The lines joined with `lineBreak` between them (no break after the last).
std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineBreak);

}  // namespace core
