/*
 * Gathers the display texts in a local and moves them into the outcome last, so a failed average
 * leaves an error and no partial set.
 */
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
                          std::string_view decimalSeparator,
                          const std::array<std::string, 6>& tallies)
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

    displays.tallies = tallies;
    // Counts the bytes of the text, \"123\" giving \"3\"; it is not the sum of the tallies.
    displays.total = std::to_string(gradeText.size());
    // Reads the fields filled above, so it has to come after them.
    displays.reportLines = BuildDetailsReport(displays.tallies, displays.total, displays.result);
    outcome.displays = std::move(displays);
    return outcome;
}

}  // namespace core
