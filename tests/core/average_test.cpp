/*
 * Tests the arithmetic and the error messages behind the grade average. SumGrades adds the digits
 * of a text to a starting sum, FormatFraction writes a sum and a count as a decimal number, and
 * FormatAverage goes from the grade text to the finished text. One table runs its cases through
 * both rounding and cutting, a second one compares messages byte for byte. The remaining tests aim
 * at carries, the 32-bit limit and texts long enough to be read in blocks. Errors arrive as
 * CoreError.
 */
#include "core/average.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/core_error.h"
#include "core/grade_sum.h"

using core::CoreError;
using core::FormatAverage;

namespace {

// n must not be negative, since the cast would turn it into a huge length.
std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// Both expected texts belong to the same fraction: "122" with two decimals is 5/3, so rounded is
// "1,67" and cut is "1,66". A zero counts as a grade: "01" is 1/2, which without decimals rounds
// to "1" and cuts to "0".
struct AverageCase {
    std::string grades;
    std::string decimals;
    std::string rounded;
    std::string cut;
    // GoogleTest finds this by argument-dependent lookup. It prints at most 30 grades, which keeps
    // the case of 200 digits readable.
    friend void PrintTo(const AverageCase& c, std::ostream* os)
    {
        *os << '"' << c.grades.substr(0, 30) << "\" n=" << c.decimals;
    }
};

class FormatAverageTable : public ::testing::TestWithParam<AverageCase> {};

TEST_P(FormatAverageTable, RoundedAndCut)
{
    const AverageCase& c = GetParam();
    EXPECT_EQ(FormatAverage(c.grades, c.decimals, true, ","), c.rounded) << "grades " << c.grades;
    EXPECT_EQ(FormatAverage(c.grades, c.decimals, false, ","), c.cut) << "grades " << c.grades;
}

// The average is the exact fraction sum/count: rounding is half away from
// zero, cutting truncates, both on the exact decimal value.
INSTANTIATE_TEST_SUITE_P(
    Averages, FormatAverageTable,
    ::testing::Values(
        AverageCase{"", "2", "0,00", "0,00"},
        AverageCase{"1", "2", "1,00", "1,00"},
        AverageCase{"12", "0", "2", "1"},
        AverageCase{"12", "1", "1,5", "1,5"},
        AverageCase{"14", "0", "3", "2"},
        AverageCase{"1112", "1", "1,3", "1,2"},
        AverageCase{"11112", "1", "1,2", "1,2"},                      // 6/5
        AverageCase{"11112", "2", "1,20", "1,20"},
        AverageCase{"122", "2", "1,67", "1,66"},
        AverageCase{"22222223", "2", "2,13", "2,12"},                 // 17/8
        AverageCase{Repeat('1', 17) + "222", "1", "1,2", "1,1"},      // 23/20
        AverageCase{Repeat('1', 17) + "222", "2", "1,15", "1,15"},
        AverageCase{Repeat('2', 199) + "1", "2", "2,00", "1,99"},     // 399/200
        AverageCase{"34", "3", "3,500", "3,500"},
        AverageCase{"7", "2", "7,00", "7,00"},
        AverageCase{"01", "0", "1", "0"},
        AverageCase{"6", "9", "6,000000000", "6,000000000"},
        AverageCase{"12", "9", "1,500000000", "1,500000000"},
        AverageCase{"112", "9", "1,333333333", "1,333333333"},
        AverageCase{"122", "9", "1,666666667", "1,666666666"},
        AverageCase{"99999999999999999998", "1", "9,0", "8,9"},       // carry across the separator
        AverageCase{"1111111111111111111112", "9", "1,045454545", "1,045454545"},
        AverageCase{"0", "3", "0,000", "0,000"}));

TEST(FormatFraction, CarriesIntoANewDigit)
{
    // Rounding at the second decimal carries through both nines and the whole part, so the result
    // grows by a digit. Cutting the same fraction leaves "9,99".
    EXPECT_EQ(core::FormatFraction(1999, 200, 2, true, ","), "10,00");   // 9.995
    EXPECT_EQ(core::FormatFraction(1999, 200, 2, false, ","), "9,99");
    EXPECT_EQ(core::FormatFraction(19, 2, 0, true, ","), "10");
    EXPECT_EQ(core::FormatFraction(5, 0, 2, true, ","), "0,00");          // no grades
    // Large counts: remainder arithmetic stays exact.
    EXPECT_EQ(core::FormatFraction(2147483647u, 4000000000u, 9, false, ","), "0,536870911");
    // The fraction is 0.53687091175, so the tenth decimal, 7, rounds the ninth up from 1 to 2. Ten
    // times the first remainder no longer fits into 32 bits, so the long division needs a wider
    // type.
    EXPECT_EQ(core::FormatFraction(2147483647u, 4000000000u, 9, true, ","), "0,536870912");
}

TEST(FormatAverage, UsesTheGivenSeparator)
{
    EXPECT_EQ(FormatAverage("122", "2", true, "."), "1.67");
    EXPECT_EQ(FormatAverage("122", "2", true, ","), "1,67");
    EXPECT_EQ(FormatAverage("122", "2", true, "٫"), "1٫67");  // a separator of two bytes
    EXPECT_EQ(FormatAverage("122", "0", true, "."), "2");     // no separator without decimals
}

struct ErrorCase {
    std::string grades;
    std::string decimals;
    std::string message;
    friend void PrintTo(const ErrorCase& c, std::ostream* os)
    {
        *os << '"' << c.grades << "\" decimals \"" << c.decimals << '"';
    }
};

class FormatAverageErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FormatAverageErrors, ThrowsTheExactMessage)
{
    const ErrorCase& c = GetParam();
    // FAIL leaves the test when no error comes. Just CoreError is caught here; an exception of
    // another type would reach GoogleTest and fail the case as well.
    try {
        const std::string result = FormatAverage(c.grades, c.decimals, true, ",");
        FAIL() << "expected an error, got " << result;
    } catch (const CoreError& e) {
        EXPECT_EQ(e.message(), c.message);
    }
}

// Literals are split after an escape where the next character would otherwise be read as part of
// it, as in "\xff" "6". The length 34 in the null character case counts bytes, with two for the ü;
// without a length the string would end at the null.
INSTANTIATE_TEST_SUITE_P(
    Errors, FormatAverageErrors,
    ::testing::Values(
        ErrorCase{"hier die Zahlen eingeben2", "2", "'h' ist kein gültiger Integerwert"},
        ErrorCase{"1 2", "2", "' ' ist kein gültiger Integerwert"},
        ErrorCase{"12a3b", "2", "'a' ist kein gültiger Integerwert"},
        ErrorCase{"1,5", "2", "',' ist kein gültiger Integerwert"},
        ErrorCase{"-1", "2", "'-' ist kein gültiger Integerwert"},
        // Pasted Unicode is reported as the whole character, never a broken byte.
        ErrorCase{"12é", "2", "'é' ist kein gültiger Integerwert"},
        ErrorCase{"3€4", "2", "'€' ist kein gültiger Integerwert"},
        ErrorCase{"5😀", "2", "'😀' ist kein gültiger Integerwert"},
        ErrorCase{"5\xff" "6", "2", "'\xff' ist kein gültiger Integerwert"},
        ErrorCase{"5\xe2\x82", "2", "'\xe2' ist kein gültiger Integerwert"},
        // A pasted null character is quoted like any other, not cut off there.
        ErrorCase{std::string("1\0" "2", 3), "2", std::string("'\0' ist kein gültiger Integerwert", 34)},
        // The decimals text is checked only after the grade text passed.
        ErrorCase{"12", "", "'' ist kein gültiger Integerwert"},
        ErrorCase{"12", "a", "'a' ist kein gültiger Integerwert"},
        ErrorCase{"12", "10", "'10' ist kein gültiger Integerwert"},
        ErrorCase{"12", "-", "'-' ist kein gültiger Integerwert"},
        ErrorCase{"", "x", "'x' ist kein gültiger Integerwert"},
        ErrorCase{"1x", "", "'x' ist kein gültiger Integerwert"}));

// A block-wise fast path must still report the first bad character, wherever
// it falls relative to the block edges.
TEST(FormatAverage, FindsTheFirstBadCharacterInLongTexts)
{
    // 16383 and 16384 lie on the two sides of a block edge. The 'y' five places later must never
    // be the one reported; for 16383 it falls behind the edge, at 16388.
    for (const std::size_t at : {std::size_t{0}, std::size_t{16383}, std::size_t{16384}, std::size_t{70000}}) {
        std::string grades(100000, '3');
        grades[at] = 'x';
        grades[at + 5] = 'y';
        try {
            FormatAverage(grades, "2", true, ",");
            FAIL() << "no error for a bad character at " << at;
        } catch (const CoreError& e) {
            EXPECT_EQ(e.message(), "'x' ist kein gültiger Integerwert") << at;
        }
    }
    // The sum is 400010 over 100002 grades, a little above 4.00001, so three decimals cut to
    // "4,000".
    EXPECT_EQ(FormatAverage(std::string(100001, '4') + "6", "3", false, ","), "4,000");
}

TEST(SumGrades, OverflowsPastThe32BitRange)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The second argument is the sum reached so far. Starting at kMax - 9, a 9 lands exactly on
    // the limit and is still valid; starting one higher it would pass the limit and must throw.
    EXPECT_EQ(core::SumGrades("9", kMax - 9), kMax);
    EXPECT_EQ(core::SumGrades("", kMax), kMax);
    EXPECT_THROW(core::SumGrades("9", kMax - 8), CoreError);
    try {
        core::SumGrades("1", kMax);
        FAIL();
    } catch (const CoreError& e) {
        EXPECT_EQ(e.message(), "Integerüberlauf");
    }
}

TEST(SumGrades, ReportsWhicheverFailureComesFirst)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // With a start of kMax - 10 the first 9 still fits, giving kMax - 1, and a second 9 overflows.
    const auto messageFor = [&](const std::string& text) {
        try {
            core::SumGrades(text, kMax - 10);
        } catch (const CoreError& e) {
            return e.message();
        }
        // A text that fails to throw yields this value, so the comparison below shows what went
        // wrong.
        return std::string("no error");
    };
    EXPECT_EQ(messageFor("99x"), "Integerüberlauf");                 // overflow before the letter
    EXPECT_EQ(messageFor("9x9"), "'x' ist kein gültiger Integerwert");  // letter before the overflow
    // The zeros leave the sum unchanged, so the overflow happens at the last character, far behind
    // the first block.
    EXPECT_EQ(messageFor(std::string(20000, '0') + "99"), "Integerüberlauf");  // across blocks
}

}  // namespace
