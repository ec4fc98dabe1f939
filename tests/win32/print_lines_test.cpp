// The print job's steps, with a job that records them and fails on cue: the
// margins and paging the page gets, and what the user is told and the
// spooler left with when a step fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core_error.h"
#include "core/messages.h"
#include "win32/report_printer.h"

namespace {

class RecordingJob : public win32::PrintJob {
public:
    explicit RecordingJob(std::string failAt = {}) : failAt_(std::move(failAt)) {}

    bool StartDoc(std::wstring_view name) override
    {
        docName = name;
        return Step("StartDoc");
    }
    bool StartPage() override { return Step("StartPage"); }
    void DrawLine(int x, int y, std::wstring_view text) override
    {
        steps.push_back("DrawLine");
        lines.push_back({x, y, std::wstring(text)});
    }
    bool EndPage() override { return Step("EndPage"); }
    bool EndDoc() override { return Step("EndDoc"); }
    void AbortDoc() override { steps.push_back("AbortDoc"); }

    struct Line {
        int x, y;
        std::wstring text;
    };
    std::vector<std::string> steps;
    std::vector<Line> lines;
    std::wstring docName;

private:
    bool Step(const char* name)
    {
        steps.push_back(name);
        return failAt_ != name;
    }
    std::string failAt_;
};

std::vector<std::wstring> Numbered(int count)
{
    std::vector<std::wstring> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(L"Zeile " + std::to_wstring(i));
    return lines;
}

// 300 dpi, A4: the text area is 2479 - 300 - 225 wide and 3508 - 450 - 300
// = 2758 high, so 55 lines of 50 pixels fit a page.
constexpr win32::PageMetrics kA4At300{300, 300, 2479, 3508, 50};

std::string MessageOf(RecordingJob& job, const win32::PageMetrics& page, const std::vector<std::wstring>& lines)
{
    try {
        win32::PrintLines(job, page, lines);
    } catch (const core::CoreError& error) {
        return error.message();
    }
    return {};
}

TEST(PrintLines, OnePageJobInsideTheMargins)
{
    RecordingJob job;
    EXPECT_EQ(MessageOf(job, kA4At300, Numbered(11)), "");
    EXPECT_EQ(job.docName, L"Quotientling-Details");
    ASSERT_EQ(job.lines.size(), 11u);
    for (std::size_t i = 0; i < job.lines.size(); ++i) {
        EXPECT_EQ(job.lines[i].x, 300);                          // 1 inch
        EXPECT_EQ(job.lines[i].y, 450 + 50 * static_cast<int>(i));  // from 1.5 inches down
        EXPECT_EQ(job.lines[i].text, Numbered(11)[i]);
    }
    EXPECT_EQ(job.steps.front(), "StartDoc");
    EXPECT_EQ(job.steps.back(), "EndDoc");
}

TEST(PrintLines, LongReportGoesOverPagesEachFromTheTopMargin)
{
    RecordingJob job;
    EXPECT_EQ(MessageOf(job, kA4At300, Numbered(120)), "");
    std::vector<std::string> pageSteps;
    for (const std::string& step : job.steps)
        if (step != "DrawLine")
            pageSteps.push_back(step);
    EXPECT_EQ(pageSteps, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "StartPage", "EndPage",
                                                   "StartPage", "EndPage", "EndDoc"}));
    ASSERT_EQ(job.lines.size(), 120u);
    EXPECT_EQ(job.lines[54].y, 450 + 54 * 50);  // last line of page 1
    EXPECT_EQ(job.lines[55].y, 450);            // first of page 2
    EXPECT_EQ(job.lines[110].y, 450);           // first of page 3
    EXPECT_EQ(job.lines[119].text, L"Zeile 120");
}

TEST(PrintLines, EmptyReportStillPrintsOnePage)
{
    RecordingJob job;
    EXPECT_EQ(MessageOf(job, kA4At300, {}), "");
    EXPECT_EQ(job.steps, (std::vector<std::string>{"StartDoc", "StartPage", "DrawLine", "EndPage", "EndDoc"}));
}

TEST(PrintLines, MarginsThatSwallowThePageGiveTheWholePrintableArea)
{
    // 100 × 100 pixels at 300 dpi: the margins alone are wider and higher.
    RecordingJob job;
    EXPECT_EQ(MessageOf(job, {300, 300, 100, 100, 20}, Numbered(7)), "");
    ASSERT_EQ(job.lines.size(), 7u);
    EXPECT_EQ(job.lines[0].x, 0);
    EXPECT_EQ(job.lines[0].y, 0);
    EXPECT_EQ(job.lines[4].y, 80);
    EXPECT_EQ(std::count(job.steps.begin(), job.steps.end(), "StartPage"), 2);
}

TEST(PrintLines, PageTooSmallForOneLineStartsNoJob)
{
    RecordingJob job;
    EXPECT_EQ(MessageOf(job, {300, 300, 100, 10, 20}, Numbered(3)), core::kPageTooSmall);
    EXPECT_TRUE(job.steps.empty());
}

TEST(PrintLines, OverflowingMarginsAreReportedBeforeAnyJob)
{
    RecordingJob job;
    EXPECT_EQ(MessageOf(job, {2'000'000'000, 300, 2479, 3508, 50}, Numbered(3)), core::kIntegerOverflow);
    EXPECT_TRUE(job.steps.empty());
}

// Every failing spooler step ends the job, the started job aborted, and
// nothing after the failing step is tried.
TEST(PrintLines, FailingSpoolerStepEndsTheJob)
{
    struct Case {
        const char* failAt;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases{
        {"StartDoc", {"StartDoc"}},
        {"StartPage", {"StartDoc", "StartPage", "AbortDoc"}},
        {"EndPage", {"StartDoc", "StartPage", "DrawLine", "EndPage", "AbortDoc"}},
        {"EndDoc", {"StartDoc", "StartPage", "DrawLine", "EndPage", "EndDoc", "AbortDoc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt);
        RecordingJob job(c.failAt);
        EXPECT_EQ(MessageOf(job, kA4At300, Numbered(1)), core::kReportNotPrinted);
        EXPECT_EQ(job.steps, c.steps);
    }
}

}  // namespace
