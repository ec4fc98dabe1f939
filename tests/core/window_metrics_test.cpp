#include "core/window_metrics.h"

#include <gtest/gtest.h>

namespace {

TEST(DetailsToggle, FirstClickShowsTheDetailsAndTheSecondHidesThem)
{
    EXPECT_EQ(core::ClientHeightFor(core::kDetailsButtonStartsFlat), 112);
    const core::DetailsToggle first = core::ToggleDetails(core::kDetailsButtonStartsFlat);
    EXPECT_TRUE(first.detailsButtonFlat);
    EXPECT_EQ(core::ClientHeightFor(first.detailsButtonFlat), 262);
    const core::DetailsToggle second = core::ToggleDetails(first.detailsButtonFlat);
    EXPECT_FALSE(second.detailsButtonFlat);
    EXPECT_EQ(core::ClientHeightFor(second.detailsButtonFlat), 112);
}

struct ScaleCase {
    int length, dpi, scaled;
};

TEST(ScaleToDpi, RoundsLikeMulDiv)
{
    const ScaleCase cases[] = {
        {112, 96, 112},   {262, 96, 262},      // the design resolution keeps lengths
        {112, 144, 168},  {262, 144, 393},     // 150 %
        {262, 120, 328},  {1, 144, 2},         // halves round up ...
        {-1, 144, -2},    {-262, 120, -328},   // ... and away from zero below it
        {5, 120, 6},      {3, 120, 4},         // 6.25 down, 3.75 up
        {0, 144, 0},      {112, 192, 224},
        {100000000, 192, 200000000},           // no overflow in the product
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(core::ScaleToDpi(c.length, c.dpi), c.scaled) << c.length << " at " << c.dpi << " dpi";
}

}  // namespace
