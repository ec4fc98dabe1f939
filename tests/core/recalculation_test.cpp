#include "core/recalculation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using core::Recalculate;

namespace {

using Tallies = std::array<std::string, 6>;

TEST(Recalculation, EveryDisplayFromOneGradeText)
{
    const auto outcome = Recalculate("1226", "2", true, ",", {"1", "2", "0", "0", "0", "1"});
    EXPECT_EQ(outcome.roundingHint, "Ergebnis wird gerundet");
    ASSERT_TRUE(outcome.displays.has_value());
    EXPECT_TRUE(outcome.error.empty());
    const core::DisplayTexts& shown = *outcome.displays;
    EXPECT_EQ(shown.result, "2,75");
    EXPECT_EQ(shown.tallies, (Tallies{"1", "2", "0", "0", "0", "1"}));
    EXPECT_EQ(shown.total, "4");
    const std::vector<std::string> report = {
        "Details der Quotientlingsberechnung",
        "",
        "Note1 : 1",
        "Note2 : 2",
        "Note3 : 0",
        "Note4 : 0",
        "Note5 : 0",
        "Note6 : 1",
        "",
        "Gesamtzahl   : 4",
        "Quotientling : 2,75",
    };
    EXPECT_EQ(shown.reportLines, report);
}

struct ResultCase {
    const char* grades;
    const char* decimals;
    bool round;
    const char* separator;
    const char* result;
    const char* hint;
    const char* total;
    friend void PrintTo(const ResultCase& c, std::ostream* os)
    {
        *os << '"' << c.grades << "\" n=" << c.decimals << (c.round ? " rounded" : " cut");
    }
};

class RecalculationResults : public ::testing::TestWithParam<ResultCase> {};

TEST_P(RecalculationResults, ResultHintAndTotal)
{
    const ResultCase& c = GetParam();
    const auto outcome = Recalculate(c.grades, c.decimals, c.round, c.separator);
    EXPECT_EQ(outcome.roundingHint, c.hint);
    ASSERT_TRUE(outcome.displays.has_value()) << outcome.error;
    EXPECT_EQ(outcome.displays->result, c.result);
    EXPECT_EQ(outcome.displays->total, c.total);
    EXPECT_EQ(outcome.displays->reportLines.back(), std::string("Quotientling : ") + c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RecalculationResults,
    ::testing::Values(
        ResultCase{"122", "2", true, ",", "1,67", "Ergebnis wird gerundet", "3"},
        ResultCase{"122", "2", false, ",", "1,66", "Ergebnis wird nicht gerundet", "3"},
        ResultCase{"122", "2", true, ".", "1.67", "Ergebnis wird gerundet", "3"},
        // An empty grade text averages 0 in the current format.
        ResultCase{"", "2", true, ",", "0,00", "Ergebnis wird gerundet", "0"},
        // Zero places can be typed into the decimals box.
        ResultCase{"12", "0", true, ",", "2", "Ergebnis wird gerundet", "2"},
        ResultCase{"12", "0", false, ",", "1", "Ergebnis wird nicht gerundet", "2"},
        // A separator of more than one byte is written whole.
        ResultCase{"12", "1", true, "\u066B", "1\u066B5", "Ergebnis wird gerundet", "2"}));

TEST(Recalculation, TalliesAreTakenAsTheLabelsShowThemWhileTheTotalCountsEveryDigit)
{
    // The tallies count typed grades, not the text: pasted digits 0, 7, 8
    // and 9 pass the average's conversion and count in the total.
    const auto outcome = Recalculate("17900", "2", true, ",", {"3", "0", "0", "0", "0", "0"});
    ASSERT_TRUE(outcome.displays.has_value());
    EXPECT_EQ(outcome.displays->tallies, (Tallies{"3", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(outcome.displays->total, "5");
    EXPECT_EQ(outcome.displays->result, "3,40");
}

struct ErrorCase {
    std::string grades;
    std::string decimals;
    bool round;
    std::string message;
    const char* hint;
    friend void PrintTo(const ErrorCase& c, std::ostream* os)
    {
        *os << "grades \"" << c.grades << "\" decimals \"" << c.decimals << '"';
    }
};

class RecalculationErrors : public ::testing::TestWithParam<ErrorCase> {};

// A failed conversion leaves every display alone and gives the message for
// the error box; the hint of the rounding switch is set all the same.
TEST_P(RecalculationErrors, MessageAndHintOnly)
{
    const ErrorCase& c = GetParam();
    const auto outcome = Recalculate(c.grades, c.decimals, c.round, ",");
    EXPECT_FALSE(outcome.displays.has_value());
    EXPECT_EQ(outcome.error, c.message);
    EXPECT_EQ(outcome.roundingHint, c.hint);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RecalculationErrors,
    ::testing::Values(
        ErrorCase{"2hier", "2", true, "'h' ist kein gültiger Integerwert", "Ergebnis wird gerundet"},
        ErrorCase{"12", "", false, "'' ist kein gültiger Integerwert", "Ergebnis wird nicht gerundet"},
        ErrorCase{"12", "x", true, "'x' ist kein gültiger Integerwert", "Ergebnis wird gerundet"},
        // The grade text is converted first, so its error wins.
        ErrorCase{"1a", "", true, "'a' ist kein gültiger Integerwert", "Ergebnis wird gerundet"},
        // A pasted character of several bytes is quoted whole.
        ErrorCase{"1€", "2", true, "'€' ist kein gültiger Integerwert", "Ergebnis wird gerundet"},
        // The message keeps a quoted null character and what follows it.
        ErrorCase{std::string("1\0", 2), "2", true, std::string("'") + '\0' + "' ist kein gültiger Integerwert",
                  "Ergebnis wird gerundet"}));

}  // namespace
