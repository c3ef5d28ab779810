// The message loop: the order in which WinGetMsg hands out what waits, the
// wait ending when work arrives from the toolkit or from a nested loop,
// nested loops and WM_QUIT, and widgets deleted after a wait.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "pm/os2.h"
#include "pm/win/queue.h"
#include "pm/win/window_table.h"
#include "tests/pm/standard_frame.h"
#include "tests/support/pm_fixture.h"

namespace {

// Long enough never to pass in a sound run: a wait that ends by this alarm
// was not ended by the work it was waiting for.
constexpr int alarmMs = 3000;
constexpr ULONG alarmMessage = WM_USER + 99;

class MessageLoop : public testing::Test {
protected:
    void SetUp() override
    {
        seen_messages().clear();
        client = open_test_client(120, 80, RecordingClientProc);
        ASSERT_NE(client, 0u);
        drain_queue();
        window_slot(client)->invalid = QRegion();
    }
    void TearDown() override
    {
        WinStopTimer(hab, client, 1);
        close_test_client(client);
    }

    // Starts the alarm: after alarmMs it posts alarmMessage and notes it.
    void set_alarm()
    {
        alarm.setSingleShot(true);
        QObject::connect(&alarm, &QTimer::timeout, [this] {
            alarmRang = true;
            WinPostMsg(client, alarmMessage, MPVOID, MPVOID);
        });
        alarm.start(alarmMs);
    }

    QMSG next()
    {
        QMSG qmsg{};
        WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0);
        return qmsg;
    }

    HAB hab = test_anchor_block();
    HWND client = 0;
    QTimer alarm;
    bool alarmRang = false;
};

// Lets timers expire while nothing takes their ticks.
void let_time_pass(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST_F(MessageLoop, PostedMessagesComeFirstThenInputThenPaintThenTheTimer)
{
    WinStartTimer(hab, client, 1, 1);
    let_time_pass(20);  // a tick is waiting before anything else is queued
    RECTL area{0, 0, 10, 10};
    WinInvalidateRect(client, &area, FALSE);
    WinPostMsg(client, WM_USER + 1, MPVOID, MPVOID);
    QWindow* window = window_slot(client)->widget->window()->windowHandle();
    send_key(window, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), 30);
    send_key(window, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), 30);
    WinPostMsg(client, WM_USER + 2, MPVOID, MPVOID);

    std::vector<ULONG> order;
    for (int i = 0; i < 6; ++i) {
        QMSG qmsg = next();
        order.push_back(qmsg.msg);
        WinDispatchMsg(hab, &qmsg);  // the paint is validated by the default procedure
    }
    EXPECT_EQ(order, (std::vector<ULONG>{WM_USER + 1, WM_USER + 2, WM_CHAR, WM_CHAR, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageLoop, ATimerHasOneTickWaitingHowEverLongItWaits)
{
    WinStartTimer(hab, client, 1, 1);
    let_time_pass(30);
    // A long period from now on, so that no new tick comes while we look;
    // restarting keeps the tick that waits.
    WinStartTimer(hab, client, 1, 600000);
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_TIMER));
    EXPECT_EQ(ULONGFROMMP(qmsg.mp1), 1u);
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE));  // still there after a look
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_TIMER));
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) << qmsg.msg;
}

TEST_F(MessageLoop, AStoppedTimersWaitingTickGoesWithIt)
{
    WinStartTimer(hab, client, 1, 1);
    let_time_pass(10);
    WinStopTimer(hab, client, 1);
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) << qmsg.msg;
}

TEST_F(MessageLoop, AMessagePostedFromAToolkitEventEndsTheWait)
{
    set_alarm();
    QMetaObject::invokeMethod(
        qApp, [this] { WinPostMsg(client, WM_USER + 4, MPVOID, MPVOID); }, Qt::QueuedConnection);
    EXPECT_EQ(next().msg, static_cast<ULONG>(WM_USER + 4));
    EXPECT_FALSE(alarmRang);
}

TEST_F(MessageLoop, AnInvalidAreaFromAToolkitEventEndsTheWait)
{
    set_alarm();
    QTimer::singleShot(5, [this] { WinInvalidateRect(client, nullptr, FALSE); });
    QMSG qmsg = next();
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_PAINT));
    EXPECT_FALSE(alarmRang);
    WinDispatchMsg(hab, &qmsg);
}

// A paint that a filtered look passes over stays on offer for the next look.
TEST_F(MessageLoop, APaintPassedOverByAFilterIsOfferedLater)
{
    RECTL area{0, 0, 10, 10};
    WinInvalidateRect(client, &area, FALSE);
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, WM_USER, WM_USER + 10, PM_REMOVE)) << qmsg.msg;
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, WM_USER, WM_USER + 10, PM_REMOVE)) << qmsg.msg;
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_PAINT));
    WinDispatchMsg(hab, &qmsg);
    EXPECT_FALSE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) << qmsg.msg;
}

// A nested loop runs inside the outer loop's wait (a dialog opened from a
// toolkit event) and ends with a message still queued: the outer wait must
// take it without anyone telling it again.
TEST_F(MessageLoop, WorkLeftByANestedLoopIsTakenByTheOuterWait)
{
    set_alarm();
    bool nestedEnded = false;
    QTimer::singleShot(0, [&] {
        bool done = false;
        QTimer::singleShot(5, [&] {
            WinPostMsg(client, WM_USER + 2, MPVOID, MPVOID);
            done = true;
            WinPostMsg(client, WM_USER + 3, MPVOID, MPVOID);
        });
        nestedEnded = queue_run_nested(done);
    });
    QMSG qmsg = next();
    EXPECT_TRUE(nestedEnded);
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_USER + 3));
    EXPECT_FALSE(alarmRang);
    ASSERT_FALSE(seen_messages().empty());
    EXPECT_EQ(seen_messages().back().msg, static_cast<ULONG>(WM_USER + 2));
}

TEST_F(MessageLoop, AQuitInsideANestedLoopEndsItAndThenTheOuterLoop)
{
    seen_messages().clear();
    WinPostMsg(client, WM_USER + 5, MPVOID, MPVOID);
    WinPostMsg(NULLHANDLE, WM_QUIT, MPFROMLONG(7), MPVOID);
    WinPostMsg(client, WM_USER + 6, MPVOID, MPVOID);
    bool never = false;
    EXPECT_FALSE(queue_run_nested(never));
    // What came before the quit was handled inside; what came after waits.
    ASSERT_EQ(seen_messages().size(), 1u);
    EXPECT_EQ(seen_messages()[0].msg, static_cast<ULONG>(WM_USER + 5));
    std::vector<ULONG> outer;
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        outer.push_back(qmsg.msg);
    EXPECT_EQ(outer, (std::vector<ULONG>{WM_USER + 6}));
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_QUIT));
    EXPECT_EQ(ULONGFROMMP(qmsg.mp1), 7u);
}

TEST_F(MessageLoop, ANestedLoopThatIsDoneAtOnceTakesNothing)
{
    WinPostMsg(client, WM_USER + 7, MPVOID, MPVOID);
    bool done = true;
    EXPECT_TRUE(queue_run_nested(done));
    EXPECT_EQ(next().msg, static_cast<ULONG>(WM_USER + 7));
}

TEST_F(MessageLoop, TheWidgetsOfADestroyedWindowGoAtTheNextWait)
{
    HWND other = open_test_client(30, 20);
    QPointer<QWidget> frame = window_slot(WinQueryWindow(other, QW_PARENT))->widget;
    ASSERT_FALSE(frame.isNull());
    WinDestroyWindow(WinQueryWindow(other, QW_PARENT));
    EXPECT_FALSE(frame.isNull());  // put off: this call could come from one of its events
    QTimer::singleShot(5, [this] { WinPostMsg(client, WM_USER + 8, MPVOID, MPVOID); });
    EXPECT_EQ(next().msg, static_cast<ULONG>(WM_USER + 8));
    EXPECT_TRUE(frame.isNull());
}

}  // namespace
