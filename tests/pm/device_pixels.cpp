// A screen with more device pixels than logical ones: the client's surface,
// its size messages and its lines are in device pels, and the screen shows
// them one to one. The scale factor is read once, when the toolkit starts, so
// each case runs in a process of its own.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "pm/gpi/testing.h"
#include "pm/os2.h"
#include "pm/win/window_table.h"
#include "tests/support/pm_fixture.h"

namespace {

ULONG lastSize = 0;

MRESULT EXPENTRY SizeProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_SIZE)
        lastSize = ULONGFROMMP(mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The areas that paint events of a widget covered, in logical pels.
class PaintSpy : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

int failures = 0;

// At one and a half device pels per logical one this client is 201.33 x 101.33
// logical pels: every size is rounded, and must be rounded alike.
constexpr LONG width = 302;
constexpr LONG height = 152;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "not so: %s\n", what);
        ++failures;
    }
}

// Opens a client, draws a horizontal and a vertical 1-pel line and checks
// every promise; ends the process with the number of broken ones.
[[noreturn]] void run_at_scale(const char* factor)
{
    qputenv("QT_SCALE_FACTOR", factor);
    HWND client = open_test_client(width, height, SizeProc);
    check(client != 0, "the client opens");
    QWidget* widget = window_slot(client)->widget;
    const double ratio = widget->devicePixelRatioF();
    check(ratio == std::atof(factor), "the widget has the scale as its pixel ratio");

    SIZEL surface{};
    PmQuerySurfaceSize(client, &surface);
    RECTL rect{};
    WinQueryWindowRect(client, &rect);
    std::fprintf(stderr, "surface %ldx%ld, WM_SIZE %ux%u, rect %ldx%ld\n", long(surface.cx), long(surface.cy),
                 lastSize & 0xFFFF, lastSize >> 16, long(rect.xRight), long(rect.yTop));
    check(surface.cx == width && surface.cy == height, "the surface is at device pels");
    check(lastSize == MAKEULONG(width, height), "WM_SIZE reports device pels");
    check(rect.xRight == width && rect.yTop == height, "the window rectangle is in device pels");

    // Every position and size is in device pels: what is queried can be set
    // again and changes nothing, and the frame is the client and its parts.
    HWND frame = WinQueryWindow(client, QW_PARENT);
    SWP frameBefore{}, frameAfter{}, clientAfter{};
    WinQueryWindowPos(frame, &frameBefore);
    RECTL around{0, 0, width, height};
    WinCalcFrameRect(frame, &around, TRUE);
    check(around.xRight - around.xLeft == frameBefore.cx && around.yTop - around.yBottom == frameBefore.cy,
          "the frame computed around the client is the frame's size");
    WinSetWindowPos(frame, HWND_TOP, frameBefore.x, frameBefore.y, frameBefore.cx, frameBefore.cy, SWP_MOVE | SWP_SIZE);
    WinQueryWindowPos(frame, &frameAfter);
    check(frameAfter.x == frameBefore.x && frameAfter.y == frameBefore.y && frameAfter.cx == frameBefore.cx &&
              frameAfter.cy == frameBefore.cy,
          "a frame set to its own position and size stays as it was");
    WinQueryWindowRect(client, &rect);
    check(rect.xRight == width && rect.yTop == height, "so does its client");
    SWP clientBefore{};
    WinQueryWindowPos(client, &clientBefore);
    WinSetWindowPos(client, HWND_TOP, clientBefore.x, clientBefore.y, clientBefore.cx, clientBefore.cy,
                    SWP_MOVE | SWP_SIZE);
    WinQueryWindowPos(client, &clientAfter);
    check(clientAfter.x == clientBefore.x && clientAfter.y == clientBefore.y && clientAfter.cx == width &&
              clientAfter.cy == height,
          "a child set to its own position and size stays as it was");
    const QSize screen = widget->screen()->geometry().size();
    check(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) == std::lround(screen.width() * ratio) &&
              WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) == std::lround(screen.height() * ratio),
          "the screen's size is in device pels");

    PaintSpy spy;
    widget->installEventFilter(&spy);
    HPS hps = WinGetPS(client);
    GpiSetColor(hps, CLR_WHITE);
    const POINTL across[] = {{10, 40}, {200, 40}};
    const POINTL up[] = {{60, 5}, {60, 120}};
    GpiMove(hps, &across[0]);
    GpiPolyLine(hps, 1, &across[1]);
    GpiMove(hps, &up[0]);
    GpiPolyLine(hps, 1, &up[1]);
    WinReleasePS(hps);
    process_test_events();
    widget->removeEventFilter(&spy);

    const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    check(shown.width() == width && shown.height() == height, "the screen copy has the surface's pels");
    auto lit = [&](int x, int y) { return (shown.pixel(x, shown.height() - 1 - y) & 0xFFFFFFu) == 0xFFFFFFu; };
    if (shown.width() == width && shown.height() == height) {
        check(lit(100, 40) && !lit(100, 39) && !lit(100, 41), "a horizontal line is one device pel high");
        check(lit(60, 80) && !lit(59, 80) && !lit(61, 80), "a vertical line is one device pel wide");
        check(!lit(100, 80), "nothing else is lit");
    }
    // The grab above paints everything; what the drawing itself asked the
    // screen to repaint must cover every pel it lit.
    int missed = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (PmQuerySurfacePel(client, x, y) == 0xFFFFFFu) {
                const QPointF centre((x + 0.5) / ratio, (height - 1 - y + 0.5) / ratio);
                missed += !spy.painted.contains(QPoint(int(centre.x()), int(centre.y())));
            }
    check(missed == 0, "the repaint asked for covers every pel drawn");
    close_test_client(client);
    WinTerminate(test_anchor_block());
    std::fflush(stderr);
    std::_Exit(failures);
}

// Device pels per logical pel of the screen: twice and one and a half times as many.
class DevicePixelsDeathTest : public testing::TestWithParam<const char*> {};

TEST_P(DevicePixelsDeathTest, LinesAndRepaintsKeepToDevicePixels)
{
    EXPECT_EXIT(run_at_scale(GetParam()), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, DevicePixelsDeathTest, testing::Values("2", "1.5"));

}  // namespace
