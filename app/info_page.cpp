// The information screen: the high-score table or the credits and keys page,
// chosen at random, as lines of text glyphs that only the repaint draws.
#include "app/language.h"
#include "app/title.h"
#include "controls/bindings.h"
#include "controls/names.h"
#include "objects/base_letters.h"
#include "objects/random.h"
#include "objects/text.h"
#include "store/hiscores.h"

namespace {

// Language table entries of the two pages.
constexpr int textHiscoreHeading = 23;
constexpr int textHiscoreColumns = 24;
constexpr int textCreditsHeading = 25;
constexpr int textCredits = 26;
constexpr int textKeys = 27;

constexpr LONG headingY = 1800;
constexpr LONG secondLineY = 1600;
constexpr LONG keysHeadingY = 1400;
constexpr LONG firstRowY = 1460;
constexpr LONG rowStep = 100;

struct KeyLine {
    LONG action;
    LONG y;
};

// Thrust first, then the turns, then fire.
constexpr KeyLine keyLines[] = {
    // action              y
    {ACTION_THRUST,      1200},
    {ACTION_TURN_LEFT,   1100},
    {ACTION_TURN_RIGHT,  1000},
    {ACTION_FIRE,         900},
};

void build_hiscore_page()
{
    text_to_glyphs(headingY, 0, "%s", language_text(textHiscoreHeading));
    text_to_glyphs(secondLineY, 0, "%s", language_text(textHiscoreColumns));
    for (int i = 0; i < HISCORE_ROWS; ++i) {
        const HiScoreEntry& row = hiScores[i];
        char name[HISCORE_NAME_SIZE + 1];
        hiscore_name(row, name);
        // The glyphs have no accents: a name shows its accented letters as
        // the plain ones, and keeps its column widths.
        to_base_letters(name);
        // The score is unsigned: the largest one a file can hold shows as
        // itself, not as a negative number.
        text_to_glyphs(firstRowY - rowStep * i, 0, "%2d     %-12s %5u    %2d", i + 1, name,
                       static_cast<unsigned>(row.score), static_cast<int>(row.level));
    }
}

void build_credits_page()
{
    text_to_glyphs(headingY, 0, "%s", language_text(textCreditsHeading));
    text_to_glyphs(secondLineY, 0, "%s", language_text(textCredits));
    text_to_glyphs(keysHeadingY, 0, "%s", language_text(textKeys));
    for (const KeyLine& line : keyLines) {
        char text[64];
        key_help_line(line.action, text, sizeof text);
        text_to_glyphs(line.y, 0, "%s", text);
    }
}

}  // namespace

void build_info_page()
{
    if (next_random() % 2 == 0)
        build_hiscore_page();
    else
        build_credits_page();
}
