// The items the game has beside menu 1: where they stand, their texts in
// every language, their check marks from Quarn.ini, and what choosing them
// changes and saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/added_menu_items.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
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

class AddedItems : public ShellTest {};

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
    EXPECT_EQ(frame[1], ID_SOUND);
    EXPECT_EQ(frame[2], ID_FULL_SCREEN);
    EXPECT_EQ(options.back(), ID_SAVE_ON_EXIT);

    EXPECT_TRUE(item_disabled(ID_WATCH_REPLAY));
    EXPECT_TRUE(item_checked(ID_SOUND));
    EXPECT_FALSE(item_checked(ID_FULL_SCREEN));
    EXPECT_EQ(item_text(ID_SOUND), "S~ound\tCtrl+S");
    EXPECT_EQ(item_text(ID_FULL_SCREEN), "F~ull Screen\tF11");
}

TEST_F(AddedItems, FollowEveryLanguage)
{
    for (LONG l = 0; l < LANGUAGE_COUNT; ++l) {
        command(static_cast<USHORT>(ID_LANGUAGE_FIRST + l));
        for (USHORT id : {ID_WATCH_REPLAY, ID_SOUND, ID_FULL_SCREEN}) {
            const std::string text = item_text(id);
            EXPECT_EQ(text, added_item_text(id, l)) << "language " << l;
            EXPECT_NE(text.find('~'), std::string::npos) << text;
        }
        EXPECT_EQ(item_text(ID_SOUND).substr(item_text(ID_SOUND).find('\t')), "\tCtrl+S");
        EXPECT_EQ(item_text(ID_FULL_SCREEN).substr(item_text(ID_FULL_SCREEN).find('\t')), "\tF11");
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

TEST_F(AddedItemsFromFile, StartWithTheStoredChoicesInTheStoredLanguage)
{
    EXPECT_EQ(soundOn, 0);
    EXPECT_FALSE(item_checked(ID_SOUND));
    EXPECT_EQ(item_text(ID_SOUND), "~Ton\tCtrl+S");
    EXPECT_EQ(item_text(ID_WATCH_REPLAY), "Bestes Spiel ~ansehen\tCtrl+W");
}
