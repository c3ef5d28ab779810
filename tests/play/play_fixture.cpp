// Shared set-up of the play tests.
#include "play_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "app/game_session.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/start_values.h"
#include "controls/bindings.h"
#include "objects/draw.h"
#include "objects/lists.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "objects/text.h"
#include "objects/trig.h"
#include "play/level.h"
#include "play/ship.h"
#include "play/state.h"
#include "play/step.h"
#include "tests/support/keys.h"
#include "tests/support/pm_fixture.h"

// Sets up and inspects a play world held in globals: the ship, the two object lists, the level
// clock and the random source. A reset frees the old objects, restores start values and then fixes
// clock and seed, so that each test begins from the same state. Readers walk the lists afresh and
// turn them into counts, text or hashes to compare with the game's own bookkeeping. Window tests
// also press real keys and empty the message queue, so they must leave both clean for the next
// test.
std::time_t testClockSeconds = 1000;

namespace {

std::time_t test_clock() { return testClockSeconds; }

bool in_list(const ObjectList& list, const GameObject* object)
{
    for (const ObjectNode* node = list.head; node != nullptr; node = node->next) {
        if (node->object == object) {
            return true;
        }
    }
    return false;
}

void mix(unsigned long long& hash, long long value)
{
    // FNV-1a over the eight bytes of the value.
    for (int i = 0; i < 8; ++i) {
        // Bytes go in lowest first by shifting, so the hash doesn't depend on the machine's byte
        // order: 0x0102 mixes 0x02, then 0x01, then six zeros.
        hash ^= static_cast<unsigned long long>(value >> (8 * i)) & 0xFFu;
        hash *= 0x100000001B3ull;
    }
}

}  // namespace

void reset_play_state()
{
    build_trig_tables();
    // Freeing comes before the start values, because the objects are found through playerShip and
    // the list heads.
    release_play_state();
    reset_start_values();
    // What differs from a fresh start: a game of level 1 is running, past its
    // intro, with the new-game weapons, on a fixed clock and seed.
    lives = 3;
    level = 1;
    gameOverTimer = 150;
    levelActive = 1;
    turnStep = 10;
    fireDelay = 8;
    missileLife = 20;
    gunMode = 1;
    gameState = STATE_PLAYING;
    stateTimer = 0;
    testClockSeconds = 1000;
    levelClock = test_clock;
    seed_random(1);
}

void release_play_state()
{
    // A ship in worldList is freed with that list below, so only one outside it is destroyed here;
    // without the test it would be freed twice.
    if (playerShip != nullptr && !in_list(worldList, playerShip)) {
        destroy_object(playerShip);
    }
    playerShip = nullptr;
    clear_lists();
    nodeCount = 0;
}

void start_test_game()
{
    release_play_state();
    // The real New Game command: the ship, the new-game values, the first level.
    new_game();
}

std::time_t clock_for_kind(LONG kind, LONG modulus, LONG next, std::time_t from)
{
    // Tries each second as a seed. The first draw must give the kind, as 43 gives 3, and the
    // second is made only after that match. The loop has no upper limit, so kind must lie in 0..19
    // and next below modulus. The random source is left advanced, not restored.
    for (std::time_t t = from;; ++t) {
        seed_random(static_cast<ULONG>(t));
        if (next_random() % 20 != kind) {
            continue;
        }
        if (next < 0 || next_random() % modulus == next) {
            return t;
        }
    }
}

Draws::Draws(ULONG seed)
{
    seed_random(seed);
    numbers_.reserve(4096);
    for (int i = 0; i < 4096; ++i) {
        numbers_.push_back(next_random());
    }
    // Reading ahead used up the source; seeding again puts it back at the first number, and next()
    // then reads the copy without disturbing the game's draws.
    seed_random(seed);
}

LONG Draws::next()
{
    if (used_ == numbers_.size()) {
        ADD_FAILURE() << "more draws than the test foresaw";
        return 0;
    }
    return numbers_[used_++];
}

void Draws::skip(int count)
{
    for (int i = 0; i < count; ++i) {
        next();
    }
}

std::vector<GameObject*> objects_of(const ObjectList& list)
{
    // The pointers are copied, so a caller may loop while the list changes, but each pointer is
    // good only as long as its object lives.
    std::vector<GameObject*> objects;
    for (const ObjectNode* node = list.head; node != nullptr; node = node->next) {
        objects.push_back(node->object);
    }
    return objects;
}

int count_type(const ObjectList& list, LONG type)
{
    int count = 0;
    for (const GameObject* object : objects_of(list)) {
        count += object->type == type ? 1 : 0;
    }
    return count;
}

LONG walked_node_count()
{
    return static_cast<LONG>(objects_of(worldList).size() + objects_of(effectList).size());
}

LONG walked_targets()
{
    LONG count = 0;
    for (const GameObject* object : objects_of(worldList)) {
        count += is_target_type(object->type) ? 1 : 0;
    }
    return count;
}

std::string text_at(LONG y)
{
    // Letters come before digits, so the shape shared by 's' and '5' matches 's' first and the
    // search stops there.
    static const char glyphChars[] = "/abcdefghijklmnopqrstuvwxyz0123456789";
    std::map<LONG, char> cells;
    for (const GameObject* object : objects_of(effectList)) {
        if (object->type != TYPE_GLYPH || object->y != y) {
            continue;
        }
        for (const char* c = glyphChars; *c != '\0'; ++c) {
            LONG count = 0;
            const POINTL* shape = glyph_shape(*c, &count);
            // The counts are compared first so that memcmp stays inside both arrays. The model is
            // used rather than the screen points, which change with position.
            if (count == object->pointCount &&
                std::memcmp(shape, object->model, sizeof(POINTL) * static_cast<size_t>(count)) == 0) {
                // The map sorts by x, so the order of the glyphs in the list doesn't matter.
                cells[object->x] = *c;
                break;
            }
        }
    }
    std::string text;
    LONG x = cells.empty() ? 0 : cells.begin()->first;
    for (const auto& [cellX, c] : cells) {
        // Cells are 30 wide: after a glyph at 100, x is 130, so one at 190 gets two spaces before
        // it.
        for (; x < cellX; x += 30) {
            text += ' ';
        }
        text += c;
        x = cellX + 30;
    }
    return text;
}

std::string as_glyphs(const std::string& text)
{
    std::string glyphs;
    for (char c : text) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool hasGlyph = lower == '/' || (lower >= '0' && lower <= '9') || (lower >= 'a' && lower <= 'z');
        glyphs += !hasGlyph ? ' ' : lower == '5' ? 's' : lower;
    }
    const size_t first = glyphs.find_first_not_of(' ');
    // Text without any glyph ends here, since substr would throw on npos. Otherwise " Level 5!"
    // becomes " level s " and is trimmed to "level s".
    if (first == std::string::npos) {
        return "";
    }
    return glyphs.substr(first, glyphs.find_last_not_of(' ') - first + 1);
}

GameObject* place(ObjectList* list, LONG type, LONG x, LONG y, const POINTL* shape, LONG points, LONG facing,
                  float speed, LONG life, LONG drawMode)
{
    GameObject* object = create_object(type, x, y, facing, speed, drawMode, life, CLR_GREEN, shape, points);
    draw_object(noSurface, object);
    add_list(object, list);
    return object;
}

unsigned long long object_hash(const GameObject* object)
{
    unsigned long long hash = 0xCBF29CE484222325ull;
    float speed = object->speed;
    uint32_t speedBits = 0;
    // The raw bits are hashed because a conversion to an integer would lose the fraction of the
    // speed.
    std::memcpy(&speedBits, &speed, sizeof speedBits);
    for (long long value : {object->type, object->x, object->y, object->drawnX, object->drawnY, object->facing,
                            object->heading, static_cast<LONG>(speedBits), object->drawMode, object->spin,
                            object->color, object->life, object->pointCount, object->drawn}) {
        mix(hash, value);
    }
    for (LONG i = 0; i < object->pointCount; ++i) {
        mix(hash, object->model[i].x);
        mix(hash, object->model[i].y);
        mix(hash, object->screen[i].x);
        mix(hash, object->screen[i].y);
    }
    return hash;
}

unsigned long long world_hash()
{
    unsigned long long hash = 0xCBF29CE484222325ull;
    for (const ObjectList* list : {&effectList, &worldList}) {
        for (const GameObject* object : objects_of(*list)) {
            mix(hash, static_cast<long long>(object_hash(object)));
        }
        // An end mark for each list keeps an object's move between lists visible: A, -1, B, -1
        // differs from A, B, -1, -1.
        mix(hash, -1);
    }
    return hash;
}

void build_trig_tables_for_tests()
{
    build_trig_tables();
}

HWND play_window()
{
    static HWND window = 0;
    if (window == 0) {
        window = open_test_client(200, 200);
    }
    return window;
}

namespace {
// Must mirror the keys really down, because hold_actions sends only the differences.
unsigned heldActions = 0;
}

void hold_actions(unsigned bits)
{
    if (bits == heldActions) {
        return;
    }
    for (int k = 0; k < ACTION_COUNT; ++k) {
        const unsigned bit = 1u << k;
        // Going from 0101 to 0110 releases action 0, presses action 1 and leaves action 2 alone.
        // The key is looked up at this moment, so bindings must not change while an action is
        // held.
        if ((bits & bit) != (heldActions & bit)) {
            send_scan_code(play_window(), static_cast<UCHAR>(keyBindings[k].scanCode), (bits & bit) != 0);
        }
    }
    heldActions = bits;
    drain_key_messages(play_window());
}

void playing_tick(HPS hps)
{
    control_ship();
    // The count drops in the same tick as the volley: a delay of 8 set in tick 0 is 7 after it and
    // 0 after tick 7, so tick 8 fires again.
    if (fireCooldown != 0) {
        --fireCooldown;
    }
    game_step(hps);
}

std::vector<LONG> take_hiscore_messages()
{
    std::vector<LONG> scores;
    QMSG message;
    while (WinPeekMsg(test_anchor_block(), &message, 0, UM_ENTERHISCORE, UM_ENTERHISCORE, PM_REMOVE)) {
        // The peek takes the message from any window, so one sent elsewhere is removed too but its
        // score is not returned.
        if (message.hwnd == clientWindow) {
            scores.push_back(LONGFROMMP(message.mp1));
        }
    }
    return scores;
}

void PlayWindowTest::SetUp()
{
    PlayTest::SetUp();
    clientWindow = play_window();
    // Keys are pressed anew: whatever a crashed test left down is let go.
    heldActions = 0xF;
    // With heldActions at 0 this call would return early; the value 0xF makes it send a release
    // for each of the four lowest actions.
    hold_actions(0);
    take_hiscore_messages();
}

void PlayWindowTest::TearDown()
{
    hold_actions(0);
    take_hiscore_messages();
    PlayTest::TearDown();
}

HPS play_surface()
{
    // These match the 200 by 200 client that play_window opens.
    clientWidth = 200;
    clientHeight = 200;
    return prepare_surface(WinGetPS(play_window()));
}

void expect_world_consistent(const char* where)
{
    EXPECT_EQ(nodeCount, walked_node_count()) << where;
    if (gameState == STATE_PLAYING) {
        EXPECT_EQ(targetsLeft, walked_targets()) << where;
    }
    for (const ObjectList* list : {&worldList, &effectList}) {
        for (const GameObject* object : objects_of(*list)) {
            if (object->drawn != 0 && object->speed != 0.0f) {
                EXPECT_TRUE(object->x >= 1 && object->x <= 2000 && object->y >= 1 && object->y <= 2000)
                    << where << ": type " << object->type << " at " << object->x << "," << object->y;
            }
        }
    }
}

namespace {

// The listener is a plain function without an object, so what it hears is kept here and shared by
// every HeardEvents.
std::vector<PlayEvent> heardEvents;

void hear(PlayEvent event)
{
    heardEvents.push_back(event);
}

}  // namespace

HeardEvents::HeardEvents()
{
    heardEvents.clear();
    listen_to_play(hear);
}

HeardEvents::~HeardEvents()
{
    stop_listening_to_play(hear);
}

const std::vector<PlayEvent>& HeardEvents::events() const
{
    // This refers to the live record: it grows with later events and is emptied by clear() or by
    // the next HeardEvents.
    return heardEvents;
}

int HeardEvents::count(PlayEvent event) const
{
    return static_cast<int>(std::count(heardEvents.begin(), heardEvents.end(), event));
}

void HeardEvents::clear()
{
    heardEvents.clear();
}
