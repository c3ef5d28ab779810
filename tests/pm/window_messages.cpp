// Message order of the window layer: creation, size, sent before posted,
// timers, paint, close and quit, stale handles, focus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "pm/os2.h"
#include "pm/win/testing.h"
#include "pm/win/window_table.h"
#include "tests/pm/standard_frame.h"
#include "tests/support/pm_fixture.h"

namespace {

// Filters the record of seen messages down to the numbers asked for. The outer loop walks the
// record, so the result keeps the order of arrival and repeats, whatever the order of the list:
// asking for {WM_CREATE, WM_SIZE} after a create and two sizes gives three entries.
std::vector<ULONG> message_numbers(std::initializer_list<ULONG> interesting)
{
    std::vector<ULONG> result;
    for (const SeenMessage& s : seen_messages())
        for (ULONG m : interesting)
            if (s.msg == m)
                result.push_back(s.msg);
    return result;
}

// The result points into the vector behind seen_messages(), so it dangles once that is cleared or
// grows. Use it before letting further messages run, and test it for null, which means no such
// message was recorded.
const SeenMessage* last_of(ULONG msg)
{
    const SeenMessage* last = nullptr;
    for (const SeenMessage& s : seen_messages())
        if (s.msg == msg)
            last = &s;
    return last;
}

// Takes the next message as the program's loop would, without dispatching it.
QMSG next_message()
{
    QMSG qmsg{};
    // The return value is dropped, so a WM_QUIT comes back like any other message. WinGetMsg waits
    // on an empty queue; call this when something is known to be waiting.
    WinGetMsg(test_anchor_block(), &qmsg, 0, 0, 0);
    return qmsg;
}

// Lets the toolkit run for a while, so that timers can expire many times.
void run_toolkit_for(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Each call handles what is pending for at most 5 ms and does not wait for more, so the clock
    // ends the loop even when no events arrive.
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Gives each test an open 320 by 200 client whose procedure records its messages, with nothing
// queued and nothing invalid. The messages of the creation itself stay in the record, so a test
// that counts or searches messages clears it first.
class WindowMessages : public testing::Test {
protected:
    void SetUp() override
    {
        // The record is one static vector shared by the tests. It is cleared before the window
        // opens, not after, so that WM_CREATE and the first WM_SIZE can still be examined.
        seen_messages().clear();
        client = open_test_client(320, 200, RecordingClientProc);
        ASSERT_NE(client, 0u);
        // Draining stops at a WM_PAINT, which stays on offer while the client has an invalid area.
        // Emptying that area afterwards is what leaves the queue truly empty; otherwise a leftover
        // paint would turn up in tests that expect none.
        drain_queue();
        validate();
    }
    void TearDown() override
    {
        // The handle is zero when SetUp failed to open the client or when a test closed it itself
        // and cleared the field.
        if (client)
            close_test_client(client);
    }
    // Empties the invalid region directly in the window's slot, without painting and without a
    // message reaching the client's procedure.
    void validate() { window_slot(client)->invalid = QRegion(); }

    HWND client = 0;
};

TEST_F(WindowMessages, CreateComesDuringCreationThenSizeWithTheClientSize)
{
    std::vector<ULONG> order = message_numbers({WM_CREATE, WM_SIZE});
    // WM_SIZE may come more than once during opening, so the test demands at least two entries,
    // while WM_CREATE is counted to be exactly one.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], static_cast<ULONG>(WM_CREATE));
    EXPECT_EQ(order[1], static_cast<ULONG>(WM_SIZE));
    EXPECT_EQ(std::count(order.begin(), order.end(), static_cast<ULONG>(WM_CREATE)), 1);
    EXPECT_EQ(last_of(WM_SIZE)->mp2, MAKEULONG(320, 200));
}

TEST_F(WindowMessages, ResizingTheFrameSendsSizeAndInvalidatesTheClient)
{
    seen_messages().clear();
    HWND frame = WinQueryWindow(client, QW_PARENT);
    SWP before;
    WinQueryWindowPos(frame, &before);
    // With SWP_SIZE alone the position arguments are ignored. The borders keep their thickness, so
    // the client grows as much as the frame: 320 + 30 = 350 wide and 200 + 10 = 210 high.
    WinSetWindowPos(frame, HWND_TOP, 0, 0, before.cx + 30, before.cy + 10, SWP_SIZE);
    ASSERT_NE(last_of(WM_SIZE), nullptr);
    // The first parameter of WM_SIZE carries the old size and the second the new one, each with
    // the width in the low half and the height in the high half.
    EXPECT_EQ(last_of(WM_SIZE)->mp1, MAKEULONG(320, 200));
    EXPECT_EQ(last_of(WM_SIZE)->mp2, MAKEULONG(350, 210));
    // CS_SIZEREDRAW: the whole client is to be painted again.
    EXPECT_EQ(window_slot(client)->invalid, QRegion(0, 0, 350, 210));
    EXPECT_EQ(next_message().msg, static_cast<ULONG>(WM_PAINT));
}

TEST_F(WindowMessages, ASentMessageIsHandledBeforeEarlierPostedOnes)
{
    seen_messages().clear();
    WinPostMsg(client, WM_USER + 1, MPVOID, MPVOID);
    WinSendMsg(client, WM_USER + 2, MPVOID, MPVOID);
    // The sent message has run inside WinSendMsg, while the posted one still waits in the queue.
    // It reaches the procedure when the test dispatches it below.
    ASSERT_EQ(seen_messages().size(), 1u);
    EXPECT_EQ(seen_messages()[0].msg, static_cast<ULONG>(WM_USER + 2));
    QMSG qmsg = next_message();
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_USER + 1));
    WinDispatchMsg(test_anchor_block(), &qmsg);
    ASSERT_EQ(seen_messages().size(), 2u);
    EXPECT_EQ(seen_messages()[1].msg, static_cast<ULONG>(WM_USER + 1));
}

TEST_F(WindowMessages, PostedMessagesKeepTheirOrderAndParameters)
{
    // Each message carries its own index twice, so a swap or a mixed-up parameter shows. For i = 2
    // the second parameter is 2 in the low half and 7 in the high half.
    for (ULONG i = 0; i < 3; ++i)
        WinPostMsg(client, WM_USER + 10 + i, MPFROMLONG(i), MPFROM2SHORT(i, 7));
    for (ULONG i = 0; i < 3; ++i) {
        QMSG qmsg = next_message();
        EXPECT_EQ(qmsg.hwnd, client);
        EXPECT_EQ(qmsg.msg, WM_USER + 10 + i);
        EXPECT_EQ(ULONGFROMMP(qmsg.mp1), i);
        EXPECT_EQ(ULONGFROMMP(qmsg.mp2), MAKEULONG(i, 7));
    }
}

TEST_F(WindowMessages, StartingARunningTimerChangesItsPeriodAndStoppingDropsItsTick)
{
    HAB hab = test_anchor_block();
    WinStartTimer(hab, client, 1, 31);
    EXPECT_EQ(PmQueryTimerPeriod(client, 1), 31u);
    WinStartTimer(hab, client, 1, 30);
    EXPECT_EQ(PmQueryTimerPeriod(client, 1), 30u);
    // A period of 1 ms over 20 ms of running the toolkit leaves a tick waiting, so the empty queue
    // after the stop shows that stopping removed it, not that none had come.
    WinStartTimer(hab, client, 1, 1);
    run_toolkit_for(20);
    EXPECT_TRUE(WinStopTimer(hab, client, 1));
    EXPECT_EQ(PmQueryTimerPeriod(client, 1), 0u);
    EXPECT_TRUE(drain_queue().empty());
    // The timer is already gone, so a second stop reports failure.
    EXPECT_FALSE(WinStopTimer(hab, client, 1));
}

// Runs the toolkit until a tick of `hwnd`'s timer waits; false after five seconds.
bool wait_for_tick(HWND hwnd)
{
    QElapsedTimer clock;
    clock.start();
    QMSG qmsg;
    // PM_NOREMOVE leaves the tick in the queue, so the caller can still take it and its place
    // among the waiting ticks is kept. The filter on window and message keeps other traffic from
    // ending the wait.
    while (!WinPeekMsg(test_anchor_block(), &qmsg, hwnd, WM_TIMER, WM_TIMER, PM_NOREMOVE)) {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Of two timers, the tick that began to wait first comes first, however often
// its timer expires again while it waits.
TEST_F(WindowMessages, TheTickWaitingLongestComesFirst)
{
    HAB hab = test_anchor_block();
    HWND other = open_test_client(40, 30, RecordingClientProc);
    // The second timer is started after the first one's tick is known to wait, which fixes the
    // order of the two ticks without relying on how fast the timers run.
    WinStartTimer(hab, client, 1, 1);
    ASSERT_TRUE(wait_for_tick(client));
    WinStartTimer(hab, other, 2, 1);
    ASSERT_TRUE(wait_for_tick(other));
    WinStartTimer(hab, other, 2, 60000);  // its tick waits on; it expires no more
    run_toolkit_for(10);                  // while the first one expires again and again
    QMSG first{}, second{};
    WinGetMsg(hab, &first, 0, WM_TIMER, WM_TIMER);
    // The first timer is still running and may have expired again since its tick was taken, but
    // such a new tick began to wait later than the other window's, which must therefore come now.
    WinGetMsg(hab, &second, 0, WM_TIMER, WM_TIMER);
    WinStopTimer(hab, client, 1);
    WinStopTimer(hab, other, 2);
    close_test_client(other);
    EXPECT_EQ(first.hwnd, client);
    EXPECT_EQ(ULONGFROMMP(first.mp1), 1u);
    EXPECT_EQ(second.hwnd, other);
    EXPECT_EQ(ULONGFROMMP(second.mp1), 2u);
}

TEST_F(WindowMessages, PaintComesOnlyWhenNothingElseIsQueued)
{
    RECTL area{10, 10, 20, 20};
    // The area is made invalid before the two messages are posted, so an order by time alone would
    // put the paint first.
    WinInvalidateRect(client, &area, FALSE);
    WinPostMsg(client, WM_USER + 1, MPVOID, MPVOID);
    WinPostMsg(client, WM_USER + 2, MPVOID, MPVOID);
    EXPECT_EQ(next_message().msg, static_cast<ULONG>(WM_USER + 1));
    EXPECT_EQ(next_message().msg, static_cast<ULONG>(WM_USER + 2));
    QMSG paint = next_message();
    EXPECT_EQ(paint.msg, static_cast<ULONG>(WM_PAINT));
    EXPECT_EQ(paint.hwnd, client);
    // y up in the call, top-left origin in the invalid region.
    EXPECT_EQ(window_slot(client)->invalid, QRegion(10, 180, 10, 10));
}

// Handles WM_PAINT without painting and without the default procedure.
MRESULT EXPENTRY NeverPaintingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // Returning here skips WinBeginPaint, so the procedure itself does nothing to make the area
    // valid.
    if (msg == WM_PAINT)
        return 0;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST(PaintMessages, APaintThatNeverBeginsPaintingIsNotOfferedAgain)
{
    HWND client = open_test_client(40, 30, NeverPaintingProc);
    ASSERT_NE(client, 0u);
    HAB hab = test_anchor_block();
    drain_queue();
    WinInvalidateRect(client, nullptr, FALSE);
    QMSG paint;
    // The peek asks for this client's paint alone. After the dispatch the same question must find
    // nothing, or a program's loop would spin on a paint it never handles.
    ASSERT_TRUE(WinPeekMsg(hab, &paint, client, WM_PAINT, WM_PAINT, PM_REMOVE));
    WinDispatchMsg(hab, &paint);
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, client, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    close_test_client(client);
}

TEST_F(WindowMessages, InvalidAreasOutsideTheClientAreClipped)
{
    RECTL beyond{300, -50, 1000, 5};
    WinInvalidateRect(client, &beyond, FALSE);
    // Of x 300 to 1000 the part up to 320 remains, 20 wide. Of y -50 to 5 the part from 0 remains,
    // 5 high, and its top row is 200 - 5 = 195.
    EXPECT_EQ(window_slot(client)->invalid, QRegion(300, 195, 20, 5));
    validate();
    RECTL outside{400, 400, 500, 500};
    WinInvalidateRect(client, &outside, FALSE);
    EXPECT_TRUE(window_slot(client)->invalid.isEmpty());
}

TEST_F(WindowMessages, CloseBecomesQuitWhichEndsTheLoop)
{
    HAB hab = test_anchor_block();
    WinPostMsg(client, WM_CLOSE, MPVOID, MPVOID);
    // Posted before the close is dispatched, so it stands ahead of the WM_QUIT that the default
    // procedure's handling of WM_CLOSE brings about, and must still be delivered.
    WinPostMsg(client, WM_USER + 1, MPVOID, MPVOID);
    QMSG qmsg;
    std::vector<ULONG> dispatched;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) {
        dispatched.push_back(qmsg.msg);
        WinDispatchMsg(hab, &qmsg);
    }
    // WinGetMsg returns FALSE for WM_QUIT but still fills in the message, so it can be checked
    // after the loop.
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_QUIT));
    EXPECT_EQ(dispatched, (std::vector<ULONG>{WM_CLOSE, WM_USER + 1}));
}

TEST_F(WindowMessages, ClosingTheFrameFromOutsideAsksTheClient)
{
    HWND frame = WinQueryWindow(client, QW_PARENT);
    QWidget* frameWidget = window_slot(frame)->widget;
    seen_messages().clear();
    // Closing the widget is a request: the client has seen WM_CLOSE by the time the call returns,
    // yet both windows must remain, and the queue must yield the quit that leaves the decision to
    // the program's loop.
    frameWidget->close();
    ASSERT_NE(last_of(WM_CLOSE), nullptr);
    EXPECT_TRUE(frameWidget->isVisible());
    EXPECT_TRUE(WinIsWindow(test_anchor_block(), client));
    QMSG qmsg;
    EXPECT_FALSE(WinGetMsg(test_anchor_block(), &qmsg, 0, 0, 0));
}

TEST_F(WindowMessages, AStaleHandleIsRefused)
{
    HAB hab = test_anchor_block();
    HWND old = client;
    // A queued message and an open presentation space are left behind on purpose, to check that
    // both end with the window.
    WinPostMsg(old, WM_USER + 1, MPVOID, MPVOID);
    HPS open = WinGetPS(old);
    ASSERT_NE(open, NULLHANDLE);
    close_test_client(old);
    // Its presentation space went with it.
    EXPECT_FALSE(GpiSetColor(open, CLR_RED));
    EXPECT_FALSE(WinReleasePS(open));
    // Keeps TearDown from closing the window a second time should the test stop before a new
    // client is opened.
    client = 0;
    seen_messages().clear();
    EXPECT_FALSE(WinIsWindow(hab, old));
    EXPECT_EQ(window_slot(old), nullptr);
    EXPECT_FALSE(WinPostMsg(old, WM_USER, MPVOID, MPVOID));
    EXPECT_EQ(WinSendMsg(old, WM_USER, MPVOID, MPVOID), nullptr);
    EXPECT_EQ(WinQueryWindow(old, QW_PARENT), 0u);
    EXPECT_FALSE(WinInvalidateRect(old, nullptr, FALSE));
    EXPECT_EQ(WinStartTimer(hab, old, 1, 10), 0u);
    EXPECT_TRUE(drain_queue().empty());  // its queued message went with it
    EXPECT_TRUE(seen_messages().empty());
    // The slot is used again under a new handle.
    client = open_test_client(100, 100, RecordingClientProc);
    EXPECT_NE(client, old);
    EXPECT_FALSE(WinIsWindow(hab, old));
    EXPECT_EQ(WinSendMsg(old, WM_USER, MPVOID, MPVOID), nullptr);
}

TEST_F(WindowMessages, NonsenseHandlesAreRefused)
{
    // None of these values names a slot in the table, the desktop and object handles included, so
    // the lookup gives null and a sent message gives a null result.
    for (HWND bogus : {HWND(0), HWND_DESKTOP, HWND_OBJECT, HWND(0xFFFFFFFFu), HWND(0x00010010u + 0x4000u)}) {
        EXPECT_EQ(window_slot(bogus), nullptr) << bogus;
        EXPECT_EQ(WinSendMsg(bogus, WM_USER, MPVOID, MPVOID), nullptr) << bogus;
    }
}

TEST_F(WindowMessages, AWindowAndAPresentationSpaceNeverPassForEachOther)
{
    // Many presentation spaces, so that every slot and many generations are tried.
    for (int round = 0; round < 300; ++round) {
        // Fifteen spaces are held at once so that they differ from one another, then released so
        // that the next round can have them again. Over 300 rounds this tries 4500 handles.
        HPS spaces[15] = {};
        for (HPS& hps : spaces) {
            hps = WinGetPS(client);
            ASSERT_NE(hps, NULLHANDLE);
            EXPECT_FALSE(WinIsWindow(test_anchor_block(), hps)) << hps;
            EXPECT_EQ(WinGetPS(hps), NULLHANDLE) << hps;
        }
        // The same check the other way round: the handles of the client and its frame are offered
        // where a presentation space is expected.
        for (HWND hwnd : {client, WinQueryWindow(client, QW_PARENT)}) {
            EXPECT_FALSE(GpiSetColor(hwnd, CLR_RED)) << hwnd;
            EXPECT_FALSE(WinReleasePS(hwnd)) << hwnd;
        }
        for (HPS hps : spaces)
            WinReleasePS(hps);
    }
}

// Stands outside the fixture because the layer's end takes the client with it. A timer, a queued
// message and a presentation space are all live at that moment, so the refusals below cover more
// than an idle window.
TEST(LayerEnd, EveryHandleIsRefusedAfterTheLayerEnds)
{
    seen_messages().clear();
    HWND client = open_test_client(50, 40, RecordingClientProc);
    ASSERT_NE(client, 0u);
    HWND frame = WinQueryWindow(client, QW_PARENT);
    HAB hab = test_anchor_block();
    HPS hps = WinGetPS(client);
    WinStartTimer(hab, client, 1, 5);
    WinPostMsg(client, WM_USER, MPVOID, MPVOID);

    ASSERT_TRUE(WinTerminate(hab));
    EXPECT_EQ(WinQueryAnchorBlock(HWND_DESKTOP), NULLHANDLE);
    EXPECT_FALSE(WinIsWindow(hab, client));
    EXPECT_FALSE(WinIsWindow(hab, frame));
    EXPECT_EQ(window_slot(client), nullptr);
    EXPECT_FALSE(GpiSetColor(hps, CLR_RED));
    EXPECT_FALSE(WinReleasePS(hps));
    EXPECT_EQ(WinGetPS(client), NULLHANDLE);
    EXPECT_EQ(WinSendMsg(client, WM_USER, MPVOID, MPVOID), nullptr);
    EXPECT_FALSE(WinPostMsg(client, WM_USER, MPVOID, MPVOID));
    // A post to no window addresses the queue itself, which has to be refused as well once the
    // layer has ended.
    EXPECT_FALSE(WinPostMsg(NULLHANDLE, WM_USER, MPVOID, MPVOID));
    EXPECT_EQ(WinStartTimer(hab, client, 1, 5), 0u);
    EXPECT_EQ(PmQueryTimerPeriod(client, 1), 0u);
    QMSG qmsg;
    // With no layer the call must return FALSE at once, where it would otherwise wait for a
    // message.
    EXPECT_FALSE(WinGetMsg(hab, &qmsg, 0, 0, 0));
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(WinTerminate(hab));

    // The layer starts again for the tests that follow.
    EXPECT_NE(test_anchor_block(), NULLHANDLE);
}

// Paints its invalid area and then marks a corner invalid again, as a paint
// that ends a game and asks for the next screen does.
MRESULT EXPENTRY ReinvalidatingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_PAINT)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    RECTL area;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &area);
    const RECTL corner{0, 0, 4, 4};
    // The corner is marked between the begin and the end of the paint. WinEndPaint must not make
    // it valid along with the area that WinBeginPaint took.
    WinInvalidateRect(hwnd, &corner, FALSE);
    WinEndPaint(hps);
    return 0;
}

TEST(PaintMessages, AnAreaInvalidatedDuringAPaintIsPaintedNext)
{
    HWND client = open_test_client(40, 30, ReinvalidatingProc);
    ASSERT_NE(client, 0u);
    HAB hab = test_anchor_block();
    drain_queue();
    QMSG qmsg;
    // No area is invalidated here by hand: the paint left from opening the window is still on
    // offer, because draining the queue does not make it valid.
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, client, WM_PAINT, WM_PAINT, PM_REMOVE));
    WinDispatchMsg(hab, &qmsg);
    // Four rows at the bottom of a client 30 high start at row 30 - 4 = 26. The paint that follows
    // is taken but not dispatched, since the procedure would mark the corner again.
    EXPECT_EQ(window_slot(client)->invalid, QRegion(0, 26, 4, 4));
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, client, WM_PAINT, WM_PAINT, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, client);
    close_test_client(client);
}

// What each window saw at its WM_DESTROY: whether the other one was still a window.
struct DestroySeen {
    HWND hwnd;
    bool otherAlive;
};
// A window procedure gets no argument for the test's own data, so the record and the two handles
// are shared this way. The test must set both handles before it closes anything, or the procedure
// looks up the wrong window.
std::vector<DestroySeen> destroyed;
HWND parentWindow = 0, childWindow = 0;
bool destroyAgain = false;

MRESULT EXPENTRY DestroyRecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_DESTROY) {
        HWND other = hwnd == parentWindow ? childWindow : parentWindow;
        destroyed.push_back({hwnd, WinIsWindow(0, other) != FALSE});
        if (destroyAgain)
            WinDestroyWindow(hwnd);  // a second destruction from inside the first does nothing
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST(WindowDestruction, TheWindowHearsOfItBeforeItsChildrenWhileTheyStillExist)
{
    // The second round destroys each window again from within its own WM_DESTROY. The record must
    // come out the same, with one entry per window.
    for (bool again : {false, true}) {
        SCOPED_TRACE(again);
        destroyed.clear();
        destroyAgain = again;
        parentWindow = open_test_client(60, 40, DestroyRecordingProc);
        HWND childClient = open_test_client(20, 10, DestroyRecordingProc);
        // Asked for before the child is moved, because afterwards its parent is the other client
        // and its own frame could no longer be found this way.
        HWND childFrame = WinQueryWindow(childClient, QW_PARENT);
        childWindow = childClient;
        ASSERT_TRUE(WinSetParent(childWindow, parentWindow, FALSE));
        close_test_client(parentWindow);
        ASSERT_EQ(destroyed.size(), 2u);
        EXPECT_EQ(destroyed[0].hwnd, parentWindow);
        EXPECT_TRUE(destroyed[0].otherAlive);  // the child still exists
        EXPECT_EQ(destroyed[1].hwnd, childWindow);
        EXPECT_TRUE(destroyed[1].otherAlive);  // and so does its parent
        EXPECT_FALSE(WinIsWindow(0, parentWindow));
        EXPECT_FALSE(WinIsWindow(0, childWindow));
        // The child's own frame forgot its client.
        EXPECT_EQ(WinWindowFromID(childFrame, FID_CLIENT), 0u);
        EXPECT_EQ(window_slot(childFrame)->client, 0u);
        // The frame outlived its client, which was destroyed as a child of the other window, so it
        // needs its own destruction. The count afterwards shows that the child is not told a
        // second time.
        WinDestroyWindow(childFrame);
        process_test_events();
        EXPECT_EQ(destroyed.size(), 2u);
    }
    destroyAgain = false;
}

// Destroys the frame when its client first hears its size and, when
// `takeOverSlot` is set, makes windows until one has the frame's slot.
HWND selfDestroyingFrame = 0;
bool takeOverSlot = false;
std::vector<HWND> slotTakers;

MRESULT EXPENTRY DestroyOnSizeProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // While the window is being created the stored handle is still zero, so a WM_SIZE then does
    // nothing. Once the frame is destroyed its handle is refused, so later sizes do nothing
    // either.
    if (msg == WM_SIZE && WinIsWindow(0, selfDestroyingFrame)) {
        WinDestroyWindow(selfDestroyingFrame);
        for (int i = 0; takeOverSlot && i < 4096; ++i) {
            slotTakers.push_back(window_create(WindowKind::Client, 0, 0, 0));
            // The low 16 bits of a handle select the slot. New windows are made until one matches
            // the frame there; the loop gives up after 4096, and the test checks that the last one
            // did match.
            if ((slotTakers.back() & 0xFFFFu) == (selfDestroyingFrame & 0xFFFFu))
                break;
        }
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Showing or placing a window runs its procedures, which may destroy it;
// what follows never touches the window's old slot, nor the window that has
// it now, nor shows the destroyed window again.
TEST(WindowShowing, AWindowDestroyedWhileItIsShownIsLeftAlone)
{
    HAB hab = test_anchor_block();
    WinRegisterClass(hab, "DestroyedOnSize", DestroyOnSizeProc, 0, 0);
    // Each case pairs a way of showing the frame with whether its slot is filled again during the
    // call. The lambdas capture nothing, so they convert to plain function pointers.
    struct Case {
        bool takeOver;
        bool (*show)(HWND frame);
    };
    const Case cases[] = {
        {false, [](HWND frame) { return WinShowWindow(frame, TRUE) != FALSE; }},
        {true, [](HWND frame) { return WinShowWindow(frame, TRUE) != FALSE; }},
        {false, [](HWND frame) {
             return WinSetWindowPos(frame, HWND_TOP, 0, 0, 300, 200, SWP_SIZE | SWP_MAXIMIZE | SWP_ACTIVATE) != FALSE;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        takeOverSlot = c.takeOver;
        slotTakers.clear();
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        HWND client = 0;
        HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "DestroyedOnSize", "x", 0, 0, 0, &client);
        ASSERT_NE(frame, 0u);
        // A QPointer turns null when its widget is deleted, so the later check works whether the
        // widget is already gone or merely hidden.
        QPointer<QWidget> frameWidget = window_slot(frame)->widget;
        selfDestroyingFrame = frame;
        // The frame dies inside this call, when its client hears WM_SIZE, so the call has to
        // report failure.
        EXPECT_FALSE(c.show(frame));
        EXPECT_FALSE(WinIsWindow(0, frame));
        EXPECT_TRUE(!frameWidget || !frameWidget->isVisible()) << "the destroyed frame shows again";
        if (c.takeOver) {
            ASSERT_FALSE(slotTakers.empty());
            // Without a window in the old slot the visibility check below would prove nothing, so
            // the test stops here if none was obtained.
            ASSERT_EQ(slotTakers.back() & 0xFFFFu, frame & 0xFFFFu);
            EXPECT_EQ(window_slot(slotTakers.back())->style & WS_VISIBLE, 0u) << "the slot's new window was shown";
        }
        for (HWND taker : slotTakers)
            WinDestroyWindow(taker);
        selfDestroyingFrame = 0;
        process_test_events();
    }
}

TEST_F(WindowMessages, TheClientHearsWhenItGainsAndLosesTheFocus)
{
    QWidget other;
    other.show();
    other.activateWindow();
    process_test_events();
    // The pointer leads into the record, so it is used up before the clear that follows. The
    // record holds plain numbers, hence the conversion back to a parameter to read its low half:
    // FALSE for losing the focus, TRUE for gaining it.
    const SeenMessage* lost = last_of(WM_SETFOCUS);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(SHORT1FROMMP(MPFROMLONG(lost->mp2)), FALSE);
    seen_messages().clear();
    WinSetFocus(HWND_DESKTOP, client);
    process_test_events();
    const SeenMessage* gained = last_of(WM_SETFOCUS);
    ASSERT_NE(gained, nullptr);
    EXPECT_EQ(SHORT1FROMMP(MPFROMLONG(gained->mp2)), TRUE);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
}

}  // namespace

namespace {

TEST_F(WindowMessages, MouseButtonsArriveWithThePointerInPelsYUp)
{
    QWidget* widget = window_slot(client)->widget;
    QWindow* window = widget->window()->windowHandle();
    // The events go to the top-level window, so the point (10, 20) within the client is first
    // converted to that window's coordinates.
    QPoint inWindow = widget->mapTo(widget->window(), QPoint(10, 20));
    struct Case {
        Qt::MouseButton button;
        ULONG down;
    };
    const Case cases[] = {
        // button             down message
        {Qt::LeftButton,      WM_BUTTON1DOWN},
        {Qt::RightButton,     WM_BUTTON2DOWN},
        {Qt::MiddleButton,    WM_BUTTON3DOWN},
    };
    for (const Case& c : cases) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(inWindow), QPointF(inWindow),
                          QPointF(window->mapToGlobal(inWindow)), c.button, c.button, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(inWindow), QPointF(inWindow),
                            QPointF(window->mapToGlobal(inWindow)), c.button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
        // Emptying the queue for each button keeps the cases apart: one press and one release must
        // give exactly two messages, the release numbered one above the press.
        std::vector<QMSG> queued = drain_queue();
        ASSERT_EQ(queued.size(), 2u) << c.down;
        EXPECT_EQ(queued[0].msg, c.down);
        EXPECT_EQ(queued[1].msg, c.down + 1);
        EXPECT_EQ(queued[0].hwnd, client);
        EXPECT_EQ(SHORT1FROMMP(queued[0].mp1), 10);
        // Row 0 at the top is y 199 in a client 200 high, so row 20 from the top becomes 200 - 1 -
        // 20 = 179.
        EXPECT_EQ(SHORT2FROMMP(queued[0].mp1), 200 - 1 - 20);
    }
}

TEST_F(WindowMessages, ShowingTheClientInvalidatesItAll)
{
    HWND frame = WinQueryWindow(client, QW_PARENT);
    WinShowWindow(frame, FALSE);
    // The region is emptied while the frame is hidden, so whatever is invalid afterwards comes
    // from showing it again.
    validate();
    WinShowWindow(frame, TRUE);
    EXPECT_EQ(window_slot(client)->invalid, QRegion(0, 0, 320, 200));
}

}  // namespace
