#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// What every display of the main window shows after a recalculation that
// succeeded. The texts are what the labels hold, so the report is built from
// exactly the captions a user sees.
struct DisplayTexts {
    std::string result;                    // Label1 and ergebnisLB
    std::array<std::string, 6> tallies;    // einsLB .. sechsLB (grades 1..6)
    std::string total;                     // gesamtLB
    std::vector<std::string> reportLines;  // textRT, one entry per line
    friend bool operator==(const DisplayTexts&, const DisplayTexts&) = default;
};

// The outcome of one recalculation. The hint of the rounding switch is set
// before the average is computed, so it changes even when the computation
// fails; then `displays` is empty, `error` holds the message for the error
// box (without its full stop) and every display keeps what it showed.
struct Recalculation {
    std::string_view roundingHint;
    std::optional<DisplayTexts> displays;
    std::string error;
};

// The six tally labels as the window starts and as a clear leaves them.
inline const std::array<std::string, 6> kStartTallies = {"0", "0", "0", "0", "0", "0"};

// Recalculates every display text from the grade text, the decimals text,
// the rounding switch and the decimal separator (one character, UTF-8).
// The tallies count typed grades, not the text (GradeKeyTyped): they are
// taken as their labels show them, and the report is built from them.
// Never throws CoreError: a window shows `error` in its error box instead.
Recalculation Recalculate(std::string_view gradeText,
                          std::string_view decimalsText,
                          bool round,
                          std::string_view decimalSeparator,
                          const std::array<std::string, 6>& tallies = kStartTallies);

}  // namespace core
