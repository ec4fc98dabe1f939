#include "average.h"

#include <array>

#include "core_error.h"
#include "grade_sum.h"
#include "messages.h"

namespace core {

int ParseDecimals(std::string_view decimalsText)
{
    if (decimalsText.size() != 1 || decimalsText[0] < '0' || decimalsText[0] > '9')
        throw CoreError(NotAnIntegerMessage(decimalsText));
    return decimalsText[0] - '0';
}

std::string FormatFraction(std::uint64_t numerator,
                           std::uint64_t denominator,
                           int decimals,
                           bool round,
                           std::string_view decimalSeparator)
{
    if (denominator == 0)
        numerator = 0, denominator = 1;

    std::uint64_t whole = numerator / denominator;
    std::uint64_t remainder = numerator % denominator;

    // Long division, one decimal at a time. remainder < denominator, and the
    // denominator is a character count, so remainder * 10 cannot overflow.
    std::array<char, 9> digits{};
    for (int i = 0; i < decimals; ++i) {
        remainder *= 10;
        digits[i] = static_cast<char>('0' + remainder / denominator);
        remainder %= denominator;
    }

    // Half away from zero: the rest of the value is at least one half.
    if (round && remainder >= denominator - remainder) {
        int i = decimals - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i >= 0)
            ++digits[i];
        else
            ++whole;
    }

    std::string text = std::to_string(whole);
    if (decimals > 0) {
        text += decimalSeparator;
        text.append(digits.data(), static_cast<std::size_t>(decimals));
    }
    return text;
}

std::string FormatAverage(std::string_view gradeText,
                          std::string_view decimalsText,
                          bool round,
                          std::string_view decimalSeparator)
{
    const std::int32_t sum = SumGrades(gradeText);
    const int decimals = ParseDecimals(decimalsText);
    return FormatFraction(static_cast<std::uint64_t>(sum), gradeText.size(), decimals, round,
                          decimalSeparator);
}

}  // namespace core
