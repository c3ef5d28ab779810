#include "app/game_inputs.h"

#include "app/language.h"
#include "app/menu_state.h"
#include "app/shell.h"
#include "play/detail_levels.h"
#include "play/level.h"
#include "play/ship.h"

namespace {

// The clock and the action query that the stand-in is in front of, and the
// stand-in itself.
std::time_t (*gameClock)() = nullptr;
LONG (*gameActions)(LONG action) = nullptr;
std::time_t (*standInClock)() = nullptr;
LONG (*standInActions)(LONG action) = nullptr;

}  // namespace

GameValues current_game_values()
{
    return {burstLarge, burstMedium, burstSmall, exhaustCount, language};
}

void put_game_values(const GameValues& values)
{
    burstLarge = values.large;
    burstMedium = values.medium;
    burstSmall = values.small;
    exhaustCount = values.exhaust;
    language = values.language;
}

bool same_detail_counts(const GameValues& a, const GameValues& b)
{
    return a.large == b.large && a.medium == b.medium && a.small == b.small && a.exhaust == b.exhaust;
}

LONG detail_of(const GameValues& values)
{
    for (LONG id = DETAIL_HIGH; id <= DETAIL_LOW; ++id) {
        const DetailLevel* detail = find_detail_level(id);
        // The comparison ignores the language, so the 0 in last place is only a filler.
        if (detail && same_detail_counts(values, {detail->large, detail->medium, detail->small, detail->exhaust, 0}))
            return id;
    }
    return 0;
}

void set_detail(GameValues* values, LONG id)
{
    if (const DetailLevel* detail = find_detail_level(id))
        *values = {detail->large, detail->medium, detail->small, detail->exhaust, values->language};
}

void stand_in(std::time_t (*clock)(), LONG (*actions)(LONG))
{
    give_back();
    gameClock = levelClock;
    gameActions = shipAction;
    standInClock = clock;
    standInActions = actions;
    levelClock = clock;
    shipAction = actions;
}

void give_back()
{
    // Whatever replaced the stand-in since stays.
    if (gameClock != nullptr && standInClock != nullptr && levelClock == standInClock) levelClock = gameClock;
    if (gameActions != nullptr && standInActions != nullptr && shipAction == standInActions)
        shipAction = gameActions;
    // Cleared so that a second call changes nothing.
    gameClock = nullptr;
    gameActions = nullptr;
    standInClock = nullptr;
    standInActions = nullptr;
}

std::time_t stood_in_clock()
{
    // Valid only between stand_in and give_back; outside that span the pointer is null.
    return gameClock();
}

LONG stood_in_action(LONG action)
{
    return gameActions(action);
}
