/*
 * Sets up and tears down the windows that the benchmarks draw on and time. Opening a client
 * registers a window class for its procedure, sizes the frame around the client and drains the
 * queue. All of it runs on one anchor block, created with its message queue on first request, and
 * the game variant also resets the global state before publishing the client in it.
 */
#include "bench/support/bench_window.h"

#include <deque>
#include <string>
#include <utility>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/start_values.h"
#include "objects/trig.h"

namespace {

MRESULT EXPENTRY default_bench_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Each procedure gets a class of its own, registered on first use.
PCSZ class_for(PFNWP proc)
{
    // A deque keeps its elements in place as it grows, so name pointers returned earlier stay
    // valid.
    static std::deque<std::pair<PFNWP, std::string>> classes;  // names stay put
    for (const auto& [known, name] : classes) {
        if (known == proc) return name.c_str();
    }
    // The size is read before the insertion, so the first procedure gets Bench0 and the second
    // Bench1.
    classes.emplace_back(proc, "Bench" + std::to_string(classes.size()));
    WinRegisterClass(bench_anchor_block(), classes.back().second.c_str(), proc, 0, 0);
    return classes.back().second.c_str();
}

}  // namespace

HAB bench_anchor_block()
{
    static HAB hab = 0;
    if (hab == 0) {
        hab = WinInitialize(0);
        // Windows need a message queue on their thread, so it is created along with the anchor
        // block.
        WinCreateMsgQueue(hab, 0);
    }
    return hab;
}

void dispatch_queued()
{
    QMSG qmsg;
    while (WinPeekMsg(bench_anchor_block(), &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
        WinDispatchMsg(bench_anchor_block(), &qmsg);
    }
}

HWND open_bench_client(LONG width, LONG height, PFNWP proc)
{
    PCSZ windowClass = class_for(proc ? proc : default_bench_proc);
    ULONG flags = FCF_TITLEBAR;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, windowClass, "benchmark", 0, NULLHANDLE, 0, &client);
    RECTL rect{0, 0, width, height};
    // TRUE turns the client rectangle into the frame rectangle enclosing it, so the title bar
    // takes nothing from the requested size.
    WinCalcFrameRect(frame, &rect, TRUE);
    WinSetWindowPos(frame, HWND_TOP, 0, 0, rect.xRight - rect.xLeft, rect.yTop - rect.yBottom,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW);
    dispatch_queued();
    return client;
}

HWND open_game_client(LONG width, LONG height)
{
    reset_start_values();
    build_trig_tables();
    const HWND client = open_bench_client(width, height);
    clientWindow = client;
    // USHORT holds 16 bits, so sizes above 65535 would wrap here.
    clientWidth = static_cast<USHORT>(width);
    clientHeight = static_cast<USHORT>(height);
    return client;
}

void clear_bench_client(HWND client, LONG width, LONG height)
{
    HPS hps = WinGetPS(client);
    // The right and top edges are exclusive: 160 x 120 fills pels 0 to 159 and 0 to 119.
    const RECTL all{0, 0, width, height};
    WinFillRect(hps, &all, CLR_BLACK);
    WinReleasePS(hps);
}

void close_bench_client(HWND client)
{
    // Destroying the parent frame takes the client with it.
    WinDestroyWindow(WinQueryWindow(client, QW_PARENT));
    dispatch_queued();
}
