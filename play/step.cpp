// One tick of play: the level intro zoom, or the world update followed by
// random arrivals, shield decay, the game-over countdown, the level clear and
// the advance to the next level.
#include "play/step.h"

#include "app/language.h"
#include "app/mainwindow.h"
#include "app/shell.h"
#include "objects/bursts.h"
#include "objects/draw.h"
#include "objects/lists.h"
#include "objects/motion.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "objects/text.h"
#include "play/events.h"
#include "play/level.h"
#include "play/placement.h"
#include "play/state.h"
#include "play/world.h"

namespace {

// Language entries of the messages.
constexpr int textGameOver = 19;
constexpr int textLevelClear = 21;
constexpr int textScore = 22;

constexpr LONG upperTextHeight = 1200;
constexpr LONG lowerTextHeight = 800;

constexpr LONG introTicks = 25;
constexpr LONG gameOverTicks = 150;
constexpr LONG titleTicks = 200;

// Enemies only arrive while more than this many targets are alive.
constexpr LONG fewTargets = 5;

// An arrival happens when rand() % modulus is 0, or below the level number.
struct Arrival {
    LONG modulus;
    bool belowLevel;
    Placement rule;
};

constexpr Arrival arrivals[] = {
    // chance below  type           x                y                facing base range colour     shape         points
    {2500, false, {TYPE_FACTORY, Coord::edge,     Coord::edge,     true,  4,   8,    CLR_BROWN, factoryShape, 8}},
    {1000, true,  {TYPE_FIGHTER, Coord::anywhere, Coord::edge,     false, 4,   0,    CLR_BLUE,  fighterShape, 5}},
    {1500, false, {TYPE_GUNSHIP, Coord::edge,     Coord::anywhere, false, 4,   0,    CLR_CYAN,  gunshipShape, 7}},
};

constexpr LONG clearBursts = 10;
constexpr LONG clearBurstSize = 10;

void random_arrivals()
{
    for (const Arrival& arrival : arrivals) {
        // Every test is drawn on every tick, whether or not it may succeed.
        const LONG draw = next_random() % arrival.modulus;
        const bool due = arrival.belowLevel ? draw < level : draw == 0;
        if (due && gameOver == 0 && targetsLeft > fewTargets) {
            place_target(arrival.rule);
        }
    }
}

void decay_shield()
{
    if (shield > 0) {
        --shield;
    }
    if (shield < 0) {
        shield = 0;
    }
}

// The game-over countdown; true when the game has ended and the title is back.
bool run_game_over()
{
    levelActive = 0;
    if (gameOverTimer == gameOverTicks) {
        raise_play_event(PlayEvent::GameOver);
        text_to_glyphs(upperTextHeight, 0, "%s", language_text(textGameOver));
        text_to_glyphs(lowerTextHeight, 0, language_text(textScore), score);
        // Posted, so that the entry dialog opens after this tick has finished.
        WinPostMsg(clientWindow, UM_ENTERHISCORE, MPFROMLONG(score), MPVOID);
    }
    if (gameOverTimer <= 0) {
        clear_lists();
        // The ship's record went with its fatal hit; the next game makes a new one.
        playerShip = nullptr;
        gameState = STATE_TITLE;
        stateTimer = titleTicks;
        WinInvalidateRect(clientWindow, nullptr, TRUE);
        return true;
    }
    --gameOverTimer;
    return false;
}

void celebrate_clear()
{
    raise_play_event(PlayEvent::LevelCleared);
    for (LONG i = 0; i < clearBursts; ++i) {
        const LONG x = next_random() % 2000;
        const LONG y = next_random() % 2000;
        particle_burst(x, y, clearBurstSize);
    }
    text_to_glyphs(upperTextHeight, 0, language_text(textLevelClear), level);
    text_to_glyphs(lowerTextHeight, 0, language_text(textScore), score);
}

// Only the ship is left, or the ship and (normally) its shield outline.
bool playfield_empty()
{
    return nodeCount == 1 || (nodeCount == 2 && shield != 0);
}

void advance_level()
{
    delete_list(playerShip, &worldList);
    if (nodeCount != 0) {
        clear_lists();
    }
    playerShip->x = 1000;
    playerShip->y = 1000;
    playerShip->speed = 0.0f;
    ++level;
    setup_level();
    stateTimer = introTicks;
    WinInvalidateRect(clientWindow, nullptr, TRUE);
}

// One list of the intro: scaled, moved, drawn and aged, with no behaviour.
void intro_list(HPS hps, ObjectList* list, LONG scale)
{
    ObjectNode* next = nullptr;
    for (ObjectNode* node = list->head; node != nullptr; node = next) {
        next = node->next;
        GameObject* object = node->object;
        object->scale = scale;
        move_object(object);
        draw_object_scaled(hps, object);
        if (list == &worldList) {
            if (object->type == TYPE_ROCK_LARGE) {
                object->facing += object->spin;
            }
            expire_world_object(object, nullptr);
        } else {
            expire_object(object, list, nullptr);
        }
    }
}

void redraw_list(HPS hps, const ObjectList* list)
{
    for (const ObjectNode* node = list->head; node != nullptr; node = node->next) {
        redraw_object(hps, node->object);
    }
}

}  // namespace

void intro_tick(HPS hps, LONG scale)
{
    intro_list(hps, &effectList, scale);
    intro_list(hps, &worldList, scale);
}

void game_step(HPS hps)
{
    if (stateTimer > 0) {
        // 25 ticks at 12, 12, 11, 11, ..., 1, 1, 1 times the normal size.
        const LONG scale = stateTimer / 2;
        intro_tick(hps, scale > 0 ? scale : 1);
        --stateTimer;
        return;
    }

    update_world(hps);
    random_arrivals();
    decay_shield();

    if (gameOver != 0 && run_game_over()) {
        return;
    }
    if (targetsLeft != 0) {
        return;
    }
    if (levelActive != 0) {
        celebrate_clear();
    }
    levelActive = 0;
    // The game-over countdown leads to the title instead; the ship is gone then.
    if (gameOver == 0 && playerShip != nullptr && playfield_empty()) {
        advance_level();
    }
}

void redraw_world(HPS hps)
{
    redraw_list(hps, &effectList);
    redraw_list(hps, &worldList);
}

void draw_new_text(HPS hps)
{
    for (ObjectNode* node = effectList.head; node != nullptr; node = node->next) {
        GameObject* object = node->object;
        if (object->type == TYPE_GLYPH && object->drawn == 0) {
            draw_object(hps, object);
        }
    }
}
