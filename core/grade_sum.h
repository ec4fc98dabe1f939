#pragma once

#include <cstdint>
#include <string_view>

namespace core {

// Adds the face value of every character of `gradeText` to `start`, from the
// first character to the last, as checked 32-bit signed arithmetic.
// Throws CoreError "'c' ist kein gültiger Integerwert" for the first character
// that is not a digit 0..9, or "Integerüberlauf" as soon as the running sum
// leaves the 32-bit range, whichever comes first in the text.
// `start` must not be negative; it lets tests reach the overflow without a
// 240-million-character text.
std::int32_t SumGrades(std::string_view gradeText, std::int32_t start = 0);

}  // namespace core
