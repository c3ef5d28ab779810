// The resource tables that the window layer turns into the menu bar, the
// keyboard shortcuts and the window icon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

struct ExpectedItem {
    LONG depth;
    USHORT id;
    USHORT style;
    USHORT attribute;
};

constexpr USHORT T = MIS_TEXT;
constexpr USHORT S = MIS_TEXT | MIS_SUBMENU;
constexpr USHORT SEP = MIS_SEPARATOR;

const std::vector<ExpectedItem> expectedMenu = {
    {0, 1000, S, 0},
    {1, 101, T, 0}, {1, 103, T, MIA_DISABLED}, {1, 102, T, MIA_DISABLED}, {1, 65535, SEP, MIA_DISABLED}, {1, 199, T, 0},
    {0, 1001, S, 0},
    {1, 1010, S, 0}, {2, 201, T, 0}, {2, 202, T, 0}, {2, 203, T, 0},
    {1, 309, T, 0},
    {1, 65535, SEP, MIA_DISABLED},
    {1, 1011, S, 0}, {2, 301, T, 0}, {2, 302, T, 0}, {2, 303, T, 0}, {2, 304, T, 0}, {2, 305, T, 0}, {2, 306, T, 0},
    {1, 65535, SEP, MIA_DISABLED},
    {1, 307, T, 0}, {1, 308, T, 0},
    {1, 65535, SEP, MIA_DISABLED},
    {1, 204, T, 0},
    {0, 1002, S, 0},
    {1, 999, T, 0},
};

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
    return self.substr(0, self.rfind("/tests/"));
}

}  // namespace

TEST(MenuResource, HasTheTreeOfTheMainMenu)
{
    const MenuTemplate* menu = menu_one();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->count, expectedMenu.size());
    for (ULONG i = 0; i < menu->count; ++i) {
        const MenuItemTemplate& item = menu->items[i];
        SCOPED_TRACE(testing::Message() << "position " << i << ", id " << item.id);
        EXPECT_EQ(item.depth, expectedMenu[i].depth);
        EXPECT_EQ(item.id, expectedMenu[i].id);
        EXPECT_EQ(item.style, expectedMenu[i].style);
        EXPECT_EQ(item.attribute, expectedMenu[i].attribute);
        EXPECT_EQ(item.text == nullptr, item.style == MIS_SEPARATOR);
        // A submenu opener is followed by its own, deeper items.
        if (item.style & MIS_SUBMENU) {
            ASSERT_LT(i + 1, menu->count);
            EXPECT_EQ(menu->items[i + 1].depth, item.depth + 1);
        }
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
    EXPECT_EQ(table->count, 13u);
    const MenuTemplate* menu = menu_one();
    int shortcuts = 0;
    for (ULONG i = 0; i < menu->count; ++i) {
        const char* text = menu->items[i].text;
        const char* tab = text ? std::strstr(text, "\tCtrl+") : nullptr;
        if (!tab) continue;
        ++shortcuts;
        const char upper = tab[6];
        const char lower = static_cast<char>(upper - 'A' + 'a');
        for (char key : {upper, lower}) {
            bool found = false;
            for (ULONG k = 0; k < table->count; ++k) {
                const AccelEntry& entry = table->entries[k];
                if (entry.key == static_cast<USHORT>(key) && entry.cmd == menu->items[i].id) {
                    EXPECT_EQ(entry.fs, AF_CHAR | AF_CONTROL) << key;
                    found = true;
                }
            }
            EXPECT_TRUE(found) << "Ctrl+" << key << " for item " << menu->items[i].id;
        }
    }
    EXPECT_EQ(shortcuts, 6);
}

TEST(AcceleratorResource, EscapeSendsACommandNoItemCarries)
{
    const AccelTable* table = accelerators_one();
    const AccelEntry& last = table->entries[table->count - 1];
    EXPECT_EQ(last.key, 0x1B);
    EXPECT_EQ(last.fs, AF_CHAR);
    EXPECT_EQ(last.cmd, 104);
    EXPECT_EQ(text_of(104), "");
}

TEST(IconResource, IsTheCheckedInSvgFile)
{
    ASSERT_EQ(programResources.iconCount, 1u);
    EXPECT_EQ(programResources.icons[0].id, 1u);
    std::ifstream file(source_dir() + "/resources/icon.svg", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), programResources.icons[0].svg);
}
