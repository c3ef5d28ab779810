// The two information pages: what each line says and where it stands, and
// the repaint that shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/language.h"
#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/title.h"
#include "objects/lists.h"
#include "objects/random.h"
#include "objects/text.h"
#include "pm/gpi/testing.h"
#include "store/hiscores.h"
#include "tests/app/shell_fixture.h"

namespace {

using Cells = std::vector<std::pair<LONG, char>>;  // glyph x and character

constexpr char glyphChars[] = "/0123456789abcdefghijklmnopqrstuvwxyz";

// The first character of the glyph set whose shape `points` are: '5' and 's'
// look alike and both read as '5'.
char character_of(const POINTL* points, LONG count)
{
    for (const char* c = glyphChars; *c != '\0'; ++c) {
        LONG n = 0;
        const POINTL* shape = glyph_shape(*c, &n);
        if (n == count && std::memcmp(shape, points, sizeof(POINTL) * static_cast<size_t>(n)) == 0) return *c;
    }
    return '?';
}

// The glyphs of effectList at height y, left to right.
Cells glyphs_at(LONG y)
{
    Cells cells;
    for (const ObjectNode* node = effectList.head; node != nullptr; node = node->next) {
        const GameObject* glyph = node->object;
        EXPECT_EQ(glyph->type, TYPE_GLYPH);
        EXPECT_EQ(glyph->color, CLR_YELLOW);
        if (glyph->y == y) cells.emplace_back(glyph->x, character_of(glyph->model, glyph->pointCount));
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

// The glyphs a centred line of `text` must give.
Cells line_of(const std::string& text)
{
    Cells cells;
    const LONG x = 1000 - static_cast<LONG>(text.size()) * 30 / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        LONG n = 0;
        if (const POINTL* shape = glyph_shape(text[i], &n))
            cells.emplace_back(x + 30 * static_cast<LONG>(i), character_of(shape, n));
    }
    return cells;
}

std::vector<LONG> heights()
{
    std::vector<LONG> ys;
    for (const ObjectNode* node = effectList.head; node != nullptr; node = node->next)
        if (std::find(ys.begin(), ys.end(), node->object->y) == ys.end()) ys.push_back(node->object->y);
    std::sort(ys.rbegin(), ys.rend());
    return ys;
}

// Seeds the random source so that the next page is the high-score page
// (an even draw) or the credits page (odd).
void choose_page(bool hiscores)
{
    for (ULONG seed = 1;; ++seed) {
        seed_random(seed);
        if ((next_random() % 2 == 0) == hiscores) {
            seed_random(seed);
            return;
        }
    }
}

}  // namespace

TEST_F(ShellTest, HiscorePageShowsTheTableRowsFrom1460Down)
{
    // The default table came with the window, written to the empty directory.
    choose_page(true);
    build_info_page();
    EXPECT_EQ(heights(), (std::vector<LONG>{1800, 1600, 1460, 1360, 1260, 1160, 1060, 960, 860, 760, 660, 560}));
    EXPECT_EQ(glyphs_at(1800), line_of("Q U A R N  F O R  O S / 2  H I S C O R E S"));
    EXPECT_EQ(glyphs_at(1600), line_of("Rank    Name          Score  Level"));
    EXPECT_EQ(glyphs_at(1460), line_of(" 1     Pemba         2000     4"));
    EXPECT_EQ(glyphs_at(1360), line_of(" 2     KOR4100       1000     4"));
    EXPECT_EQ(glyphs_at(560), line_of("10     Gret           100     3"));
}

TEST_F(ShellTest, HiscoreRowsKeepTheirColumnsForOddNamesAndScores)
{
    std::memcpy(hiScores[0].name, "ABCDEFGHIJKL", 12);  // no terminator
    hiScores[0].score = 4294967295u;
    hiScores[1].name[0] = '\0';
    hiScores[1].score = 123456;
    hiScores[1].level = 12;
    choose_page(true);
    build_info_page();
    EXPECT_EQ(glyphs_at(1460), line_of(" 1     ABCDEFGHIJKL 4294967295     4"));
    EXPECT_EQ(glyphs_at(1360), line_of(" 2                  123456    12"));
}

TEST_F(ShellTest, AccentedLettersOfANameShowAsTheirPlainLetters)
{
    std::strcpy(hiScores[0].name, "J\x82\x94");          // Jéö
    std::strcpy(hiScores[1].name, "Pe\xA4" "a \xE1\x90"); // Peña ßÉ
    choose_page(true);
    build_info_page();
    EXPECT_EQ(glyphs_at(1460), line_of(" 1     Jeo           2000     4"));
    EXPECT_EQ(glyphs_at(1360), line_of(" 2     Pena sE       1000     4"));
    // Only the page reads them so: the table keeps the letters as stored.
    EXPECT_STREQ(hiScores[0].name, "J\x82\x94");
}

TEST_F(ShellTest, CreditsPageShowsTheKeysOfThrustTurnsAndFire)
{
    choose_page(false);
    build_info_page();
    EXPECT_EQ(heights(), (std::vector<LONG>{1800, 1600, 1400, 1200, 1100, 1000, 900}));
    EXPECT_EQ(glyphs_at(1800), line_of("QUARN BLITZVANE FOR OS/2 WARP"));
    EXPECT_EQ(glyphs_at(1600), line_of(LanguageTable[26]));
    EXPECT_EQ(glyphs_at(1400), line_of("Keys"));
    EXPECT_EQ(glyphs_at(1200), line_of("Up         Thrust"));
    EXPECT_EQ(glyphs_at(1100), line_of("Left       Turn Left"));
    EXPECT_EQ(glyphs_at(1000), line_of("Right      Turn Right"));
    EXPECT_EQ(glyphs_at(900), line_of("Space      Fire"));
}

TEST_F(ShellTest, NextPageIsInTheNewLanguage)
{
    command(303);  // Dutch
    choose_page(false);
    build_info_page();
    EXPECT_EQ(glyphs_at(1800), line_of("QUARN BLITZVANE VOOR OS/2 WARP"));
    EXPECT_EQ(glyphs_at(1200), line_of("Up         Stuwkracht"));
    clear_lists();
    choose_page(true);
    build_info_page();
    EXPECT_EQ(glyphs_at(1600), line_of("Rang    Naam          Score  Niveau"));
}

TEST_F(ShellTest, ARepaintOfTheInformationScreenDrawsTheWholePage)
{
    choose_page(true);
    stateTimer = 1;
    tick();
    ASSERT_EQ(gameState, STATE_INFO);
    pump_messages();
    // Every line's glyphs cross the pel row of its height; nothing else is
    // drawn between the lines.
    auto yellow_in_row = [](LONG pageY) {
        const LONG py = pageY * clientHeight / 2000;
        int count = 0;
        for (LONG px = 0; px < clientWidth; ++px) count += PmQuerySurfacePel(clientWindow, px, py) == 0xFFFF00;
        return count;
    };
    for (LONG y : {1800, 1600, 1460, 1360, 1260, 1160, 1060, 960, 860, 760, 660, 560}) EXPECT_GT(yellow_in_row(y), 0) << y;
    for (LONG y : {1900, 1700, 1520, 500, 100}) EXPECT_EQ(yellow_in_row(y), 0) << y;
    // Covered and uncovered: the next repaint draws it all again.
    const RECTL all = {0, 0, clientWidth, clientHeight};
    HPS hps = WinGetPS(clientWindow);
    WinFillRect(hps, &all, CLR_BLACK);
    WinReleasePS(hps);
    ASSERT_EQ(yellow_in_row(1460), 0);
    WinInvalidateRect(clientWindow, nullptr, TRUE);
    pump_messages();
    for (LONG y : {1800, 1600, 1460, 560}) EXPECT_GT(yellow_in_row(y), 0) << y;
}
