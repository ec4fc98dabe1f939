/*
 * Checks the details report, built from label texts that are already formatted, as a list of lines
 * without line ends. JoinLines adds the line break the caller asks for.
 */
#include "core/details_report.h"

#include <gtest/gtest.h>

using core::BuildDetailsReport;

TEST(DetailsReport, ElevenLinesFromTheLabels)
{
    const std::vector<std::string> expected = {
        "Details der Quotientlingsberechnung",
        "",
        "Note1 : 1",
        "Note2 : 2",
        "Note3 : 0",
        "Note4 : 0",
        "Note5 : 0",
        "Note6 : 0",
        "",
        "Gesamtzahl   : 3",
        "Quotientling : 1,67",
    };
    EXPECT_EQ(BuildDetailsReport({"1", "2", "0", "0", "0", "0"}, "3", "1,67"), expected);
}

TEST(DetailsReport, TakesTheLabelTextsAsTheyStand)
{
    // The average "0" doesn't fit these counts, which shows that the report copies its texts and
    // calculates nothing.
    const auto lines = BuildDetailsReport({"10", "0", "0", "0", "0", "123456"}, "123466", "0");
    EXPECT_EQ(lines[2], "Note1 : 10");
    EXPECT_EQ(lines[7], "Note6 : 123456");
    EXPECT_EQ(lines[10], "Quotientling : 0");
    // The colons of the last two lines stand in one column.
    EXPECT_EQ(lines[9].find(':'), lines[10].find(':'));
}

TEST(DetailsReport, StartLineAndJoining)
{
    EXPECT_EQ(core::kReportStartLine, "Details der Quotientlingsberechnung:");
    // The break goes between lines, not after the last one; an empty line shows as two breaks in a
    // row.
    EXPECT_EQ(core::JoinLines({"a", "", "b"}, "\r\n"), "a\r\n\r\nb");
    EXPECT_EQ(core::JoinLines({"a", "b"}, "\n"), "a\nb");
    EXPECT_EQ(core::JoinLines({}, "\n"), "");
}
