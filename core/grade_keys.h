#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace core {

// The rule for one character typed into the grade input: Backspace, Tab and
// the grades 1..6 pass unchanged; every other character becomes the null
// character, which tells the input to ignore the keystroke.
char32_t AcceptGradeKey(char32_t key);

// How often each grade 1..6 occurs in a grade text (index 0 is grade 1).
using GradeTallies = std::array<std::uint64_t, 6>;
GradeTallies CountGrades(std::string_view gradeText);

}  // namespace core
