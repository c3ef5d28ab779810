// Shared set-up of the play tests: a clean world, known start values, a
// fixed level clock, a new game like the Play command starts one, and small
// readers of the lists.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "objects/object.h"
#include "play/events.h"
#include "pm/os2.h"

// A presentation space that belongs to no surface: the GPI calls do nothing,
// and the draws still compute `screen` and `drawn`.
constexpr HPS noSurface = 0;

// Seconds returned by the level clock while a test runs.
extern std::time_t testClockSeconds;

// Every global at its start value, then a game of level 1 in progress, past
// its intro, with a fixed level clock and seed; empties the lists.
void reset_play_state();
// Frees the lists and a ship that lies outside them.
void release_play_state();

// What the Play command does: a new ship and the new-game values, the first
// level, then the intro countdown.
void start_test_game();

// The first clock value from `from` on whose level kind (rand() % 20) is
// `kind` and whose next draw modulo `modulus` is `next` (any when -1).
std::time_t clock_for_kind(LONG kind, LONG modulus = 1, LONG next = -1, std::time_t from = 0);

// The numbers the random source gives from `seed`, read one by one in the
// order the game must draw them. Making one seeds the source, so the code
// under test draws the same numbers next.
class Draws {
public:
    explicit Draws(ULONG seed);
    LONG next();
    LONG next(LONG modulus) { return next() % modulus; }
    // random_edge: 2000 for an even number, else 0.
    LONG edge() { return next() % 2 == 0 ? 2000 : 0; }
    void skip(int count);

private:
    std::vector<LONG> numbers_;
    size_t used_ = 0;
};

// Objects of a list, head first.
std::vector<GameObject*> objects_of(const ObjectList& list);
int count_type(const ObjectList& list, LONG type);
// Node count of both lists, walked.
LONG walked_node_count();
// Targets in worldList, walked.
LONG walked_targets();

// The text spelled by the glyphs at height y, left to right, a space for
// every empty cell. '5' and 's' share a glyph and read as 's'.
std::string text_at(LONG y);
// How `text` reads back through text_at: lower case, a space for every
// character without a glyph, blank cells at either end not seen.
std::string as_glyphs(const std::string& text);

// An object placed at (x, y) with facing and speed 0 unless given, drawn once
// so that it can be hit, and added to `list`.
GameObject* place(ObjectList* list, LONG type, LONG x, LONG y, const POINTL* shape, LONG points, LONG facing = 0,
                  float speed = 0.0f, LONG life = 0, LONG drawMode = DRAW_POLYLINE);

// A fingerprint of one object's state and of the whole world.
unsigned long long object_hash(const GameObject* object);
unsigned long long world_hash();

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override { reset_play_state(); }
    void TearDown() override { release_play_state(); }
};

// The trig tables, built once.
void build_trig_tables_for_tests();

// A shown client window, opened once per test program: the game step posts
// to it and invalidates it, and the keys of the actions are pressed on it.
HWND play_window();

// Holds down exactly the actions whose bits (1 << action) are set, by
// pressing and releasing their bound keys on the play window.
void hold_actions(unsigned bits);

// One playing tick as the client runs it: the ship's control, the fire
// cooldown, then the game step.
void playing_tick(HPS hps = noSurface);

// Takes the queued UM_ENTERHISCORE messages out of the queue, returning the
// scores they carry.
std::vector<LONG> take_hiscore_messages();

// Play tests that need the window: clientWindow is the play window, no key
// is held and no old message is queued.
class PlayWindowTest : public PlayTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A presentation space on the play window with the playfield mapped onto it;
// WinReleasePS ends it.
HPS play_surface();

// Listens to play while it lives and keeps what it heard, in order; one at a
// time.
class HeardEvents {
public:
    HeardEvents();
    ~HeardEvents();
    HeardEvents(const HeardEvents&) = delete;
    HeardEvents& operator=(const HeardEvents&) = delete;
    const std::vector<PlayEvent>& events() const;
    int count(PlayEvent event) const;
    void clear();
};

// Checks that the game's bookkeeping matches the lists: the node count, the
// targets left (while a game runs) and, for every object that has moved and
// been drawn, a position inside the field.
void expect_world_consistent(const char* where);
