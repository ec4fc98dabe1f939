// The two forms of the report on the clipboard: plain text with CR LF, and
// RTF that a word processor reads back as the same lines in Arial 11 pt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/report_clipboard.h"

namespace {

TEST(ReportText, LinesJoinedWithCrLfAndNoBreakAfterTheLast)
{
    EXPECT_EQ(win32::ReportText({"Details der Quotientlingsberechnung:"}), L"Details der Quotientlingsberechnung:");
    EXPECT_EQ(win32::ReportText({"a", "", "b"}), L"a\r\n\r\nb");
    EXPECT_EQ(win32::ReportText({}), L"");
}

TEST(ReportRtf, ArialElevenPointOneParagraphPerLine)
{
    const std::string rtf = win32::ReportRtf({L"Noten: 3", L"Ergebnis: 1,67"});
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("{\\f0\\fswiss\\fcharset0 Arial;}"), std::string::npos);
    EXPECT_NE(rtf.find("\\f0\\fs22 Noten: 3\\par\r\nErgebnis: 1,67}"), std::string::npos);
}

TEST(ReportRtf, CharactersRtfGivesAMeaningAreEscaped)
{
    struct Case {
        std::wstring line;
        std::string written;
    };
    const std::vector<Case> cases{
        {L"a\\b", "a\\\\b"},
        {L"{x}", "\\{x\\}"},
        {L"Grüße", "Gr\\u252?\\u223?e"},
        {L"\u20AC", "\\u8364?"},
        {L"\uFFFD", "\\u-3?"},        // above 32767: a signed 16-bit number
        {L"a  \tb", "a  \\tab b"},  // runs of blanks kept, tab as a control word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.written));
        const std::string rtf = win32::ReportRtf({c.line});
        EXPECT_NE(rtf.find("\\fs22 " + c.written + "}"), std::string::npos) << rtf;
    }
}

}  // namespace
