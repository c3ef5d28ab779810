// What the game draws grows with the field: lines, pels and text are 1 device
// pel wide while the shorter side of the client is below 1200 pels, 2 up to
// 1800, 3 up to 2700 and 4 above, and nothing changes at 1024 x 768.
#include <gtest/gtest.h>

#include <vector>

#include "objects/draw.h"
#include "objects/object.h"
#include "objects/text.h"
#include "pm/gpi/testing.h"
#include "tests/large_screen/field_fixture.h"

namespace {

struct WidthCase {
    LONG width, height;
    LONG pels;  // the width of a line
};

constexpr WidthCase widthCases[] = {
    // client       line width
    {1024,  768,    1},
    {1920, 1080,    1},
    {1600, 1199,    1},
    {1600, 1200,    2},
    {2560, 1440,    2},
    {1900, 1800,    2},
    {2000, 1801,    3},
    {3840, 2160,    3},
    {2700, 2700,    3},
    {2800, 2701,    4},
    {5120, 2880,    4},
};

void clear(HWND client, const WidthCase& c)
{
    const HPS hps = WinGetPS(client);
    const RECTL all{0, 0, c.width, c.height};
    WinFillRect(hps, &all, CLR_BLACK);
    WinReleasePS(hps);
}

// What was lit, and around it.
struct Lit {
    ULONG count;
    LONG across, along;  // width and height of the box around it
};

template <typename Draw>
Lit lit_by(HWND client, const WidthCase& c, Draw draw)
{
    clear(client, c);
    on_field(client, draw);
    RECTL box{};
    const ULONG count = PmQuerySurfaceLit(client, &box);
    return {count, box.xRight - box.xLeft, box.yTop - box.yBottom};
}

TEST(LineWidth, FollowsTheShorterSideOfTheClient)
{
    for (const WidthCase& c : widthCases) {
        const HWND client = open_field(c.width, c.height);
        const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);

        const Lit across = lit_by(client, c, [](HPS hps) {
            GpiSetColor(hps, CLR_WHITE);
            const POINTL from{400, 1000}, to{1600, 1000};
            GpiMove(hps, &from);
            GpiPolyLine(hps, 1, &to);
        });
        EXPECT_EQ(across.along, c.pels) << "a level line at " << at;

        const Lit up = lit_by(client, c, [](HPS hps) {
            GpiSetColor(hps, CLR_GREEN);
            const POINTL from{1000, 400}, to{1000, 1600};
            GpiMove(hps, &from);
            GpiPolyLine(hps, 1, &to);
        });
        EXPECT_EQ(up.across, c.pels) << "an upright line at " << at;

        const Lit pel = lit_by(client, c, [](HPS hps) {
            GpiSetColor(hps, CLR_WHITE);
            const POINTL spark{333, 1777};
            GpiSetPel(hps, &spark);
        });
        EXPECT_EQ(pel.count, ULONG(c.pels * c.pels)) << "a spark at " << at;
        EXPECT_EQ(pel.across, c.pels) << "a spark at " << at;

        // The upright stroke of an "i" of the vector text.
        const Lit glyph = lit_by(client, c, [](HPS hps) {
            for (GameObject* i : line_glyphs(1500, 1500, "i", 0, CLR_YELLOW)) {
                draw_object(hps, i);
                destroy_object(i);
            }
        });
        EXPECT_EQ(glyph.across, c.pels) << "text at " << at;
        close_field(client);
    }
}

}  // namespace
