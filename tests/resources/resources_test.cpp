// The resource tables that the window layer turns into the menu bar, the
// keyboard shortcuts and the window icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

// Checks the menu, accelerator and icon tables in programResources against the rules the window
// layer needs, and against each other. The menu is a flat list in which an item's depth alone
// tells which submenu it belongs to, so the tests walk it by position and compare neighbours.
// Shortcuts are read out of the menu labels and looked up among the accelerators. The tests only
// read the tables, so they can run in any order.
const MenuTemplate* menu_one()
{
    for (ULONG i = 0; i < programResources.menuCount; ++i)
        if (programResources.menus[i].id == 1) return &programResources.menus[i];
    return nullptr;
}

const AccelTable* accelerators_one()
{
    for (ULONG i = 0; i < programResources.accelTableCount; ++i)
        if (programResources.accelTables[i].id == 1) return &programResources.accelTables[i];
    return nullptr;
}

// Takes the first item with the id. An empty result means that no item has it, which the Escape
// test uses to show that its command is absent from the menu.
std::string text_of(USHORT id)
{
    const MenuTemplate* menu = menu_one();
    for (ULONG i = 0; i < menu->count; ++i)
        if (menu->items[i].id == id) return menu->items[i].text;
    return "";
}

// The source tree: from the test environment, else from where this file was compiled.
std::string source_dir()
{
    if (const char* dir = std::getenv("QUARN_SOURCE_DIR")) return dir;
    const std::string self = __FILE__;
    // The last "/tests/" is the one that counts, so a tree that itself lies below a folder of that
    // name still works: "/a/tests/b/tests/resources/resources_test.cpp" gives "/a/tests/b".
    return self.substr(0, self.rfind("/tests/"));
}

}  // namespace

// The template must make a sound tree: it opens at the bar, never skips a
// level, every submenu has items, an item id names one item, and every
// label has one mnemonic.
TEST(MenuResource, MakesASoundTree)
{
    const MenuTemplate* menu = menu_one();
    ASSERT_NE(menu, nullptr);
    ASSERT_GT(menu->count, 0u);
    EXPECT_EQ(menu->items[0].depth, 0);
    std::set<USHORT> ids;
    for (ULONG i = 0; i < menu->count; ++i) {
        const MenuItemTemplate& item = menu->items[i];
        SCOPED_TRACE(testing::Message() << "position " << i << ", id " << item.id);
        if (i > 0) {
            // Depth may fall by any amount, which closes several submenus at once, but may rise by
            // only one: 0, 1, 2, 0 is sound, while 0, 2 has an item without a parent.
            EXPECT_LE(item.depth, menu->items[i - 1].depth + 1);
        }
        const bool opens = item.style & MIS_SUBMENU;
        const bool hasItems = i + 1 < menu->count && menu->items[i + 1].depth == item.depth + 1;
        // Checked both ways: a submenu without items fails, and so do deeper items below an entry
        // that is not marked as a submenu. The last entry can never open one.
        EXPECT_EQ(opens, hasItems);
        if (item.style & MIS_SEPARATOR) {
            EXPECT_EQ(item.text, nullptr);
        } else {
            ASSERT_NE(item.text, nullptr);
            // Separators do not get here, so they may share an id.
            EXPECT_TRUE(ids.insert(item.id).second) << "the id names two items";
            const std::string text = item.text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '~'), 1) << text;
        }
    }
}

// Items that the program checks one at a time share a submenu of their own.
TEST(MenuResource, EachChoiceOfOneLivesInItsOwnSubmenu)
{
    const MenuTemplate* menu = menu_one();
    ASSERT_NE(menu, nullptr);
    struct Group {
        USHORT submenu, first, last;
    };
    const Group groups[] = {
        // submenu  first  last
        {1010,      201,   203},   // detail levels
        {1011,      301,   306},   // languages
    };
    for (const Group& g : groups) {
        // The count serves as "not found", since no position can equal it.
        ULONG opener = menu->count;
        for (ULONG i = 0; i < menu->count; ++i)
            if (menu->items[i].id == g.submenu) opener = i;
        ASSERT_LT(opener, menu->count) << g.submenu;
        std::set<USHORT> inside;
        // The submenu ends at the first item that is no deeper than its opener. Separators and
        // nested items count as well, so any extra entry makes the sets differ.
        for (ULONG i = opener + 1; i < menu->count && menu->items[i].depth > menu->items[opener].depth; ++i)
            inside.insert(menu->items[i].id);
        std::set<USHORT> wanted;
        for (USHORT id = g.first; id <= g.last; ++id) wanted.insert(id);
        EXPECT_EQ(inside, wanted) << g.submenu;
    }
}

TEST(MenuResource, CarriesTheEnglishLabels)
{
    EXPECT_EQ(text_of(1000), "~Game");
    EXPECT_EQ(text_of(101), "~Play\tCtrl+N");
    EXPECT_EQ(text_of(199), "E~xit\tCtrl+X");
    EXPECT_EQ(text_of(1010), "~Detail");
    EXPECT_EQ(text_of(309), "~Key Mapping...");
    EXPECT_EQ(text_of(304), "~German");
    EXPECT_EQ(text_of(204), "~Save settings on exit");
    EXPECT_EQ(text_of(999), "~About...");
}

TEST(AcceleratorResource, EveryShortcutShownInTheMenuWorksInBothCases)
{
    const AccelTable* table = accelerators_one();
    ASSERT_NE(table, nullptr);
    // Six shortcuts in two cases each, plus Escape: 6 * 2 + 1 = 13. A new shortcut changes this
    // number and the count at the end.
    EXPECT_EQ(table->count, 13u);
    const MenuTemplate* menu = menu_one();
    int shortcuts = 0;
    for (ULONG i = 0; i < menu->count; ++i) {
        const char* text = menu->items[i].text;
        const char* tab = text ? std::strstr(text, "\tCtrl+") : nullptr;
        if (!tab) continue;
        ++shortcuts;
        // The text found is six characters long, tab included, so the letter follows at index 6.
        // For "N" the next line gives 78 - 65 + 97 = 110, which is "n".
        const char upper = tab[6];
        const char lower = static_cast<char>(upper - 'A' + 'a');
        for (char key : {upper, lower}) {
            bool found = false;
            for (ULONG k = 0; k < table->count; ++k) {
                const AccelEntry& entry = table->entries[k];
                // Key and command must match in the same entry; a key bound to another command
                // does not count as found.
                if (entry.key == static_cast<USHORT>(key) && entry.cmd == menu->items[i].id) {
                    EXPECT_EQ(entry.fs, AF_CHAR | AF_CONTROL) << key;
                    found = true;
                }
            }
            EXPECT_TRUE(found) << "Ctrl+" << key << " for item " << menu->items[i].id;
        }
    }
    // Without this the test would pass if no label showed a shortcut at all.
    EXPECT_EQ(shortcuts, 6);
}

TEST(AcceleratorResource, EscapeSendsACommandNoItemCarries)
{
    const AccelTable* table = accelerators_one();
    const AccelEntry& last = table->entries[table->count - 1];
    // 0x1B is the Escape character. It is matched as a plain character, without the Ctrl flag that
    // the other shortcuts carry.
    EXPECT_EQ(last.key, 0x1B);
    EXPECT_EQ(last.fs, AF_CHAR);
    EXPECT_EQ(last.cmd, 104);
    EXPECT_EQ(text_of(104), "");
}

TEST(IconResource, IsTheCheckedInSvgFile)
{
    ASSERT_EQ(programResources.iconCount, 1u);
    EXPECT_EQ(programResources.icons[0].id, 1u);
    // Binary mode keeps line ends as they are, because the embedded copy is compared byte for
    // byte. Editing the file without updating the table fails here.
    std::ifstream file(source_dir() + "/resources/icon.svg", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), programResources.icons[0].svg);
}
