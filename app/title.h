// The attract loop's two screens: the spinning title word and the
// information pages.
#pragma once

#include "objects/object.h"

constexpr int TITLE_LETTER_COUNT = 5;
// The letters q, u, a, r, n from left to right; outside every list, alive from
// window creation to exit.
extern GameObject* titleLetters[TITLE_LETTER_COUNT];

// Makes the five title letters; called first when the client is created.
void create_title_letters();
// Destroys the title letters from left to right; called at exit.
void destroy_title_letters();
// One animation step of the letters; every title tick, before the countdown.
void animate_title();
// Draws the letters; every title tick that does not end the title screen.
void draw_title_letters(HPS hps);
// Puts the text of one information page, chosen at random, into effectList.
void build_info_page();
