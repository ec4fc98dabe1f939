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
