// The items the game has beside menu 1: where they stand, their texts in
// every language and their mnemonics, their check marks from Quarn.ini, and
// what choosing them changes, shows and saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/added_menu_items.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
#include "pm/gpi/glow.h"
#include "pm/gpi/testing.h"
#include "store/quarn_ini.h"
#include "tests/app/shell_fixture.h"

namespace {

// The item ids of the submenu of menu bar item `bar`, in their order.
std::vector<USHORT> ids_of(USHORT bar)
{
    const HWND submenu = query_submenu(menuWindow, bar);
    std::vector<USHORT> ids;
    const LONG count = LONGFROMMR(WinSendMsg(submenu, MM_QUERYITEMCOUNT, MPVOID, MPVOID));
    for (USHORT id = 1; id < 1100; ++id) {
        MENUITEM item = {};
        if (!WinSendMsg(submenu, MM_QUERYITEM, MPFROM2SHORT(id, FALSE), MPFROMP(&item))) continue;
        if (static_cast<int>(ids.size()) <= item.iPosition) ids.resize(item.iPosition + 1);
        ids[item.iPosition] = id;
    }
    EXPECT_EQ(static_cast<LONG>(ids.size()), count);
    return ids;
}

std::string ini_text()
{
    const auto bytes = file_bytes(QUARN_INI_FILE);
    return std::string(bytes.begin(), bytes.end());
}

// The mnemonic letter of a menu text, in lower case; 0 for none.
char mnemonic_of(const std::string& text)
{
    const std::size_t tilde = text.find('~');
    if (tilde == std::string::npos || tilde + 1 >= text.size()) return 0;
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[tilde + 1])));
}

// Pels of the client whose shown colour is not the surface's; the largest
// distance of any of them, in pels along x or y, from a lit surface pel
// goes to `*reach`.
LONG pels_shown_otherwise(LONG* reach)
{
    const LONG width = clientWidth;
    const LONG height = clientHeight;
    std::vector<bool> lit(static_cast<std::size_t>(width * height));
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) lit[y * width + x] = PmQuerySurfacePel(clientWindow, x, y) != 0;
    LONG count = 0;
    *reach = 0;
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            if (PmQueryShownPel(clientWindow, x, y) == PmQuerySurfacePel(clientWindow, x, y)) continue;
            ++count;
            LONG nearest = 1000;
            for (LONG dy = -12; dy <= 12; ++dy)
                for (LONG dx = -12; dx <= 12; ++dx) {
                    const LONG nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || !lit[ny * width + nx]) continue;
                    nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
                }
            *reach = std::max(*reach, nearest);
        }
    return count;
}

class AddedItems : public ShellTest {};

class AddedItemsOnInFile : public ShellTest {
protected:
    void prepare_files() override
    {
        const std::string text = "glow=on\nscore=on\n";
        put_file(QUARN_INI_FILE, std::vector<unsigned char>(text.begin(), text.end()));
    }
};

class AddedItemsFromFile : public ShellTest {
protected:
    void prepare_files() override
    {
        const std::string text = "sound=off\nfullscreen=off\n";
        put_file(QUARN_INI_FILE, std::vector<unsigned char>(text.begin(), text.end()));
        // German settings: saveOnExit 1, detail 201, language 3, no block.
        put_file("Daruzov2.cfg", {1, 0, 0, 0, 0xC9, 0, 0, 0, 3, 0, 0, 0});
    }
};

}  // namespace

TEST_F(AddedItems, StandBesideTheItemsOfTheMenu)
{
    // Separators (id 65535) stand as 0 in the lists.
    const std::vector<USHORT> game = ids_of(ID_GAME_MENU);
    ASSERT_GE(game.size(), 3u);
    EXPECT_EQ(game[0], ID_PLAY);
    EXPECT_EQ(game[1], ID_WATCH_REPLAY);
    EXPECT_EQ(game[2], ID_PAUSE);
    const std::vector<USHORT> options = ids_of(ID_OPTIONS_MENU);
    const auto frame = std::find(options.begin(), options.end(), ID_FRAME_CONTROLS);
    ASSERT_LT(frame + 2, options.end());
    ASSERT_LT(frame + 4, options.end());
    EXPECT_EQ(frame[1], ID_SOUND);
    EXPECT_EQ(frame[2], ID_FULL_SCREEN);
    EXPECT_EQ(frame[3], ID_GLOW);
    EXPECT_EQ(frame[4], ID_SHOW_SCORE);
    EXPECT_EQ(options.back(), ID_SAVE_ON_EXIT);

    EXPECT_TRUE(item_disabled(ID_WATCH_REPLAY));
    EXPECT_TRUE(item_checked(ID_SOUND));
    EXPECT_FALSE(item_checked(ID_FULL_SCREEN));
    EXPECT_EQ(item_text(ID_SOUND), "S~ound\tCtrl+S");
    EXPECT_EQ(item_text(ID_FULL_SCREEN), "F~ull Screen\tF11");
    EXPECT_FALSE(item_checked(ID_GLOW));
    EXPECT_FALSE(item_checked(ID_SHOW_SCORE));
    EXPECT_FALSE(PmQueryGlow());
    EXPECT_EQ(item_text(ID_GLOW), "~Glow\tCtrl+G");
    EXPECT_EQ(item_text(ID_SHOW_SCORE), "S~how Score");
}

TEST_F(AddedItems, FollowEveryLanguage)
{
    for (LONG l = 0; l < LANGUAGE_COUNT; ++l) {
        command(static_cast<USHORT>(ID_LANGUAGE_FIRST + l));
        for (USHORT id : {ID_WATCH_REPLAY, ID_SOUND, ID_FULL_SCREEN, ID_GLOW, ID_SHOW_SCORE}) {
            const std::string text = item_text(id);
            EXPECT_EQ(text, added_item_text(id, l)) << "language " << l;
            EXPECT_NE(text.find('~'), std::string::npos) << text;
        }
        EXPECT_EQ(item_text(ID_SOUND).substr(item_text(ID_SOUND).find('\t')), "\tCtrl+S");
        EXPECT_EQ(item_text(ID_FULL_SCREEN).substr(item_text(ID_FULL_SCREEN).find('\t')), "\tF11");
        EXPECT_EQ(item_text(ID_GLOW).substr(item_text(ID_GLOW).find('\t')), "\tCtrl+G");
        EXPECT_EQ(item_text(ID_SHOW_SCORE).find('\t'), std::string::npos) << "Show Score has no key";
    }
    EXPECT_EQ(item_text(ID_SOUND), "S~uono\tCtrl+S");
}

TEST_F(AddedItems, SoundAndFullScreenFlipTheirChoiceAndSaveIt)
{
    command(ID_SOUND);
    EXPECT_EQ(soundOn, 0);
    EXPECT_FALSE(item_checked(ID_SOUND));
    EXPECT_EQ(ini_text(), "sound=off\nfullscreen=off\nrumble=on\nfield=square\nvolume=100\nglow=off\nscore=off\n");
    command(ID_FULL_SCREEN);
    EXPECT_EQ(fullScreenOn, 1);
    EXPECT_TRUE(item_checked(ID_FULL_SCREEN));
    EXPECT_EQ(ini_text(), "sound=off\nfullscreen=on\nrumble=on\nfield=square\nvolume=100\nglow=off\nscore=off\n");
    command(ID_SOUND);
    EXPECT_EQ(soundOn, 1);
    EXPECT_TRUE(item_checked(ID_SOUND));
    // Save-on-exit has no say: these choices are not part of the settings.
    EXPECT_FALSE(file_bytes(QUARN_INI_FILE).empty());
}

// In every language each added item has a mnemonic that no other item of
// its menu uses (the table's own items may share one among themselves).
TEST_F(AddedItems, HaveMnemonicsOfTheirOwnInTheirMenu)
{
    const std::vector<USHORT> added = {ID_WATCH_REPLAY, ID_SOUND, ID_FULL_SCREEN, ID_GLOW, ID_SHOW_SCORE};
    for (LONG l = 0; l < LANGUAGE_COUNT; ++l) {
        command(static_cast<USHORT>(ID_LANGUAGE_FIRST + l));
        for (USHORT bar : {ID_GAME_MENU, ID_OPTIONS_MENU}) {
            const std::vector<USHORT> ids = ids_of(bar);
            for (USHORT id : ids) {
                if (std::find(added.begin(), added.end(), id) == added.end()) continue;
                const char letter = mnemonic_of(item_text(id));
                ASSERT_NE(letter, 0) << item_text(id);
                for (USHORT other : ids) {
                    if (other == 0 || other == id) continue;
                    EXPECT_NE(mnemonic_of(item_text(other)), letter)
                        << "language " << l << ": " << item_text(id) << " and " << item_text(other);
                }
            }
        }
    }
}

// Glow and Show Score, from the menu or Ctrl+G: the choice flips, the check
// mark follows, Quarn.ini is saved at once, and the glow is the layer's.
TEST_F(AddedItems, GlowAndShowScoreFlipTheirChoiceAndSaveIt)
{
    struct Step {
        USHORT item;
        bool key;  // Ctrl+G instead of the menu
        LONG glow, score;
    };
    const Step steps[] = {
        {ID_GLOW, false, 1, 0},
        {ID_SHOW_SCORE, false, 1, 1},
        {ID_GLOW, true, 0, 1},
        {ID_SHOW_SCORE, false, 0, 0},
        {ID_GLOW, true, 1, 0},
    };
    for (const Step& step : steps) {
        if (step.key)
            press_key(Qt::Key_G, Qt::ControlModifier, "\x07");
        else
            command(step.item);
        const std::string what = std::to_string(step.item) + (step.key ? " by Ctrl+G" : "");
        EXPECT_EQ(glowOn, step.glow) << what;
        EXPECT_EQ(showScore, step.score) << what;
        EXPECT_EQ(item_checked(ID_GLOW), step.glow == 1) << what;
        EXPECT_EQ(item_checked(ID_SHOW_SCORE), step.score == 1) << what;
        EXPECT_EQ(PmQueryGlow() != FALSE, step.glow == 1) << what;
        const std::string ini = ini_text();
        EXPECT_NE(ini.find(step.glow ? "\nglow=on\n" : "\nglow=off\n"), std::string::npos) << ini;
        EXPECT_NE(ini.find(step.score ? "\nscore=on\n" : "\nscore=off\n"), std::string::npos) << ini;
    }
    command(ID_GLOW);
}

// With the glow on, what the screen shows differs from the surface the game
// draws on, and only within a few pels of what was drawn; with it off again
// the two are the same.
TEST_F(AddedItems, GlowShowsAHaloAroundTheLinesOnlyWhileItIsOn)
{
    tick(60);  // the title letters, turning
    LONG reach = 0;
    ASSERT_GT(PmQuerySurfaceLit(clientWindow, nullptr), 0u);
    EXPECT_EQ(pels_shown_otherwise(&reach), 0);
    command(ID_GLOW);
    tick();
    EXPECT_GT(pels_shown_otherwise(&reach), 1000);
    EXPECT_LE(reach, 6);
    command(ID_GLOW);
    EXPECT_EQ(pels_shown_otherwise(&reach), 0);
    tick();
    EXPECT_EQ(pels_shown_otherwise(&reach), 0);
}

TEST_F(AddedItemsOnInFile, StartWithTheGlowAndTheDisplayOn)
{
    EXPECT_EQ(glowOn, 1);
    EXPECT_EQ(showScore, 1);
    EXPECT_TRUE(item_checked(ID_GLOW));
    EXPECT_TRUE(item_checked(ID_SHOW_SCORE));
    EXPECT_TRUE(PmQueryGlow());
}

TEST_F(AddedItemsFromFile, StartWithTheStoredChoicesInTheStoredLanguage)
{
    EXPECT_EQ(soundOn, 0);
    EXPECT_FALSE(item_checked(ID_SOUND));
    EXPECT_EQ(item_text(ID_SOUND), "~Ton\tCtrl+S");
    EXPECT_EQ(item_text(ID_WATCH_REPLAY), "Bestes Spiel ~ansehen\tCtrl+W");
}
