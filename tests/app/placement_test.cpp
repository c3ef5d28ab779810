// Where the main window goes on screens of different sizes.
#include <gtest/gtest.h>

#include <string>

#include "app/mainwindow.h"

namespace {

// One screen size and the frame expected on it. x and y are the left and bottom edges, because
// screen coordinates here count upwards from the lower left corner.
struct PlacementCase {
    LONG screenWidth, screenHeight;
    LONG x, y, cx, cy;
};

class FramePlacementTest : public testing::TestWithParam<PlacementCase> {};

// EXPECT rather than ASSERT, so one wrong value doesn't hide the other three. Failures are
// reported at these lines, and the parameterised test's name tells which case it was.
void expect_placement(const FramePlacement& place, LONG x, LONG y, LONG cx, LONG cy)
{
    EXPECT_EQ(place.x, x);
    EXPECT_EQ(place.y, y);
    EXPECT_EQ(place.cx, cx);
    EXPECT_EQ(place.cy, cy);
}

TEST_P(FramePlacementTest, CentresAtMost1024By768)
{
    const PlacementCase& c = GetParam();
    expect_placement(frame_placement(c.screenWidth, c.screenHeight), c.x, c.y, c.cx, c.cy);
}

// Each axis is capped and centred separately. 1920 leaves 896 beside 1024, so x is 448. 1100 x 700
// is wider than the cap but lower, so x is 76 / 2 = 38 while the height stays 700 and y is 0. At
// 1025 x 769 the one spare pel halves to 0.
INSTANTIATE_TEST_SUITE_P(Screens, FramePlacementTest,
                         testing::Values(
                             //            screen       x    y    cx    cy
                             PlacementCase{800, 600,    0,   0,   800,  600},
                             PlacementCase{1280, 1024,  128, 128, 1024, 768},
                             PlacementCase{1920, 1080,  448, 156, 1024, 768},
                             PlacementCase{1025, 769,   0,   0,   1024, 768},
                             PlacementCase{1100, 700,   38,  0,   1024, 700}),
                         [](const testing::TestParamInfo<PlacementCase>& info) {
                             // The size serves as the test name, as in 800x600. GoogleTest needs
                             // the names within a suite to be unique, so a size can be listed only
                             // once.
                             return std::to_string(info.param.screenWidth) + "x" +
                                    std::to_string(info.param.screenHeight);
                         });

struct WorkAreaCase {
    const char* name;
    RECTL area;  // left, bottom, right, top
    LONG x, y, cx, cy;
};

class WorkAreaPlacementTest : public testing::TestWithParam<WorkAreaCase> {};

TEST_P(WorkAreaPlacementTest, CentresTheWholeFrameInTheFreePartOfTheScreen)
{
    const WorkAreaCase& c = GetParam();
    expect_placement(frame_placement_in(c.area), c.x, c.y, c.cx, c.cy);
}

// The offset of the free area is added after centring. LeftDock has 1280 - 64 = 1216 free, so x is
// 64 + 192 / 2 = 160. BottomPanel has only 768 - 30 = 738 free in height, so the frame takes all
// of it and sits at y 30.
INSTANTIATE_TEST_SUITE_P(Panels, WorkAreaPlacementTest,
                         testing::Values(
                             //            name              area                    x    y    cx    cy
                             WorkAreaCase{"Laptop",        {0, 0, 1366, 768},       171, 0,   1024, 768},
                             WorkAreaCase{"BottomPanel",   {0, 30, 1366, 768},      171, 30,  1024, 738},
                             WorkAreaCase{"TopPanel",      {0, 0, 1920, 1040},      448, 136, 1024, 768},
                             WorkAreaCase{"LeftDock",      {64, 0, 1280, 1024},     160, 128, 1024, 768},
                             WorkAreaCase{"SmallScreen",   {0, 24, 800, 600},       0,   24,  800,  576}),
                         [](const testing::TestParamInfo<WorkAreaCase>& info) { return info.param.name; });

}  // namespace
