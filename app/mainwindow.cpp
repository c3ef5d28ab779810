/*
 * Holds the window handles and client size that the game shares, and creates, places and paces the
 * main window. create_main_window must run before place_main_window, which positions the frame it
 * made. Two tick periods meet here: frameTickMs, set by start_frame_timer, and pacedTickMs, which
 * overrides it while it is not 0. run_frame_timer picks between them at every start.
 */
#include "app/mainwindow.h"

#include <algorithm>

HAB anchorBlock = NULLHANDLE;
HMQ messageQueue = NULLHANDLE;
HWND frameWindow = NULLHANDLE;
HWND clientWindow = NULLHANDLE;
HWND menuWindow = NULLHANDLE;
HWND titleBarWindow = NULLHANDLE;
HWND systemMenuWindow = NULLHANDLE;
HWND minMaxWindow = NULLHANDLE;
ULONG frameTimer = 0;
ULONG frameTickMs = START_TICK_MS;
ULONG pacedTickMs = 0;
USHORT clientWidth = 0;
USHORT clientHeight = 0;

namespace {

constexpr LONG MAX_FRAME_WIDTH = 1024;
constexpr LONG MAX_FRAME_HEIGHT = 768;

// Tells pace_frame_timer whether the timer ticks; frameTimer cannot, since it keeps its old id
// after a stop.
bool frameTimerRunning = false;

// Starting an id that already runs resets that timer, so a new period needs no stop first.
void run_frame_timer()
{
    frameTimer = WinStartTimer(anchorBlock, clientWindow, FRAME_TIMER_ID, pacedTickMs != 0 ? pacedTickMs : frameTickMs);
    frameTimerRunning = true;
}

}  // namespace

HPS prepare_surface(HPS hps)
{
    const SIZEL page = {PAGE_SIZE, PAGE_SIZE};
    GpiSetPS(hps, &page, PU_PELS);
    const RECTL viewport = {0, 0, clientWidth, clientHeight};
    GpiSetPageViewport(hps, &viewport);
    return hps;
}

FramePlacement frame_placement(LONG screenWidth, LONG screenHeight)
{
    return frame_placement_in(RECTL{0, 0, screenWidth, screenHeight});
}

FramePlacement frame_placement_in(const RECTL& workArea)
{
    const LONG width = workArea.xRight - workArea.xLeft;
    const LONG height = workArea.yTop - workArea.yBottom;
    const LONG cx = std::min(width, MAX_FRAME_WIDTH);
    const LONG cy = std::min(height, MAX_FRAME_HEIGHT);
    // A work area of 1920 x 1080 at (0, 0) gives 1024 x 768 at (448, 156); one smaller both ways
    // is filled completely.
    return {workArea.xLeft + (width - cx) / 2, workArea.yBottom + (height - cy) / 2, cx, cy};
}

void create_main_window()
{
    ULONG flags = FCF_STANDARD;
    HWND client = NULLHANDLE;
    frameWindow = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, CLIENT_CLASS, FRAME_TITLE, 0, NULLHANDLE, 1, &client);
    clientWindow = client;
}

void place_main_window()
{
    // Panels and docks are no place for the frame; without any, the work area
    // is the whole screen.
    RECTL workArea{0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
    RECTL free;
    if (WinQueryDesktopWorkArea(HWND_DESKTOP, &free) && free.xRight > free.xLeft && free.yTop > free.yBottom)
        workArea = free;
    const FramePlacement place = frame_placement_in(workArea);
    WinSetWindowPos(frameWindow, HWND_TOP, place.x, place.y, place.cx, place.cy,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
}

void start_frame_timer(ULONG ms)
{
    // Stored even while pacedTickMs wins, so that pace_frame_timer(0) has a period to return to.
    frameTickMs = ms;
    run_frame_timer();
}

void stop_frame_timer()
{
    WinStopTimer(anchorBlock, clientWindow, frameTimer);
    frameTimerRunning = false;
}

void pace_frame_timer(ULONG ms)
{
    pacedTickMs = ms;
    if (frameTimerRunning) run_frame_timer();
}
