#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The result text for a grade text: the exact average sum/count written with
// n decimal places, either rounded half away from zero or cut off, using
// `decimalSeparator` (one character, UTF-8). An empty grade text averages 0.
// The decimals text must be exactly one digit 0..9; it is checked only after
// the whole grade text passed. Throws CoreError with the user's message.
std::string FormatAverage(std::string_view gradeText,
                          std::string_view decimalsText,
                          bool round,
                          std::string_view decimalSeparator);

// The number of decimal places a decimals text stands for, 0..9.
// Throws CoreError "'<text>' ist kein gültiger Integerwert" otherwise.
int ParseDecimals(std::string_view decimalsText);

// numerator/denominator written with `decimals` places (0..9), rounded half
// away from zero or truncated, computed on integers only so that every
// compiler and processor gives the same text. A zero denominator gives 0.
std::string FormatFraction(std::uint64_t numerator,
                           std::uint64_t denominator,
                           int decimals,
                           bool round,
                           std::string_view decimalSeparator);

}  // namespace core
