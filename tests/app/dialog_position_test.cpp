// Where the game's dialogs open: centred over the game's window wherever it
// stands, all of them on the screen, each at a size the player cannot change.
#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/about.h"
#include "app/hiscore_entry.h"
#include "app/mainwindow.h"
#include "controls/keymap_dialog.h"
#include "pm/win/window_table.h"
#include "store/hiscores.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/pm_fixture.h"

namespace {

struct Opened {
    SWP pos{};
    QSize size, least, most;
};

// Runs one of the game's dialogs and notes where and how it opened.
Opened open_dialog(const std::function<void()>& run)
{
    Opened opened;
    when_dialog_active([&](HWND dialog) {
        if (!dialog) return;
        WinQueryWindowPos(dialog, &opened.pos);
        QWidget* widget = window_slot(dialog)->widget;
        opened.size = widget->size();
        opened.least = widget->minimumSize();
        opened.most = widget->maximumSize();
        click_key(window_of(dialog), Qt::Key_Escape);
    });
    run();
    return opened;
}

struct DialogCase {
    const char* name;
    std::function<void()> run;
};

const DialogCase dialogs[] = {
    {"About box",   [] { run_about_box(); }},
    {"name dialog", [] { default_hiscores(); record_hiscore(950); }},
    {"key mapping", [] { open_key_mapping_dialog(clientWindow); }},
};

}  // namespace

TEST_F(ShellTest, DialogsOpenCentredOverTheGameAtAFixedSize)
{
    // The game's window moved away from the middle of the screen.
    WinSetWindowPos(frameWindow, HWND_TOP, 20, 30, 600, 500, SWP_MOVE | SWP_SIZE);
    process_test_events();
    SWP game{};
    WinQueryWindowPos(frameWindow, &game);
    for (const DialogCase& c : dialogs) {
        Opened opened = open_dialog(c.run);
        ASSERT_GT(opened.pos.cx, 0) << c.name;
        // Centres within two pels (the decorations around each may differ).
        EXPECT_LE(std::abs(2 * opened.pos.x + opened.pos.cx - (2 * game.x + game.cx)), 4) << c.name;
        EXPECT_LE(std::abs(2 * opened.pos.y + opened.pos.cy - (2 * game.y + game.cy)), 4) << c.name;
        // Neither resized nor maximised by the player.
        EXPECT_EQ(opened.least, opened.size) << c.name;
        EXPECT_EQ(opened.most, opened.size) << c.name;
    }
}

TEST_F(ShellTest, DialogsOverAGameHalfOffTheScreenStayOnIt)
{
    const LONG width = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG height = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    struct Corner {
        LONG x, y;
    };
    const Corner corners[] = {{width - 150, height - 100}, {-450, -400}};
    for (const Corner& corner : corners) {
        WinSetWindowPos(frameWindow, HWND_TOP, corner.x, corner.y, 600, 500, SWP_MOVE | SWP_SIZE);
        process_test_events();
        for (const DialogCase& c : dialogs) {
            const std::string where = std::string(c.name) + " at " + std::to_string(corner.x);
            Opened opened = open_dialog(c.run);
            ASSERT_GT(opened.pos.cx, 0) << where;
            EXPECT_GE(opened.pos.x, 0) << where;
            EXPECT_GE(opened.pos.y, 0) << where;
            EXPECT_LE(opened.pos.x + opened.pos.cx, width) << where;
            EXPECT_LE(opened.pos.y + opened.pos.cy, height) << where;
        }
    }
}
