#include "tests/support/pm_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

namespace {

MRESULT EXPENTRY default_test_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

HAB test_anchor_block()
{
    HAB hab = WinQueryAnchorBlock(HWND_DESKTOP);
    if (hab)
        return hab;
    hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0);
    return hab;
}

void process_test_events()
{
    // Some events only post further ones (a shown window asks to be
    // activated), so a few rounds are run.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

HWND open_test_client(LONG width, LONG height, PFNWP proc)
{
    HAB hab = test_anchor_block();
    if (!proc)
        proc = default_test_proc;
    // One class per procedure, so that several test clients can live side by side.
    char className[48];
    std::snprintf(className, sizeof className, "TestClient%p", reinterpret_cast<void*>(proc));
    WinRegisterClass(hab, className, proc, CS_SIZEREDRAW, 0);

    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_TASKLIST;
    HWND client = 0;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, className, "Test", 0, 0, 0, &client);
    if (!frame)
        return 0;
    RECTL rect{0, 0, width, height};
    WinCalcFrameRect(frame, &rect, TRUE);
    WinSetWindowPos(frame, HWND_TOP, 0, 0, rect.xRight - rect.xLeft, rect.yTop - rect.yBottom,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    process_test_events();
    return client;
}

void close_test_client(HWND client)
{
    HWND frame = WinQueryWindow(client, QW_PARENT);
    WinDestroyWindow(WinIsWindow(0, frame) ? frame : client);
    process_test_events();
}
