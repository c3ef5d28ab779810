#include "app/title.h"

GameObject* titleLetters[TITLE_LETTER_COUNT] = {};

// Will create the five letters of the title word from the glyph set.
void create_title_letters() {}

void destroy_title_letters()
{
    for (GameObject*& letter : titleLetters) {
        if (letter) destroy_object(letter);
        letter = nullptr;
    }
}

// Will zoom the letters in as stateTimer runs down and turn them by 10 degrees.
void animate_title() {}

// Will draw the letters at their place with the scaled draw.
void draw_title_letters(HPS) {}

// Will build the high-score page or the credits and keys page.
void build_info_page() {}
