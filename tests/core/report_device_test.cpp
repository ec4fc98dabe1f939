// The report's page loop on a device that records every step and refuses one
// on cue: where each line goes on which page, what the printer is asked for
// and what is left of a job when a step or the layout fails.
#include "core/report_device.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/core_error.h"
#include "core/messages.h"

namespace {

using Steps = std::vector<std::string>;

class RecordingDevice : public core::ReportDevice {
public:
    RecordingDevice(core::PrinterPage page, std::optional<std::int32_t> lineHeight, std::string refuse = {})
        : page_(page), lineHeight_(lineHeight), refuse_(std::move(refuse))
    {
    }

    core::PrinterPage Page() override { return page_; }
    std::optional<std::int32_t> UseFont(const core::ReportFont& font) override
    {
        fonts.push_back(std::string(font.family) + " " + std::to_string(font.points) + (font.bold ? " bold" : ""));
        return lineHeight_;
    }
    bool BeginJob(std::string_view name) override { return Step("BeginJob " + std::string(name)); }
    bool BeginPage() override { return Step("BeginPage"); }
    void DrawLine(std::int32_t left, std::int32_t top, std::string_view text) override
    {
        steps.push_back(std::to_string(left) + "," + std::to_string(top) + " " + std::string(text));
    }
    bool EndPage() override { return Step("EndPage"); }
    bool EndJob() override { return Step("EndJob"); }
    void AbortJob() override { steps.push_back("AbortJob"); }

    Steps steps;
    Steps fonts;

private:
    bool Step(const std::string& step)
    {
        steps.push_back(step);
        return refuse_.empty() || step.rfind(refuse_, 0) != 0;
    }
    core::PrinterPage page_;
    std::optional<std::int32_t> lineHeight_;
    std::string refuse_;
};

std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("Zeile " + std::to_string(i));
    return lines;
}

// The user's message, or "" when the report printed.
std::string Print(RecordingDevice& device, const std::vector<std::string>& lines)
{
    try {
        core::PrintReport(device, lines);
    } catch (const core::CoreError& error) {
        return error.message();
    }
    return {};
}

// A4 at 300 and at 600 dpi: 2479 × 3508 and 4958 × 7016 printable pixels.
constexpr core::PrinterPage kA4At300{300, 300, 2479, 3508};
constexpr core::PrinterPage kA4At600{600, 600, 4958, 7016};
// At 300 dpi the margins take 450 + 300 pixels of the height: 100 are left,
// two lines of 50.
constexpr core::PrinterPage kTwoLinesHigh{300, 300, 2479, 850};

struct PagesCase {
    const char* what;
    core::PrinterPage page;
    std::int32_t lineHeight;
    std::vector<std::string> lines;
    Steps steps;
};

// A failing row shows its name rather than its bytes.
void PrintTo(const PagesCase& c, std::ostream* out) { *out << c.what; }

class ReportPages : public ::testing::TestWithParam<PagesCase> {};

TEST_P(ReportPages, EachLineInItsPlace)
{
    const PagesCase& c = GetParam();
    RecordingDevice device(c.page, c.lineHeight);
    EXPECT_EQ(Print(device, c.lines), "");
    EXPECT_EQ(device.steps, c.steps);
    EXPECT_EQ(device.fonts, Steps{"Arial 11"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReportPages,
    ::testing::Values(
        // 1 inch from the left, 1.5 inches from the top, a line under the other.
        PagesCase{"a4_at_300_dpi", kA4At300, 50, Numbered(3),
                  {"BeginJob Quotientling-Details", "BeginPage", "300,450 Zeile 1", "300,500 Zeile 2",
                   "300,550 Zeile 3", "EndPage", "EndJob"}},
        PagesCase{"a4_at_600_dpi", kA4At600, 100, Numbered(2),
                  {"BeginJob Quotientling-Details", "BeginPage", "600,900 Zeile 1", "600,1000 Zeile 2", "EndPage",
                   "EndJob"}},
        PagesCase{"a_full_page_goes_on_to_a_second_from_the_top_margin_again", kTwoLinesHigh, 50, Numbered(3),
                  {"BeginJob Quotientling-Details", "BeginPage", "300,450 Zeile 1", "300,500 Zeile 2", "EndPage",
                   "BeginPage", "300,450 Zeile 3", "EndPage", "EndJob"}},
        PagesCase{"lines_that_fill_pages_exactly_leave_no_empty_page", kTwoLinesHigh, 50, Numbered(4),
                  {"BeginJob Quotientling-Details", "BeginPage", "300,450 Zeile 1", "300,500 Zeile 2", "EndPage",
                   "BeginPage", "300,450 Zeile 3", "300,500 Zeile 4", "EndPage", "EndJob"}},
        // 100 × 100 pixels at 300 dpi: the margins alone are wider and higher.
        PagesCase{"margins_that_swallow_the_page_give_the_whole_printable_area", {300, 300, 100, 100}, 40,
                  Numbered(3),
                  {"BeginJob Quotientling-Details", "BeginPage", "0,0 Zeile 1", "0,40 Zeile 2", "EndPage",
                   "BeginPage", "0,0 Zeile 3", "EndPage", "EndJob"}},
        PagesCase{"an_empty_report_still_prints_its_page", kA4At300, 50, {},
                  {"BeginJob Quotientling-Details", "BeginPage", "300,450 ", "EndPage", "EndJob"}},
        PagesCase{"the_lines_go_out_as_they_stand", kA4At300, 50, {"  a  b", "", "Grüße"},
                  {"BeginJob Quotientling-Details", "BeginPage", "300,450   a  b", "300,500 ", "300,550 Grüße",
                   "EndPage", "EndJob"}}),
    [](const auto& info) { return std::string(info.param.what); });

// What stops a print before the printer is asked for a job: nothing is
// begun, so nothing can loop over pages that hold no line.
TEST(ReportPages, NoJobWhenThereIsNothingToPrintOn)
{
    const struct {
        const char* what;
        core::PrinterPage page;
        std::optional<std::int32_t> lineHeight;
        std::string_view message;
    } cases[] = {
        {"a page that holds no line", {300, 300, 2479, 790}, 50, core::kPageTooSmall},
        {"a printer that gives no page", {300, 300, 0, 0}, 50, core::kPageTooSmall},
        {"a font without height", kA4At300, 0, core::kPageTooSmall},
        {"a printer without the font", kA4At300, std::nullopt, core::kInvalidPrinter},
        {"margins that overflow", {2'000'000'000, 300, 2479, 3508}, 50, core::kIntegerOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDevice device(c.page, c.lineHeight);
        EXPECT_EQ(Print(device, Numbered(11)), c.message);
        EXPECT_EQ(device.steps, Steps{});
    }
}

// A step the printer refuses ends the job: the begun job aborted, nothing
// after the refused step asked for, the user told.
TEST(ReportPages, ARefusedStepAbortsTheJob)
{
    const struct {
        const char* refuse;
        Steps steps;
    } cases[] = {
        {"BeginJob", {"BeginJob Quotientling-Details"}},
        {"BeginPage", {"BeginJob Quotientling-Details", "BeginPage", "AbortJob"}},
        {"EndPage", {"BeginJob Quotientling-Details", "BeginPage", "300,450 Zeile 1", "EndPage", "AbortJob"}},
        {"EndJob",
         {"BeginJob Quotientling-Details", "BeginPage", "300,450 Zeile 1", "EndPage", "EndJob", "AbortJob"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refuse);
        RecordingDevice device(kA4At300, 50, c.refuse);
        EXPECT_EQ(Print(device, Numbered(1)), core::kReportNotPrinted);
        EXPECT_EQ(device.steps, c.steps);
    }
}

}  // namespace
