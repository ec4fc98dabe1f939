#include "core/window_place.h"

#include <gtest/gtest.h>

using core::Area;
using core::Point;

TEST(WindowPlace, CentredOnTheArea)
{
    EXPECT_EQ(core::CentredOrigin(Area{0, 0, 1024, 768}, 359, 112), (Point{332, 328}));
    EXPECT_EQ(core::CentredOrigin(Area{1920, 0, 1280, 1024}, 300, 200), (Point{2410, 412}));
    EXPECT_EQ(core::CentredOrigin(Area{0, 0, 200, 100}, 359, 112), (Point{0, 0}));  // never off the corner
}

TEST(WindowPlace, DialogOneThirdDown)
{
    EXPECT_EQ(core::DialogOrigin(Area{0, 0, 1200, 900}, 400, 300), (Point{400, 300}));
    EXPECT_EQ(core::DialogOrigin(Area{0, 100, 1200, 900}, 400, 300), (Point{400, 400}));
    EXPECT_EQ(core::DialogOrigin(Area{0, 0, 1200, 900}, 400, 800), (Point{400, 100}));  // stays on screen
    EXPECT_EQ(core::DialogOrigin(Area{0, 0, 300, 300}, 400, 800), (Point{0, 0}));
}
