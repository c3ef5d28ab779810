// The menu: detail levels, the check marks set at creation, the languages,
// the frame controls and the keyboard shortcuts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/language.h"
#include "app/mainwindow.h"
#include "app/menu_state.h"
#include "app/shell.h"
#include "app/startup.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/pm_fixture.h"

namespace {

// Large, medium and small burst, then exhaust: the expected lists below follow this order, so high
// detail reads {36, 18, 9, 9}.
std::vector<LONG> counts()
{
    return {burstLarge, burstMedium, burstSmall, exhaustCount};
}

// The window-creation steps around the settings file, with `read` standing in
// for what the file held.
void create_with_settings(LONG storedDetail, LONG storedSaveOnExit)
{
    // The fixture's window already carries checks on 201 and 204, so they are cleared first; a
    // stored value that checks nothing then shows as no check at all.
    clear_option_checks();
    detailLevel = storedDetail;
    saveOnExit = storedSaveOnExit;
    // Takes the stored values from the globals, so both must be set before this call.
    apply_menu_state();
}

}  // namespace

TEST_F(ShellTest, StartsAtHighDetailWithSaveOnExitChecked)
{
    // The range also spans 204, the save-on-exit item, so two ids come back, in ascending order
    // with a blank between them.
    EXPECT_EQ(checked_among(201, 204), "201 204");
    EXPECT_EQ(counts(), (std::vector<LONG>{36, 18, 9, 9}));
}

TEST_F(ShellTest, DetailLevelsSetTheCountsAndMoveTheCheck)
{
    // The window starts at 201, so low comes first and each command is a real change; ending on
    // 201 shows that the reduced counts go up again.
    command(203);
    EXPECT_EQ(detailLevel, 203);
    EXPECT_EQ(counts(), (std::vector<LONG>{9, 9, 9, 3}));
    EXPECT_EQ(checked_among(201, 203), "203");
    command(202);
    EXPECT_EQ(counts(), (std::vector<LONG>{18, 18, 9, 5}));
    EXPECT_EQ(checked_among(201, 203), "202");
    command(201);
    EXPECT_EQ(counts(), (std::vector<LONG>{36, 18, 9, 9}));
    EXPECT_EQ(checked_among(201, 203), "201");
}

TEST_F(ShellTest, StoredMediumDetailStartsAtMedium)
{
    create_with_settings(202, 1);
    EXPECT_EQ(checked_among(201, 204), "202 204");
    EXPECT_EQ(counts(), (std::vector<LONG>{18, 18, 9, 5}));
}

TEST_F(ShellTest, StoredUnknownDetailChecksNoItemAndKeepsHighCounts)
{
    // 205 is none of the three detail items. Nothing is checked, so the command that follows has
    // to set its check without an earlier one to move.
    create_with_settings(205, 1);
    EXPECT_EQ(checked_among(201, 203), "");
    EXPECT_EQ(counts(), (std::vector<LONG>{36, 18, 9, 9}));
    command(203);
    EXPECT_EQ(checked_among(201, 203), "203");
}

TEST_F(ShellTest, StoredDetailNamingAnotherItemLeavesThatItemAlone)
{
    // Unlike 205, 307 is a real menu item. It must stay unchecked both when the stored level is
    // applied and when the next command takes the check off the old level.
    create_with_settings(307, 1);
    EXPECT_FALSE(item_checked(307));
    command(201);
    EXPECT_FALSE(item_checked(307));
    EXPECT_EQ(checked_among(201, 203), "201");
}

TEST_F(ShellTest, StoredSaveOnExitOtherThanOneShowsUnchecked)
{
    // Only 1 counts as on. With 2 stored the item shows unchecked, so choosing it must give 1, as
    // the user sees it, and not 0 as a plain zero test would.
    create_with_settings(201, 2);
    EXPECT_FALSE(item_checked(204));
    command(204);
    EXPECT_EQ(saveOnExit, 1);
    EXPECT_TRUE(item_checked(204));

    create_with_settings(201, 0);
    EXPECT_FALSE(item_checked(204));
}

TEST_F(ShellTest, GermanRelabelsTheSeventeenTranslatedItems)
{
    // 1010 and 999 are also in the German list, because their labels read the same in both
    // languages; the six language names are never translated.
    std::vector<std::pair<USHORT, std::string>> before;
    for (USHORT id : {1010, 999, 301, 302, 303, 304, 305, 306}) before.emplace_back(id, item_text(id));

    command(304);
    // The index is the menu id less 301: 304 gives 3.
    EXPECT_EQ(language, 3);
    const std::vector<std::pair<USHORT, const char*>> german = {
        {1000, "~Spiel"},
        {101, "~Spielen\tCtrl+N"},
        {103, "~Pause Spiel\tCtrl+P"},
        {102, "Spiel ~beenden\tCtrl+Q"},
        {199, "~Beenden\tCtrl+X"},
        {1001, "~Optionen"},
        {1010, "~Detail"},
        {201, "~Hoch"},
        {202, "~Mittel"},
        {203, "~Niedrig"},
        {1011, "~Sprache"},
        {204, "~Einstellungen beim Beenden speichern"},
        {307, "~Hintergrundlauf\tCtrl+B"},
        {308, "~Rahmensteuerung\tCtrl+F"},
        {309, "T~astenzuordnung..."},
        {1002, "~Hilfe"},
        {999, "~About..."},
    };
    for (const auto& [id, text] : german) EXPECT_EQ(item_text(id), text) << id;
    for (const auto& [id, text] : before) EXPECT_EQ(item_text(id), text) << id;
    EXPECT_EQ(checked_among(301, 306), "304");

    command(301);
    EXPECT_EQ(item_text(1000), "~Game");
    EXPECT_EQ(item_text(201), "~High");
    EXPECT_EQ(checked_among(301, 306), "301");
}

TEST_F(ShellTest, QuerySubmenuFindsOnlyItemsDirectlyInTheMenu)
{
    const HWND options = query_submenu(menuWindow, 1001);
    ASSERT_NE(options, NULLHANDLE);
    EXPECT_NE(query_submenu(options, 1010), NULLHANDLE);
    // 1010 lies one level down, and 101 opens nothing.
    EXPECT_EQ(query_submenu(menuWindow, 1010), NULLHANDLE);
    // 101 is found inside submenu 1000 but is a plain command, so there is no submenu handle to
    // return.
    EXPECT_EQ(query_submenu(query_submenu(menuWindow, 1000), 101), NULLHANDLE);
    EXPECT_EQ(query_submenu(menuWindow, 4242), NULLHANDLE);
}

TEST_F(ShellTest, FrameControlsTwiceRestoreTheFrame)
{
    RECTL start;
    WinQueryWindowRect(clientWindow, &start);
    command(308);
    // The size is read only after the pending events have run, so that the client has its new size
    // by then.
    process_test_events();
    EXPECT_EQ(controlsHidden, 1);
    EXPECT_TRUE(item_checked(308));
    // Under HWND_OBJECT the controls are off the screen but still exist, so the same handles can
    // go back to the frame later.
    EXPECT_EQ(WinQueryWindow(titleBarWindow, QW_PARENT), HWND_OBJECT);
    EXPECT_EQ(WinQueryWindow(menuWindow, QW_PARENT), HWND_OBJECT);
    RECTL detached;
    WinQueryWindowRect(clientWindow, &detached);
    EXPECT_GT(detached.yTop - detached.yBottom, start.yTop - start.yBottom);
    // The program's own copy of the height must follow the resize as well.
    EXPECT_EQ(clientHeight, detached.yTop - detached.yBottom);

    command(308);
    process_test_events();
    EXPECT_EQ(controlsHidden, 0);
    EXPECT_FALSE(item_checked(308));
    for (HWND control : {titleBarWindow, systemMenuWindow, minMaxWindow, menuWindow})
        EXPECT_EQ(WinQueryWindow(control, QW_PARENT), frameWindow);
    RECTL back;
    WinQueryWindowRect(clientWindow, &back);
    EXPECT_EQ(back.xRight - back.xLeft, start.xRight - start.xLeft);
    EXPECT_EQ(back.yTop - back.yBottom, start.yTop - start.yBottom);
}

TEST_F(ShellTest, CtrlNWithOrWithoutShiftStartsAGame)
{
    press_key(Qt::Key_N, Qt::ControlModifier, "\x0e");
    EXPECT_EQ(gameState, STATE_PLAYING);
    // Ends the first game; otherwise the state it left would satisfy the second check even if
    // Ctrl+Shift+N did nothing.
    command(102);
    press_key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, "\x0e");
    EXPECT_EQ(gameState, STATE_PLAYING);
}

TEST_F(ShellTest, CtrlFReattachesDetachedControls)
{
    press_key(Qt::Key_F, Qt::ControlModifier, "\x06");
    EXPECT_EQ(controlsHidden, 1);
    // The menu is away from the frame at this point, so the shortcut has to work without it.
    press_key(Qt::Key_F, Qt::ControlModifier, "\x06");
    EXPECT_EQ(controlsHidden, 0);
}

TEST_F(ShellTest, EscapeDoesNothing)
{
    // A game is running first, so that Esc would have something to end or pause.
    command(101);
    press_key(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ(gameState, STATE_PLAYING);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(controlsHidden, 0);
}

TEST_F(ShellTest, WindowCreationShowsTheMenuInTheCurrentLanguage)
{
    // The fixture's window was built with another language, so it is destroyed and a new one
    // created after the index is set; no language command runs, which leaves the relabelling to
    // window creation alone.
    WinDestroyWindow(frameWindow);
    process_test_events();
    language = 4;  // as the settings file would leave it
    open_main_window();
    process_test_events();
    EXPECT_EQ(item_text(1000), "~Jeu");
    EXPECT_EQ(item_text(203), "~Bas");
    // Index 4 belongs to item 305, that is 301 + 4.
    EXPECT_EQ(checked_among(301, 306), "305");
}
