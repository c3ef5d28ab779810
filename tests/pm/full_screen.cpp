// Full screen: the client alone over the whole screen, the window given back
// as it was (place, size, maximised, the controls of the moment), the
// resting pointer, and dialogs in the middle of the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "pm/os2.h"
#include "pm/win/full_screen.h"
#include "pm/win/testing.h"
#include "pm/win/window_table.h"
#include "tests/pm/standard_frame.h"

namespace {

SWP window_pos(HWND hwnd)
{
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

void expect_same_place(const SWP& got, const SWP& want, const char* what)
{
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.cx, want.cx) << what;
    EXPECT_EQ(got.cy, want.cy) << what;
}

LONG screen_width()
{
    return WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
}

LONG screen_height()
{
    return WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
}

// Runs the toolkit's events until `done` holds or a second has passed.
template <typename Condition>
bool wait_until(Condition done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

class FullScreen : public testing::Test {
protected:
    void SetUp() override
    {
        seen_messages().clear();
        w.open();
        ASSERT_NE(w.frame, 0u);
        for (ULONG id : {FID_SYSMENU, FID_TITLEBAR, FID_MINMAX, FID_MENU})
            controls[id - FID_SYSMENU] = WinWindowFromID(w.frame, id);
    }
    void TearDown() override
    {
        PmSetPointerRestTime(2000);
        w.close();
    }

    void set_full_screen(BOOL on)
    {
        ASSERT_TRUE(PmSetFullScreen(w.frame, on));
        process_test_events();
    }
    // Detaches (to HWND_OBJECT) or re-attaches the four controls, as Frame Controls does.
    void move_controls(HWND parent)
    {
        for (HWND control : controls)
            WinSetParent(control, parent, FALSE);
        WinSendMsg(w.frame, WM_UPDATEFRAME, MPFROMLONG(0x37), MPVOID);
        process_test_events();
    }
    SIZEL last_size_message() const
    {
        for (auto it = seen_messages().rbegin(); it != seen_messages().rend(); ++it)
            if (it->msg == WM_SIZE)
                return {static_cast<LONG>(it->mp2 & 0xFFFF), static_cast<LONG>(it->mp2 >> 16)};
        return {-1, -1};
    }
    QWidget* menu_bar() const { return window_slot(controls[FID_MENU - FID_SYSMENU])->widget; }

    StandardFrame w;
    HWND controls[4] = {};
};

}  // namespace

TEST_F(FullScreen, TheClientAloneFillsTheScreenAndHearsItsSize)
{
    EXPECT_FALSE(PmQueryFullScreen(w.frame));
    set_full_screen(TRUE);
    EXPECT_TRUE(PmQueryFullScreen(w.frame));
    const SWP frame = window_pos(w.frame);
    EXPECT_EQ(frame.x, 0);
    EXPECT_EQ(frame.y, 0);
    EXPECT_EQ(frame.cx, screen_width());
    EXPECT_EQ(frame.cy, screen_height());
    const SWP client = window_pos(w.client);
    EXPECT_EQ(client.x, 0);
    EXPECT_EQ(client.y, 0);
    EXPECT_EQ(client.cx, screen_width());
    EXPECT_EQ(client.cy, screen_height());
    EXPECT_EQ(last_size_message().cx, screen_width());
    EXPECT_EQ(last_size_message().cy, screen_height());
    EXPECT_FALSE(menu_bar()->isVisible());
    // The controls stay the frame's: only what shows has changed.
    EXPECT_EQ(WinWindowFromID(w.frame, FID_MENU), controls[FID_MENU - FID_SYSMENU]);
    EXPECT_TRUE(window_slot(w.frame)->widget->windowState() & Qt::WindowFullScreen);
}

TEST_F(FullScreen, BackFromItTheWindowIsAsItWas)
{
    const SWP frame = window_pos(w.frame);
    const SWP client = window_pos(w.client);
    set_full_screen(TRUE);
    set_full_screen(FALSE);
    EXPECT_FALSE(PmQueryFullScreen(w.frame));
    expect_same_place(window_pos(w.frame), frame, "frame");
    expect_same_place(window_pos(w.client), client, "client");
    EXPECT_EQ(last_size_message().cx, client.cx);
    EXPECT_EQ(last_size_message().cy, client.cy);
    EXPECT_TRUE(menu_bar()->isVisible());
    EXPECT_FALSE(window_slot(w.frame)->widget->windowState() & Qt::WindowFullScreen);
    // Asking for what already is changes nothing.
    set_full_screen(FALSE);
    expect_same_place(window_pos(w.frame), frame, "frame, asked twice");
}

TEST_F(FullScreen, APlacementMeanwhileIsWhereTheWindowComesBack)
{
    set_full_screen(TRUE);
    WinSetWindowPos(w.frame, HWND_TOP, 50, 60, 500, 400, SWP_MOVE | SWP_SIZE);
    process_test_events();
    EXPECT_EQ(window_pos(w.client).cx, screen_width());
    EXPECT_EQ(window_pos(w.client).cy, screen_height());
    set_full_screen(FALSE);
    const SWP frame = window_pos(w.frame);
    EXPECT_EQ(frame.x, 50);
    EXPECT_EQ(frame.y, 60);
    EXPECT_EQ(frame.cx, 500);
    EXPECT_EQ(frame.cy, 400);
}

TEST_F(FullScreen, AMaximisedWindowComesBackMaximised)
{
    WinSetWindowPos(w.frame, HWND_TOP, 0, 0, 0, 0, SWP_MAXIMIZE);
    process_test_events();
    const SWP maximised = window_pos(w.frame);
    ASSERT_TRUE(maximised.fl & SWP_MAXIMIZE);
    set_full_screen(TRUE);
    set_full_screen(FALSE);
    const SWP back = window_pos(w.frame);
    EXPECT_TRUE(back.fl & SWP_MAXIMIZE);
    expect_same_place(back, maximised, "maximised frame");
}

TEST_F(FullScreen, ControlsChangedMeanwhileShowWhenItEnds)
{
    const SWP frame = window_pos(w.frame);
    const SWP attached = window_pos(w.client);
    move_controls(HWND_OBJECT);
    const SWP detached = window_pos(w.client);
    move_controls(w.frame);

    set_full_screen(TRUE);
    move_controls(HWND_OBJECT);
    // Nothing shows the change yet.
    EXPECT_EQ(window_pos(w.client).cx, screen_width());
    EXPECT_EQ(window_pos(w.client).cy, screen_height());
    set_full_screen(FALSE);
    expect_same_place(window_pos(w.frame), frame, "frame, detached in full screen");
    expect_same_place(window_pos(w.client), detached, "client, detached in full screen");
    EXPECT_TRUE(window_slot(w.frame)->widget->windowFlags() & Qt::FramelessWindowHint);

    set_full_screen(TRUE);
    move_controls(w.frame);
    set_full_screen(FALSE);
    expect_same_place(window_pos(w.frame), frame, "frame, re-attached in full screen");
    expect_same_place(window_pos(w.client), attached, "client, re-attached in full screen");
    EXPECT_TRUE(menu_bar()->isVisible());
}

TEST_F(FullScreen, ThePointerHidesWhileItRestsOverTheClient)
{
    PmSetPointerRestTime(50);
    QWidget* client = w.client_widget();
    set_full_screen(TRUE);
    EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(wait_until([&] { return client->cursor().shape() == Qt::BlankCursor; }));
    // A motion shows it at once, and a rest hides it again.
    const QPointF centre(client->width() / 2.0, client->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, centre, client->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.window(), &move);
    EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(wait_until([&] { return client->cursor().shape() == Qt::BlankCursor; }));
    set_full_screen(FALSE);
    EXPECT_FALSE(client->testAttribute(Qt::WA_SetCursor));
}

TEST_F(FullScreen, APointerHiddenByTheProgramStaysHiddenAndCounted)
{
    PmSetPointerRestTime(50);
    WinShowPointer(HWND_DESKTOP, FALSE);
    set_full_screen(TRUE);
    QWidget* client = w.client_widget();
    const QPointF centre(client->width() / 2.0, client->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, centre, client->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.window(), &move);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    set_full_screen(FALSE);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    WinShowPointer(HWND_DESKTOP, TRUE);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(FullScreen, ADialogOfTheGameOpensInTheMiddleOfTheScreen)
{
    set_full_screen(TRUE);
    // The About box, owned by the client as the game owns it.
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, w.client, WinDefDlgProc, 0, 102, nullptr);
    ASSERT_NE(dialog, 0u);
    const SWP pos = window_pos(dialog);
    EXPECT_NEAR(pos.x, (screen_width() - pos.cx) / 2, 1);
    EXPECT_NEAR(pos.y, (screen_height() - pos.cy) / 2, 1);
    WinDestroyWindow(dialog);
    process_test_events();
}

TEST_F(FullScreen, AMessageBoxOfTheGameOpensInTheMiddleOfTheScreen)
{
    set_full_screen(TRUE);
    QRect box;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        box = modal->frameGeometry();
        modal->close();
    });
    WinMessageBox(HWND_DESKTOP, w.client, "Text", "Caption", 0, MB_OK);
    ASSERT_TRUE(box.isValid());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(box.center().x(), screen.center().x(), 2);
    EXPECT_NEAR(box.center().y(), screen.center().y(), 2);
}

TEST(FullScreenOf, AnythingButAFrameIsRefused)
{
    StandardFrame w;
    w.open();
    EXPECT_FALSE(PmSetFullScreen(w.client, TRUE));
    EXPECT_FALSE(PmSetFullScreen(NULLHANDLE, TRUE));
    EXPECT_FALSE(PmQueryFullScreen(w.client));
    EXPECT_FALSE(PmQueryFullScreen(w.frame));
    const HWND frame = w.frame;
    w.close();
    EXPECT_FALSE(PmSetFullScreen(frame, TRUE));
}
