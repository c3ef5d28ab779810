// The title screen: the five letters of "quarn" zoom in from more than six
// times their size while they turn, then keep turning in place.
#include "app/title.h"

#include "app/shell.h"
#include "objects/draw.h"
#include "objects/text.h"

GameObject* titleLetters[TITLE_LETTER_COUNT] = {};

namespace {

constexpr char titleWord[TITLE_LETTER_COUNT + 1] = "quarn";
constexpr LONG firstLetterX = 600;
constexpr LONG letterSpacing = 200;
constexpr LONG titleY = 1000;
constexpr LONG turnPerTick = 10;
constexpr LONG finalScale = 5;

}  // namespace

void create_title_letters()
{
    // A window created again (the tests do) gets new letters, not a leak.
    destroy_title_letters();
    for (int i = 0; i < TITLE_LETTER_COUNT; ++i) {
        LONG count = 0;
        const POINTL* shape = glyph_shape(titleWord[i], &count);
        titleLetters[i] = create_object(TYPE_INERT, firstLetterX + letterSpacing * i, titleY, 0, 0.0f, DRAW_POLYLINE,
                                        0, CLR_BLUE, shape, count);
    }
}

void destroy_title_letters()
{
    for (GameObject*& letter : titleLetters) {
        if (letter) destroy_object(letter);
        letter = nullptr;
    }
}

void animate_title()
{
    // Falls by one every third tick from 33 and stops at 5 when stateTimer
    // reaches 117. The facing is never reset: each title screen goes on
    // turning from where the last one stopped.
    LONG scale = (stateTimer - 100) / 3;
    if (scale < finalScale) scale = finalScale;
    for (GameObject* letter : titleLetters) {
        if (letter == nullptr) continue;
        letter->scale = scale;
        letter->facing += turnPerTick;
    }
}

void draw_title_letters(HPS hps)
{
    for (GameObject* letter : titleLetters) {
        if (letter == nullptr) continue;
        letter->y = titleY;
        draw_object_scaled(hps, letter);
    }
}
