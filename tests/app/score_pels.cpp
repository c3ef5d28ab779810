/*
 * Reads pels back from the client window's surface and judges them by colour alone. Page heights
 * from 0 to 2000 become device rows, counted upward from the bottom edge. display_pels and
 * display_shows build their masks through the same scan, so two masks from the same bottom row and
 * client size match index by index. Of these helpers only display_shows draws, which leaves its
 * band redrawn.
 */
#include "tests/app/score_pels.h"

#include <algorithm>
#include <vector>

#include "app/mainwindow.h"
#include "app/score_display.h"
#include "pm/gpi/testing.h"

namespace {

constexpr ULONG displayColour = 0x008080;  // dark cyan
// The band of the line: below its glyphs, above the shield's bar.
constexpr LONG lineBandBottom = 1935;

LONG device_row(LONG pageY)
{
    // The division rounds down: in a client 500 pels high, page height 1935 is row 483.
    return pageY * clientHeight / 2000;
}

// Which pels of the rows from `bottom` up have the display's colour.
std::vector<bool> colour_mask(LONG bottom)
{
    std::vector<bool> mask;
    for (LONG y = bottom; y < clientHeight; ++y)
        for (LONG x = 0; x < clientWidth; ++x) mask.push_back(PmQuerySurfacePel(clientWindow, x, y) == displayColour);
    return mask;
}

}  // namespace

ULONG display_pels(LONG pageBottom)
{
    const std::vector<bool> mask = colour_mask(device_row(pageBottom));
    return static_cast<ULONG>(std::count(mask.begin(), mask.end(), true));
}

RECTL colour_box(ULONG colour, LONG pageBottom, LONG pageTop)
{
    // The box starts inside out, so the first matching pel sets all four sides.
    RECTL box{clientWidth, clientHeight, 0, 0};
    for (LONG y = device_row(pageBottom); y < std::min<LONG>(device_row(pageTop), clientHeight); ++y)
        for (LONG x = 0; x < clientWidth; ++x) {
            if (PmQuerySurfacePel(clientWindow, x, y) != colour) continue;
            box.xLeft = std::min(box.xLeft, x);
            box.yBottom = std::min(box.yBottom, y);
            box.xRight = std::max(box.xRight, x + 1);
            box.yTop = std::max(box.yTop, y + 1);
        }
    // Any match makes xRight at least 1, so 0 here means that none was found.
    if (box.xRight == 0) return RECTL{0, 0, 0, 0};
    return box;
}

testing::AssertionResult display_shows(const std::string& line)
{
    const LONG bottom = device_row(lineBandBottom);
    // Taken before the band is painted over below, which destroys what the display had shown.
    const std::vector<bool> shown = colour_mask(bottom);
    const HPS hps = WinGetPS(clientWindow);
    const RECTL band{0, bottom, clientWidth, clientHeight};
    WinFillRect(hps, &band, CLR_BLACK);
    prepare_surface(hps);
    GpiSetColor(hps, SCORE_DISPLAY_COLOR);
    draw_small_text(hps, line, SCORE_LINE_X, SCORE_LINE_Y);
    WinReleasePS(hps);
    const std::vector<bool> wanted = colour_mask(bottom);
    std::size_t missing = 0, extra = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        missing += wanted[i] && !shown[i];
        extra += shown[i] && !wanted[i];
    }
    // Without this check a line that draws nothing would match an empty band and pass.
    if (std::count(wanted.begin(), wanted.end(), true) == 0)
        return testing::AssertionFailure() << "'" << line << "' lights no pel";
    if (missing == 0 && extra == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not '" << line << "': " << missing << " of its pels missing, " << extra
                                       << " others lit";
}
