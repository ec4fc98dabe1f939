// The report in the clipboard's three forms, written out in full: what a
// text editor, a browser and a word processor paste.
#include "core/report_clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/report_font.h"

namespace {

using core::LineEnds;
using core::ReportForClipboard;

// The style keeps blanks through white-space: pre. Its font names use single quotes because the
// attribute itself stands in double quotes.
const std::string kHtmlStart = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                               "<div style=\"font-family: Arial, 'Liberation Sans', Helvetica, sans-serif; "
                               "font-size: 11pt; white-space: pre\">";
const std::string kHtmlEnd = "</div></body></html>";
// RTF counts font sizes in half points, so \fs22 is 11 points. The blank at the end closes that
// control word and is not part of the text. The group opened here stays open: each expected value
// adds the closing brace after the last line.
const std::string kRtfStart =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\pard\\plain\\f0\\fs22 ";

TEST(ReportForClipboard, TheReportAfter122)
{
    const std::vector<std::string> report = {"Details der Quotientlingsberechnung",
                                             "",
                                             "Note1 : 1",
                                             "Note2 : 2",
                                             "Note3 : 0",
                                             "Note4 : 0",
                                             "Note5 : 0",
                                             "Note6 : 0",
                                             "",
                                             "Gesamtzahl   : 3",
                                             "Quotientling : 1,67"};
    // The line end chosen here shows in the plain text, where it stands between lines and not
    // after the last one. An empty line therefore appears as two line ends in a row.
    const core::ClipboardReport copied = ReportForClipboard(report, LineEnds::CrLf);
    EXPECT_EQ(copied.text,
              "Details der Quotientlingsberechnung\r\n\r\nNote1 : 1\r\nNote2 : 2\r\nNote3 : 0\r\nNote4 : 0\r\n"
              "Note5 : 0\r\nNote6 : 0\r\n\r\nGesamtzahl   : 3\r\nQuotientling : 1,67");
    // Of the three blanks after Gesamtzahl the middle one becomes &nbsp;, so the run keeps its
    // width even where a program ignores the style.
    EXPECT_EQ(copied.html, kHtmlStart +
                               "Details der Quotientlingsberechnung<br><br>Note1 : 1<br>Note2 : 2<br>Note3 : 0<br>"
                               "Note4 : 0<br>Note5 : 0<br>Note6 : 0<br><br>Gesamtzahl &nbsp; : 3<br>"
                               "Quotientling : 1,67" +
                               kHtmlEnd);
    // Each \par is followed by CR LF, which RTF readers skip; the paragraph break comes from \par
    // alone.
    EXPECT_EQ(copied.rtf, kRtfStart +
                              "Details der Quotientlingsberechnung\\par\r\n\\par\r\nNote1 : 1\\par\r\nNote2 : 2\\par\r\n"
                              "Note3 : 0\\par\r\nNote4 : 0\\par\r\nNote5 : 0\\par\r\nNote6 : 0\\par\r\n\\par\r\n"
                              "Gesamtzahl   : 3\\par\r\nQuotientling : 1,67}");

    EXPECT_EQ(ReportForClipboard(report, LineEnds::Lf).text,
              "Details der Quotientlingsberechnung\n\nNote1 : 1\nNote2 : 2\nNote3 : 0\nNote4 : 0\n"
              "Note5 : 0\nNote6 : 0\n\nGesamtzahl   : 3\nQuotientling : 1,67");
}

TEST(ReportForClipboard, TheStartLineAndNoLines)
{
    const core::ClipboardReport start = ReportForClipboard({"Details der Quotientlingsberechnung:"}, LineEnds::CrLf);
    EXPECT_EQ(start, (core::ClipboardReport{"Details der Quotientlingsberechnung:",
                                            kHtmlStart + "Details der Quotientlingsberechnung:" + kHtmlEnd,
                                            kRtfStart + "Details der Quotientlingsberechnung:}"}));
    // With no lines the text is empty, but HTML and RTF are still complete documents with their
    // start and end.
    EXPECT_EQ(ReportForClipboard({}, LineEnds::CrLf), (core::ClipboardReport{"", kHtmlStart + kHtmlEnd, kRtfStart + "}"}));
}

// A line as each form writes it: the characters HTML and RTF give a meaning
// escaped, blanks kept, what lies outside ASCII as UTF-8 or as RTF's escapes.
TEST(ReportForClipboard, EveryCharacterAsEachFormWritesIt)
{
    const struct {
        const char* line;
        const char* html;
        const char* rtf;
    } cases[] = {
        {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c'", "a<b>&\"c'"},
        {"a\\b {x}", "a\\b {x}", "a\\\\b \\{x\\}"},
        {"a b  c   d", "a b &nbsp;c &nbsp; d", "a b  c   d"},
        {"  x", " &nbsp;x", "  x"},
        {"a\tb", "a\tb", "a\\tab b"},
        {"Grüße", "Grüße", "Gr\\u252?\\u223?e"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC", "\\u8364?"},                   // €
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD", "\\u-3?"},                     // above 32767: signed 16 bits
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},  // beyond 16 bits: a surrogate pair
        {"a\xFF" "b", "a\xFF" "b", "a\\u-3?b"},                          // not UTF-8: U+FFFD
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const core::ClipboardReport copied = ReportForClipboard({c.line}, LineEnds::CrLf);
        // Plain text takes the line byte for byte, even when it is not valid UTF-8; HTML passes
        // such a byte on too, and only RTF replaces it.
        EXPECT_EQ(copied.text, c.line);
        EXPECT_EQ(copied.html, kHtmlStart + c.html + kHtmlEnd);
        EXPECT_EQ(copied.rtf, kRtfStart + c.rtf + "}");
    }
}

// kHtmlStart and kRtfStart spell out this family and size as literals of their own, so a change of
// the font has to be carried over to them by hand.
TEST(ReportFont, ArialElevenPointRegularWithItsFallbacks)
{
    EXPECT_EQ(core::kReportFont.family, "Arial");
    EXPECT_EQ(core::kReportFont.points, 11);
    EXPECT_FALSE(core::kReportFont.bold);
    EXPECT_EQ(core::CssFontFamilies(core::kReportFont), "Arial, 'Liberation Sans', Helvetica, sans-serif");
}

}  // namespace
