#include "core/page_layout.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/core_error.h"

using core::ComputePageRect;
using core::PageLines;
using core::PageRect;

TEST(PageRect, MarginsFromTheResolution)
{
    struct Case {
        int dpiX, dpiY, width, height;
        PageRect expected;
    };
    const Case cases[] = {
        {600, 600, 4800, 6600, {600, 900, 4800 - 450, 6600 - 600}},
        {300, 300, 2400, 3300, {300, 450, 2400 - 225, 3300 - 300}},
        {1200, 600, 9600, 6600, {1200, 900, 9600 - 900, 6600 - 600}},
        {75, 75, 600, 800, {75, 112, 600 - 56, 800 - 75}},  // divisions truncate
        {600, 600, 100, 100, {600, 900, 100 - 450, 100 - 600}},  // an empty rectangle, no error
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputePageRect(c.dpiX, c.dpiY, c.width, c.height), c.expected) << c.dpiX;
}

TEST(PageRect, OverflowIsAnError)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_THROW(ComputePageRect(600, kMax / 2, 1000, 1000), core::CoreError);  // Y * 3
    EXPECT_THROW(ComputePageRect(kMax / 2, 600, 1000, 1000), core::CoreError);  // X * 3
    EXPECT_THROW(ComputePageRect(600, 1, 1000, kMin), core::CoreError);         // height - Y
    EXPECT_THROW(ComputePageRect(-kMax / 3, 600, kMax, 1000), core::CoreError); // width - 3X/4
}

TEST(PaginateLines, FillsPagesAndNeverLoopsOnATinyPage)
{
    using Pages = std::vector<PageLines>;
    EXPECT_EQ(core::PaginateLines(11, 50, 1000), (Pages{{0, 11}}));
    EXPECT_EQ(core::PaginateLines(11, 50, 200), (Pages{{0, 4}, {4, 4}, {8, 3}}));
    EXPECT_EQ(core::PaginateLines(8, 50, 200), (Pages{{0, 4}, {4, 4}}));
    EXPECT_EQ(core::PaginateLines(1, 50, 50), (Pages{{0, 1}}));
    EXPECT_EQ(core::PaginateLines(11, 50, 49), Pages{});  // not even one line fits
    EXPECT_EQ(core::PaginateLines(11, 50, -10), Pages{});
    EXPECT_EQ(core::PaginateLines(11, 0, 100), Pages{});
    EXPECT_EQ(core::PaginateLines(0, 50, 1000), Pages{});
}

TEST(PrintedReport, JobName)
{
    EXPECT_EQ(core::kPrintJobName, "Quotientling-Details");
}

TEST(InchesToPixels, MultipliesCheckedThenTruncates)
{
    EXPECT_EQ(core::InchesToPixels({3, 2}, 75), 112);
    EXPECT_EQ(core::InchesToPixels({3, 4}, 75), 56);
    EXPECT_EQ(core::InchesToPixels({3, 4}, -75), -56);  // toward zero
    EXPECT_EQ(core::InchesToPixels({1, 1}, 600), 600);
    EXPECT_THROW(core::InchesToPixels({3, 2}, std::numeric_limits<int>::max() / 2), core::CoreError);
}

TEST(LayOutReport, MarginsOrTheWholePrintableArea)
{
    using Pages = std::vector<PageLines>;
    const struct {
        const char* what;
        core::PrinterPage page;
        std::size_t lines;
        int lineHeight;
        core::ReportLayout expected;
    } cases[] = {
        {"A4 at 600 dpi", {600, 600, 4800, 6600}, 11, 100, {{600, 900, 4350, 6000}, Pages{{0, 11}}}},
        {"pages follow one another", {600, 600, 4800, 6600}, 120, 100,
         {{600, 900, 4350, 6000}, Pages{{0, 51}, {51, 51}, {102, 18}}}},
        // Margins that leave nothing over give the whole printable area.
        {"margins wider than the page", {600, 600, 1000, 1000}, 11, 100,
         {{0, 0, 1000, 1000}, Pages{{0, 10}, {10, 1}}}},
        {"margins taller than the page", {600, 600, 4800, 1400}, 3, 100, {{0, 0, 4800, 1400}, Pages{{0, 3}}}},
        // An empty report still prints its page.
        {"no lines", {300, 300, 2400, 3300}, 0, 50, {{300, 450, 2175, 3000}, Pages{{0, 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(core::LayOutReport(c.page, c.lines, c.lineHeight), c.expected);
    }
}

TEST(LayOutReport, APageWithoutRoomForALineIsAnError)
{
    const char* const kTooSmall = "Die Seite ist zu klein für eine Zeile, die Details wurden nicht gedruckt";
    const struct {
        const char* what;
        core::PrinterPage page;
        int lineHeight;
        const char* message;
    } cases[] = {
        {"a line taller than the page", {600, 600, 1000, 90}, 100, kTooSmall},
        {"a printer that gives no page", {600, 600, 0, 0}, 100, kTooSmall},
        {"a font without height", {600, 600, 4800, 6600}, 0, kTooSmall},
        // The margins are computed first; their overflow is the error then.
        {"margins that overflow", {600, std::numeric_limits<int>::max() / 2, 4800, 6600}, 100, "Integerüberlauf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            core::LayOutReport(c.page, 11, c.lineHeight);
            ADD_FAILURE() << "no error";
        } catch (const core::CoreError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}
