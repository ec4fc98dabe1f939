// The print job's steps, on a paged device that records them and fails on
// cue: the margins and paging the page gets, and what the user is told and
// the spooler left with when a step fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core_error.h"
#include "core/messages.h"
#include "win32/report_printer.h"

namespace {

class RecordingDevice : public win32::PagedDevice {
public:
    explicit RecordingDevice(std::string failAt = {}) : failAt_(std::move(failAt)) {}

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

std::string MessageOf(RecordingDevice& device, const win32::PageMetrics& page, const std::vector<std::wstring>& lines)
{
    try {
        win32::RenderReport(device, page, lines);
    } catch (const core::CoreError& error) {
        return error.message();
    }
    return {};
}

TEST(RenderReport, OnePageJobInsideTheMargins)
{
    RecordingDevice device;
    EXPECT_EQ(MessageOf(device, kA4At300, Numbered(11)), "");
    EXPECT_EQ(device.docName, L"Quotientling-Details");
    ASSERT_EQ(device.lines.size(), 11u);
    for (std::size_t i = 0; i < device.lines.size(); ++i) {
        EXPECT_EQ(device.lines[i].x, 300);                          // 1 inch
        EXPECT_EQ(device.lines[i].y, 450 + 50 * static_cast<int>(i));  // from 1.5 inches down
        EXPECT_EQ(device.lines[i].text, Numbered(11)[i]);
    }
    EXPECT_EQ(device.steps.front(), "StartDoc");
    EXPECT_EQ(device.steps.back(), "EndDoc");
}

TEST(RenderReport, LongReportGoesOverPagesEachFromTheTopMargin)
{
    RecordingDevice device;
    EXPECT_EQ(MessageOf(device, kA4At300, Numbered(120)), "");
    std::vector<std::string> pageSteps;
    for (const std::string& step : device.steps)
        if (step != "DrawLine")
            pageSteps.push_back(step);
    EXPECT_EQ(pageSteps, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "StartPage", "EndPage",
                                                   "StartPage", "EndPage", "EndDoc"}));
    ASSERT_EQ(device.lines.size(), 120u);
    EXPECT_EQ(device.lines[54].y, 450 + 54 * 50);  // last line of page 1
    EXPECT_EQ(device.lines[55].y, 450);            // first of page 2
    EXPECT_EQ(device.lines[110].y, 450);           // first of page 3
    EXPECT_EQ(device.lines[119].text, L"Zeile 120");
}

TEST(RenderReport, EmptyReportStillPrintsOnePage)
{
    RecordingDevice device;
    EXPECT_EQ(MessageOf(device, kA4At300, {}), "");
    EXPECT_EQ(device.steps, (std::vector<std::string>{"StartDoc", "StartPage", "DrawLine", "EndPage", "EndDoc"}));
}

TEST(RenderReport, MarginsThatSwallowThePageGiveTheWholePrintableArea)
{
    // 100 × 100 pixels at 300 dpi: the margins alone are wider and higher.
    RecordingDevice device;
    EXPECT_EQ(MessageOf(device, {300, 300, 100, 100, 20}, Numbered(7)), "");
    ASSERT_EQ(device.lines.size(), 7u);
    EXPECT_EQ(device.lines[0].x, 0);
    EXPECT_EQ(device.lines[0].y, 0);
    EXPECT_EQ(device.lines[4].y, 80);
    EXPECT_EQ(std::count(device.steps.begin(), device.steps.end(), "StartPage"), 2);
}

TEST(RenderReport, PageTooSmallForOneLineStartsNoJob)
{
    RecordingDevice device;
    EXPECT_EQ(MessageOf(device, {300, 300, 100, 10, 20}, Numbered(3)), core::kPageTooSmall);
    EXPECT_TRUE(device.steps.empty());
}

TEST(RenderReport, OverflowingMarginsAreReportedBeforeAnyJob)
{
    RecordingDevice device;
    EXPECT_EQ(MessageOf(device, {2'000'000'000, 300, 2479, 3508, 50}, Numbered(3)), core::kIntegerOverflow);
    EXPECT_TRUE(device.steps.empty());
}

// Every failing spooler step ends the job, the started job aborted, and
// nothing after the failing step is tried.
TEST(RenderReport, FailingSpoolerStepEndsTheJob)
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
        RecordingDevice device(c.failAt);
        EXPECT_EQ(MessageOf(device, kA4At300, Numbered(1)), core::kReportNotPrinted);
        EXPECT_EQ(device.steps, c.steps);
    }
}

}  // namespace
