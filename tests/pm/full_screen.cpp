// Full screen: the client alone over the whole screen or on the square in
// its middle, the window given back as it was (place, size, maximised, the
// controls of the moment), the resting pointer, the menu bar while a menu is
// open, the window system's own full screen, and dialogs in the middle of
// the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "pm/os2.h"
#include "pm/win/full_screen.h"
#include "pm/win/testing.h"
#include "pm/win/window_table.h"
#include "tests/pm/standard_frame.h"

namespace {

// Each fixture test opens a StandardFrame, reads the windowed positions it needs, switches modes
// through set_full_screen and reads them again. That helper also runs the pending events, so the
// readings come after the toolkit has reacted. Two sources are compared: window positions asked of
// the window calls, and the WM_SIZE messages collected in seen_messages(), which SetUp empties.
// The control handles are taken once at the start, so they still serve after a control has moved
// to another parent. The last test opens its own frame and passes handles that must be refused.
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
    // Asked once more, so a condition met by the last round of events counts even when the time
    // has run out.
    return done();
}

class FullScreen : public testing::Test {
protected:
    void SetUp() override
    {
        seen_messages().clear();
        w.open();
        ASSERT_NE(w.frame, 0u);
        // The array index is the id's distance from FID_SYSMENU, so the four ids must lie within
        // four consecutive values to fit.
        for (ULONG id : {FID_SYSMENU, FID_TITLEBAR, FID_MINMAX, FID_MENU})
            controls[id - FID_SYSMENU] = WinWindowFromID(w.frame, id);
    }
    void TearDown() override
    {
        // The pointer tests cut the rest time to 50, and the call names no window, so it is set
        // back here for the next test.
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
    // Hands the client what is queued for it, as the message loop would.
    void dispatch_queue()
    {
        process_test_events();
        for (QMSG& qmsg : drain_queue())
            WinDispatchMsg(test_anchor_block(), &qmsg);
        process_test_events();
    }
    // The first parameters of the WM_FULLSCREEN messages the client got.
    std::vector<ULONG> full_screen_reports() const
    {
        std::vector<ULONG> reports;
        for (const SeenMessage& seen : seen_messages())
            if (seen.msg == WM_FULLSCREEN)
                reports.push_back(seen.mp1);
        return reports;
    }
    SIZEL last_size_message() const
    {
        for (auto it = seen_messages().rbegin(); it != seen_messages().rend(); ++it)
            if (it->msg == WM_SIZE)
                return {static_cast<LONG>(it->mp2 & 0xFFFF), static_cast<LONG>(it->mp2 >> 16)};
        return {-1, -1};
    }
    QWidget* menu_bar() const { return window_slot(controls[FID_MENU - FID_SYSMENU])->widget; }
    // Whether the menu bar covers any pel of the frame.
    bool bar_shows() const { return menu_bar()->isVisible() && !menu_bar()->geometry().isEmpty(); }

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
    // No menu bar shows: it keeps no height until a menu opens.
    EXPECT_FALSE(bar_shows());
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
    // The helper asserts success, so asking for the present state must be answered TRUE and not
    // refused.
    expect_same_place(window_pos(w.frame), frame, "frame, asked twice");
}

TEST_F(FullScreen, APlacementMeanwhileIsWhereTheWindowComesBack)
{
    set_full_screen(TRUE);
    // The placement succeeds in full screen but must only be remembered: the client still covers
    // the screen below, and the 500 by 400 frame appears after the switch back.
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
    // The four zeros are not used, since neither SWP_MOVE nor SWP_SIZE is given.
    WinSetWindowPos(w.frame, HWND_TOP, 0, 0, 0, 0, SWP_MAXIMIZE);
    process_test_events();
    const SWP maximised = window_pos(w.frame);
    // Without this check the test could pass on an ordinary window that was never maximised.
    ASSERT_TRUE(maximised.fl & SWP_MAXIMIZE);
    set_full_screen(TRUE);
    set_full_screen(FALSE);
    const SWP back = window_pos(w.frame);
    EXPECT_TRUE(back.fl & SWP_MAXIMIZE);
    expect_same_place(back, maximised, "maximised frame");
}

TEST_F(FullScreen, ControlsChangedMeanwhileShowWhenItEnds)
{
    // Both client rectangles, with and without controls, are measured in the ordinary window
    // first. They are what the switches back are compared with, while the frame's own rectangle
    // must stay the same throughout.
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
    // Set before full screen begins, so that the first rest already uses it and ends well within
    // the wait.
    PmSetPointerRestTime(50);
    QWidget* client = w.client_widget();
    set_full_screen(TRUE);
    EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(wait_until([&] { return client->cursor().shape() == Qt::BlankCursor; }));
    // A motion shows it at once, and a rest hides it again.
    const QPointF centre(client->width() / 2.0, client->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, centre, client->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers before it returns, so the arrow can be checked at once, before another
    // rest can pass.
    QApplication::sendEvent(w.window(), &move);
    EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(wait_until([&] { return client->cursor().shape() == Qt::BlankCursor; }));
    set_full_screen(FALSE);
    // Qt clears this attribute when a widget's own cursor is unset, so the client must be left
    // without one, not merely with an arrow.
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
    // Qt shows the override cursor in place of any widget's cursor, so the motion sent above must
    // not have removed it.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    set_full_screen(FALSE);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // One TRUE balances the one FALSE. A null override cursor afterwards shows that full screen
    // left no hiding of its own on Qt's stack.
    WinShowPointer(HWND_DESKTOP, TRUE);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Presenting straight to X11 gives the client a window of its own, and the
// motion over it reaches that window, not the frame's.
TEST_F(FullScreen, ThePointerShowsWhenItMovesOverAClientWithAWindowOfItsOwn)
{
    PmSetPointerRestTime(50);
    QWidget* client = w.client_widget();
    client->setAttribute(Qt::WA_NativeWindow);
    ASSERT_NE(client->windowHandle(), nullptr);
    set_full_screen(TRUE);
    ASSERT_TRUE(wait_until([&] { return client->cursor().shape() == Qt::BlankCursor; }));
    const QPointF centre(client->width() / 2.0, client->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, centre, client->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(client->windowHandle(), &move);
    EXPECT_EQ(client->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(wait_until([&] { return client->cursor().shape() == Qt::BlankCursor; }));
}

// The window manager's own key (or a pager) ends or begins full screen: the
// layer follows, gives the window back or takes it, and tells the client.
TEST_F(FullScreen, TheWindowSystemsOwnFullScreenIsFollowedBothWays)
{
    const SWP frame = window_pos(w.frame);
    const SWP client = window_pos(w.client);
    seen_messages().clear();
    set_full_screen(TRUE);
    dispatch_queue();
    EXPECT_EQ(full_screen_reports(), std::vector<ULONG>{TRUE}) << "the program's own full screen";

    seen_messages().clear();
    w.window()->setWindowStates(Qt::WindowNoState);
    dispatch_queue();
    EXPECT_FALSE(PmQueryFullScreen(w.frame));
    expect_same_place(window_pos(w.frame), frame, "frame, ended by the window system");
    expect_same_place(window_pos(w.client), client, "client, ended by the window system");
    EXPECT_EQ(last_size_message().cx, client.cx);
    EXPECT_EQ(last_size_message().cy, client.cy);
    EXPECT_TRUE(bar_shows());
    EXPECT_EQ(full_screen_reports(), std::vector<ULONG>{FALSE});

    seen_messages().clear();
    w.window()->setWindowStates(Qt::WindowFullScreen);
    dispatch_queue();
    EXPECT_TRUE(PmQueryFullScreen(w.frame));
    const SWP full = window_pos(w.client);
    EXPECT_EQ(full.cx, screen_width());
    EXPECT_EQ(full.cy, screen_height());
    EXPECT_FALSE(bar_shows());
    EXPECT_EQ(full_screen_reports(), std::vector<ULONG>{TRUE});

    // The program ends the full screen that the window system began.
    set_full_screen(FALSE);
    dispatch_queue();
    EXPECT_FALSE(PmQueryFullScreen(w.frame));
    expect_same_place(window_pos(w.frame), frame, "frame, ended by the program");
    EXPECT_TRUE(bar_shows());
    EXPECT_EQ(full_screen_reports(), (std::vector<ULONG>{TRUE, FALSE}));
}

namespace {

// Alt and a mnemonic, F10 and Alt alone, as the keyboard gives them.
void press_alt_h(QWindow* window)
{
    send_key(window, QEvent::KeyPress, Qt::Key_H, Qt::AltModifier, QStringLiteral("h"), 35);
}

void press_f10(QWindow* window)
{
    send_key(window, QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier, QString(), 68);
}

void tap_alt(QWindow* window)
{
    send_key(window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString(), 56);
    send_key(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString(), 56);
}

}  // namespace

// In full screen the menu bar shows over the top of the screen while a menu
// is open or the bar has the keys, and nowhere otherwise; the client keeps
// its place and size all the while.
TEST_F(FullScreen, AltF10AndMnemonicsShowTheMenuBarOverTheTopOfTheScreen)
{
    set_full_screen(TRUE);
    WinSetFocus(HWND_DESKTOP, w.client);
    dispatch_queue();
    auto* bar = qobject_cast<QMenuBar*>(menu_bar());
    const SWP client = window_pos(w.client);
    struct Way {
        const char* name;
        void (*press)(QWindow*);
        bool menuOpens;  // a menu opens, or the bar alone has the keys
    };
    const Way ways[] = {
        {"Alt+H", press_alt_h, true},
        {"F10", press_f10, true},
        {"Alt alone", tap_alt, false},
    };
    for (const Way& way : ways) {
        seen_messages().clear();
        way.press(w.window());
        dispatch_queue();
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup != nullptr, way.menuOpens) << way.name;
        EXPECT_EQ(QApplication::focusWidget() == bar, !way.menuOpens) << way.name;
        EXPECT_TRUE(bar_shows()) << way.name;
        EXPECT_EQ(bar->geometry().topLeft(), QPoint(0, 0)) << way.name;
        EXPECT_EQ(bar->width(), window_slot(w.frame)->widget->width()) << way.name;
        EXPECT_EQ(bar->parentWidget()->children().last(), bar) << way.name << ": not stacked above the client";
        expect_same_place(window_pos(w.client), client, way.name);
        if (popup) {
            EXPECT_GE(popup->geometry().top(), bar->mapToGlobal(QPoint(0, bar->height())).y()) << way.name;
        }

        QWindow* escapeTo = popup ? popup->windowHandle() : w.window();
        send_key(escapeTo, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 1);
        dispatch_queue();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << way.name;
        EXPECT_FALSE(bar_shows()) << way.name << ", after Esc";
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), w.client) << way.name;
        expect_same_place(window_pos(w.client), client, way.name);
        bool initMenu = false, menuEnd = false;
        for (const SeenMessage& seen : seen_messages()) {
            initMenu = initMenu || seen.msg == WM_INITMENU;
            menuEnd = menuEnd || seen.msg == WM_MENUEND;
            EXPECT_NE(seen.msg, static_cast<ULONG>(WM_SIZE)) << way.name;
        }
        EXPECT_TRUE(initMenu && menuEnd) << way.name;
    }
}

// F10 opens the first menu in a window too.
TEST_F(FullScreen, F10OpensTheFirstMenuInAWindowToo)
{
    WinSetFocus(HWND_DESKTOP, w.client);
    dispatch_queue();
    press_f10(w.window());
    dispatch_queue();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    auto* bar = qobject_cast<QMenuBar*>(menu_bar());
    EXPECT_EQ(bar->activeAction(), bar->actions().first());
    send_key(popup->windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 1);
    dispatch_queue();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(FullScreen, ADialogOfTheGameOpensInTheMiddleOfTheScreen)
{
    set_full_screen(TRUE);
    // The About box, owned by the client as the game owns it.
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, w.client, WinDefDlgProc, 0, 102, nullptr);
    ASSERT_NE(dialog, 0u);
    const SWP pos = window_pos(dialog);
    // One pel of tolerance covers an odd remainder: (1920 - 401) / 2 is 759.5 and is cut to 759.
    EXPECT_NEAR(pos.x, (screen_width() - pos.cx) / 2, 1);
    EXPECT_NEAR(pos.y, (screen_height() - pos.cy) / 2, 1);
    WinDestroyWindow(dialog);
    process_test_events();
}

TEST_F(FullScreen, AMessageBoxOfTheGameOpensInTheMiddleOfTheScreen)
{
    set_full_screen(TRUE);
    QRect box;
    // WinMessageBox does not return until the box is dismissed, so the timer is queued first and
    // fires inside the box's own event loop, where it measures the box and closes it.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        box = modal->frameGeometry();
        modal->close();
    });
    WinMessageBox(HWND_DESKTOP, w.client, "Text", "Caption", 0, MB_OK);
    // A default QRect is invalid, so this holds only if the timer found the box.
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
    EXPECT_FALSE(PmSetFullScreenSquare(w.client, TRUE));
    EXPECT_FALSE(PmQueryFullScreen(w.frame));
    const HWND frame = w.frame;
    w.close();
    EXPECT_FALSE(PmSetFullScreen(frame, TRUE));
    EXPECT_FALSE(PmSetFullScreenSquare(frame, TRUE));
}

namespace {

// The square field shows only on a screen wider than it is tall (or taller
// than wide); the test run of the full-screen suites on a 1920 x 1080 screen
// gives one.
class SquareField : public FullScreen {
protected:
    void SetUp() override
    {
        if (screen_width() == screen_height())
            GTEST_SKIP() << "a square screen leaves no room beside the square";
        FullScreen::SetUp();
    }

    // The largest square in the middle of the screen (desktop pels, y up).
    SWP square() const
    {
        const LONG side = std::min(screen_width(), screen_height());
        SWP swp{};
        swp.x = (screen_width() - side) / 2;
        swp.y = (screen_height() - side) / 2;
        swp.cx = side;
        swp.cy = side;
        return swp;
    }
};

}  // namespace

TEST_F(SquareField, TheClientIsTheLargestSquareInTheMiddleOfABlackScreen)
{
    // Asked for in a window, nothing changes there.
    const SWP client = window_pos(w.client);
    seen_messages().clear();
    ASSERT_TRUE(PmSetFullScreenSquare(w.frame, TRUE));
    process_test_events();
    expect_same_place(window_pos(w.client), client, "client in a window");
    EXPECT_EQ(last_size_message().cx, -1) << "no WM_SIZE in a window";

    set_full_screen(TRUE);
    const SWP want = square();
    expect_same_place(window_pos(w.client), want, "client in full screen");
    EXPECT_EQ(last_size_message().cx, want.cx);
    EXPECT_EQ(last_size_message().cy, want.cy);
    // The client's own pels count from the square's bottom-left corner.
    POINTL corners[2] = {{0, 0}, {want.cx - 1, want.cy - 1}};
    ASSERT_TRUE(WinMapWindowPoints(w.client, HWND_DESKTOP, corners, 2));
    EXPECT_EQ(corners[0].x, want.x);
    EXPECT_EQ(corners[0].y, want.y);
    EXPECT_EQ(corners[1].x, want.x + want.cx - 1);
    EXPECT_EQ(corners[1].y, want.y + want.cy - 1);
    // Around it the frame is black.
    const QImage shown = window_slot(w.frame)->widget->grab().toImage();
    for (QPoint at : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1), QPoint(want.x / 2, want.cy / 2)})
        EXPECT_EQ(shown.pixel(at) & 0xFFFFFF, 0u) << at.x() << "," << at.y();

    // Stretched and square again, at once.
    ASSERT_TRUE(PmSetFullScreenSquare(w.frame, FALSE));
    process_test_events();
    EXPECT_EQ(window_pos(w.client).cx, screen_width());
    EXPECT_EQ(window_pos(w.client).cy, screen_height());
    EXPECT_EQ(last_size_message().cx, screen_width());
    ASSERT_TRUE(PmSetFullScreenSquare(w.frame, TRUE));
    process_test_events();
    expect_same_place(window_pos(w.client), want, "client square again");

    set_full_screen(FALSE);
    expect_same_place(window_pos(w.client), client, "client back in its window");
}

TEST_F(SquareField, ThePointerHidesAndShowsOverTheBlackAsOverTheClient)
{
    PmSetPointerRestTime(50);
    PmSetFullScreenSquare(w.frame, TRUE);
    set_full_screen(TRUE);
    QWidget* frame = window_slot(w.frame)->widget;
    ASSERT_TRUE(wait_until([&] { return frame->cursor().shape() == Qt::BlankCursor; }));
    const QPointF beside(square().x / 2.0, frame->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, beside, frame->mapToGlobal(beside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.window(), &move);
    EXPECT_EQ(frame->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w.client_widget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(wait_until([&] { return frame->cursor().shape() == Qt::BlankCursor; }));
    set_full_screen(FALSE);
    EXPECT_EQ(frame->cursor().shape(), Qt::ArrowCursor);
}
