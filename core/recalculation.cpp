#include "recalculation.h"

#include "average.h"
#include "core_error.h"
#include "details_report.h"
#include "grade_keys.h"
#include "messages.h"

namespace core {

Recalculation Recalculate(std::string_view gradeText,
                          std::string_view decimalsText,
                          bool round,
                          std::string_view decimalSeparator)
{
    Recalculation outcome;
    outcome.roundingHint = RoundingHint(round);

    DisplayTexts displays;
    try {
        displays.result = FormatAverage(gradeText, decimalsText, round, decimalSeparator);
    } catch (const CoreError& error) {
        outcome.error = error.message();
        return outcome;
    }

    // The tallies follow the text as it stands, so a grade text replaced by
    // typing over a selection or by pasting is counted right.
    const GradeTallies tallies = CountGrades(gradeText);
    for (std::size_t grade = 0; grade < tallies.size(); ++grade)
        displays.tallies[grade] = std::to_string(tallies[grade]);
    displays.total = std::to_string(gradeText.size());
    displays.reportLines = BuildDetailsReport(displays.tallies, displays.total, displays.result);
    outcome.displays = std::move(displays);
    return outcome;
}

}  // namespace core
