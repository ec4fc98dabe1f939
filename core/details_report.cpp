#include "details_report.h"

namespace core {

std::vector<std::string> BuildDetailsReport(const std::array<std::string, 6>& tallies,
                                            std::string_view total,
                                            std::string_view result)
{
    std::vector<std::string> lines;
    lines.reserve(11);
    lines.emplace_back("Details der Quotientlingsberechnung");
    lines.emplace_back();
    for (std::size_t grade = 0; grade < tallies.size(); ++grade)
        lines.push_back("Note" + std::to_string(grade + 1) + " : " + tallies[grade]);
    lines.emplace_back();
    // Both prefixes are 15 characters wide so the colons line up.
    lines.push_back("Gesamtzahl   : " + std::string(total));
    lines.push_back("Quotientling : " + std::string(result));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineBreak)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += lineBreak;
        text += lines[i];
    }
    return text;
}

}  // namespace core
