// Level set-up: per-level state, the ship back in the world, a random level
// kind, its targets and its announcement.
#include "play/level.h"

#include "app/language.h"
#include "objects/lists.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "objects/text.h"
#include "play/events.h"
#include "play/placement.h"
#include "play/shield.h"
#include "play/state.h"

static std::time_t current_seconds() { return std::time(nullptr); }
std::time_t (*levelClock)() = current_seconds;

namespace {

// Level kinds, drawn as rand() % 20; 5..19 are plain rock levels.
enum LevelKind : LONG {
    KIND_SATELLITES = 0,
    KIND_BLACK_HOLE = 1,
    KIND_POLYGUNZZ = 2,
    KIND_FACTORIES = 3,
    KIND_BIG_SPACE = 4,
};
constexpr LONG levelKinds = 20;

// Language entries of the announcements.
constexpr int textSatelliteMadness = 14;
constexpr int textPolygunzz = 15;
constexpr int textFactory = 16;
constexpr int textBlackHole = 17;
constexpr int textBigSpace = 18;
constexpr int textLevel = 20;

constexpr LONG kindTextHeight = 1600;
constexpr LONG levelTextHeight = 800;

// The targets of a level; speed is base + rand() % range (the base alone when
// the range is 0).
constexpr Placement satellite = {
    // type           x                 y                  facing  base range  colour     shape           points
    TYPE_SATELLITE,   Coord::anywhere,  Coord::offCentre,  true,   3,   0,     CLR_CYAN,  satelliteShape, 8};
constexpr Placement fighter = {
    TYPE_FIGHTER,     Coord::edge,      Coord::anywhere,   false,  3,   0,     CLR_BLUE,  fighterShape,   5};
constexpr Placement gunship = {
    TYPE_GUNSHIP,     Coord::anywhere,  Coord::edge,       false,  4,   0,     CLR_CYAN,  gunshipShape,   7};
constexpr Placement factory = {
    TYPE_FACTORY,     Coord::edge,      Coord::anywhere,   true,   2,   8,     CLR_BROWN, factoryShape,   8};
constexpr Placement largeRock = {
    TYPE_ROCK_LARGE,  Coord::offCentre, Coord::offCentre,  true,   2,   8,     CLR_GREEN, rockShapeLarge, 10};

constexpr LONG satellitesOfSwarm = 10;
constexpr LONG mostSatellites = 4;
constexpr LONG polygunzzOfEachKind = 4;
constexpr LONG factoriesOfLevel = 4;

// A shield above this is shown around the ship from the level's start.
constexpr LONG visibleShield = 3;

void announce_kind(int entry)
{
    text_to_glyphs(kindTextHeight, 0, "%s", language_text(entry));
}

void place(const Placement& rule, LONG count)
{
    for (LONG i = 0; i < count; ++i) {
        place_target(rule);
    }
}

}  // namespace

void setup_level()
{
    gameOverTimer = 150;
    gameOver = 0;
    blackHoleZone = 0;
    bigSpace = 0;
    targetsLeft = 0;

    // Reseeding from the clock makes two games started in the same second
    // play the same first level.
    seed_random(static_cast<ULONG>(levelClock()));
    levelActive = 1;
    raise_play_event(PlayEvent::LevelStart);

    const LONG kind = next_random() % levelKinds;

    if (playerShip != nullptr) {
        add_list(playerShip, &worldList);
        if (shield > visibleShield) {
            add_shield_outline(shield);
        }
    }

    LONG satellites = 0;
    if (kind == KIND_SATELLITES) {
        announce_kind(textSatelliteMadness);
        satellites = satellitesOfSwarm;
    } else {
        satellites = level - 5 + next_random() % 7;
        if (satellites > mostSatellites) {
            satellites = mostSatellites;
        }
    }
    place(satellite, satellites);

    if (kind == KIND_POLYGUNZZ) {
        announce_kind(textPolygunzz);
        place(fighter, polygunzzOfEachKind);
        place(gunship, polygunzzOfEachKind);
    }
    if (kind == KIND_FACTORIES) {
        announce_kind(textFactory);
        place(factory, factoriesOfLevel);
    }
    if (kind == KIND_BLACK_HOLE || kind >= KIND_BIG_SPACE) {
        for (LONG i = 0; i < level + 1; ++i) {
            // Each rock gets its own outline: the factory copies the buffer.
            random_polygon(rockShapeLarge, 10, 100);
            place_target(largeRock);
        }
    }
    if (kind == KIND_BLACK_HOLE) {
        blackHoleZone = 1;
        announce_kind(textBlackHole);
    }
    if (kind == KIND_BIG_SPACE) {
        bigSpace = 1;
        announce_kind(textBigSpace);
    }

    text_to_glyphs(levelTextHeight, 0, language_text(textLevel), level);
}
