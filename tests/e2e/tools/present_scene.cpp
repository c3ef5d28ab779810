// A fixed scene drawn through the real layer, for comparing what reaches the
// screen with the surface on every presenting path. It opens a 640 x 480
// client in a frame titled "Present Scene", draws 40 frames (or as many as
// its second argument says) of moving lines, pels and boxes on a 31 ms timer
// (each frame erases the last one's lines in black first, as the game does),
// printing "frame N" after each, then writes the surface to the PPM file
// named by its first argument and prints "ready". It ends on a close request.
// With "glow" as third argument the glow is on, and the PPM holds the
// picture shown (the surface with its halo) instead.
// Usage: present_scene <surface.ppm> [frames [glow]]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pm/gpi/glow.h"
#include "pm/gpi/testing.h"
#include "pm/os2.h"

namespace {

constexpr LONG clientWidth = 640;
constexpr LONG clientHeight = 480;
int frames = 40;
constexpr int lines = 24;
constexpr LONG colours[] = {CLR_RED, CLR_GREEN, CLR_BLUE, CLR_YELLOW, CLR_PINK, CLR_CYAN, CLR_WHITE, CLR_PALEGRAY};

const char* dumpPath = nullptr;
bool glow = false;
HAB hab = NULLHANDLE;
int frame = 0;

// Line `i` of frame `f`: both ends move by fixed steps and bounce off the edges.
POINTL end_point(int i, int f, int which)
{
    const LONG speedX = 3 + (i * 7 + which * 5) % 11;
    const LONG speedY = 2 + (i * 5 + which * 3) % 9;
    LONG x = (i * 97 + which * 211 + f * speedX) % (2 * (clientWidth - 1));
    LONG y = (i * 53 + which * 131 + f * speedY) % (2 * (clientHeight - 1));
    if (x >= clientWidth) x = 2 * (clientWidth - 1) - x;
    if (y >= clientHeight) y = 2 * (clientHeight - 1) - y;
    return POINTL{x, y};
}

void draw_lines(HPS hps, int f, bool erase)
{
    for (int i = 0; i < lines; ++i) {
        GpiSetColor(hps, erase ? CLR_BLACK : colours[i % std::size(colours)]);
        const POINTL from = end_point(i, f, 0);
        const POINTL to = end_point(i, f, 1);
        GpiMove(hps, &from);
        GpiPolyLine(hps, 1, &to);
    }
}

void draw_frame(HWND hwnd)
{
    HPS hps = WinGetPS(hwnd);
    if (frame > 0) draw_lines(hps, frame - 1, true);
    draw_lines(hps, frame, false);
    // A box and a few pels that stay: scattered tiles beside the moving ones.
    const RECTL box{20 + frame * 3, 20 + frame * 2, 36 + frame * 3, 30 + frame * 2};
    WinFillRect(hps, &box, colours[frame % std::size(colours)]);
    for (int i = 0; i < 16; ++i) {
        GpiSetColor(hps, colours[(i + frame) % std::size(colours)]);
        const POINTL pel{(frame * 13 + i * 37) % clientWidth, (frame * 29 + i * 17) % clientHeight};
        GpiSetPel(hps, &pel);
    }
    WinReleasePS(hps);
}

// The surface as a binary PPM, top row first.
bool dump_surface(HWND hwnd)
{
    SIZEL size{};
    if (!PmQuerySurfaceSize(hwnd, &size)) return false;
    FILE* out = std::fopen(dumpPath, "wb");
    if (!out) return false;
    std::fprintf(out, "P6\n%ld %ld\n255\n", long(size.cx), long(size.cy));
    std::vector<unsigned char> row(size_t(size.cx) * 3);
    for (LONG y = size.cy - 1; y >= 0; --y) {
        for (LONG x = 0; x < size.cx; ++x) {
            const ULONG rgb = glow ? PmQueryShownPel(hwnd, x, y) : PmQuerySurfacePel(hwnd, x, y);
            row[size_t(x) * 3] = (rgb >> 16) & 0xFF;
            row[size_t(x) * 3 + 1] = (rgb >> 8) & 0xFF;
            row[size_t(x) * 3 + 2] = rgb & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    return std::fclose(out) == 0;
}

MRESULT EXPENTRY SceneWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_TIMER:
        if (frame < frames) {
            draw_frame(hwnd);
            ++frame;
            std::printf("frame %d\n", frame);
            std::fflush(stdout);
        }
        if (frame == frames) {
            ++frame;
            WinStopTimer(hab, hwnd, 1);
            if (!dump_surface(hwnd)) WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
            std::printf("ready\n");
            std::fflush(stdout);
        }
        return MRFROMLONG(0);
    case WM_PAINT: {
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
        WinEndPaint(hps);
        return MRFROMLONG(0);
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4 || (argc >= 3 && std::atoi(argv[2]) <= 0) ||
        (argc == 4 && std::string(argv[3]) != "glow")) {
        std::fprintf(stderr, "usage: present_scene <surface.ppm> [frames [glow]]\n");
        return 2;
    }
    dumpPath = argv[1];
    if (argc >= 3) frames = std::atoi(argv[2]);
    glow = argc == 4;
    hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    PmSetGlow(glow);
    WinRegisterClass(hab, "PresentScene", SceneWndProc, 0, 0);
    ULONG flags = FCF_TITLEBAR;
    HWND client = NULLHANDLE;
    HWND frameWindow =
        WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "PresentScene", "Present Scene", 0, NULLHANDLE, 0, &client);
    RECTL rect{0, 0, clientWidth, clientHeight};
    WinCalcFrameRect(frameWindow, &rect, TRUE);
    WinSetWindowPos(frameWindow, HWND_TOP, 40, 40, rect.xRight - rect.xLeft, rect.yTop - rect.yBottom,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    WinStartTimer(hab, client, 1, 31);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinDestroyWindow(frameWindow);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
