#pragma once

#include <string_view>

namespace core {

// What the clear command writes into the tally, total and result labels once
// the grade text is empty. Label1 is not among them: it keeps the average 0
// in the current format from the recalculation the emptied text caused.
inline constexpr std::string_view kClearedLabelText = "0";

// Emptying the grade text recalculates only when there was text: a text set
// to what it already holds raises no change. The model asks this rule before
// it has a front end empty the text (Windows' edit control would announce
// every WM_SETTEXT as a change), so no front end needs to.
bool ClearRecalculates(std::string_view gradeText);

}  // namespace core
