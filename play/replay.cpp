/*
 * Records a game's action bits as runs of equal ticks, hands them back one tick per call, and
 * checks that a replay fits together. append_tick keeps the runs and tickCount in step, which the
 * check later compares. The check tests the single fields first, then measures each list against
 * tickCount, so a replay with no ticks fails.
 */
#include "play/replay.h"

#include <cstdint>
#include <limits>

#include "app/language.h"
#include "play/detail_levels.h"

namespace {

constexpr LONG firstDetail = DETAIL_HIGH;
constexpr LONG lastDetail = DETAIL_LOW;
constexpr LONG lastLanguage = LANGUAGE_COUNT - 1;

bool tick_period_in_range(int64_t ms)
{
    // The 64-bit parameter takes both ULONG and LONG periods, so a negative change value stays
    // negative and fails the lower limit.
    return ms >= REPLAY_FIRST_TICK_MS && ms <= REPLAY_LAST_TICK_MS;
}

bool change_in_range(const ReplayChange& change)
{
    switch (change.kind) {
    case CHANGE_DETAIL: return change.value >= firstDetail && change.value <= lastDetail;
    case CHANGE_LANGUAGE: return change.value >= 0 && change.value <= lastLanguage;
    case CHANGE_TICK_PERIOD: return tick_period_in_range(change.value);
    default: return false;
    }
}

bool seeds_consistent(const Replay& replay)
{
    if (replay.seeds.empty() || replay.seeds.front().tick != 0) return false;
    ULONG previous = 0;
    for (const LevelSeed& seed : replay.seeds) {
        // Equal ticks pass, going back does not: with tickCount 100, ticks 0, 40, 40, 99 are
        // accepted and 100 is refused.
        if (seed.tick < previous || seed.tick >= replay.tickCount) return false;
        previous = seed.tick;
    }
    return true;
}

bool changes_consistent(const Replay& replay)
{
    ULONG previous = 0;
    for (const ReplayChange& change : replay.changes) {
        if (change.tick < previous || change.tick >= replay.tickCount || !change_in_range(change)) return false;
        previous = change.tick;
    }
    return true;
}

bool runs_consistent(const Replay& replay)
{
    // Summed wide, so that runs cannot wrap around to the tick count.
    uint64_t ticks = 0;
    for (const ActionRun& run : replay.runs) {
        if (run.ticks == 0 || run.bits > REPLAY_ACTION_BITS) return false;
        ticks += run.ticks;
    }
    return ticks == replay.tickCount;
}

}  // namespace

void append_tick(Replay* replay, ULONG bits)
{
    if (!replay->runs.empty()) {
        ActionRun& last = replay->runs.back();
        // A run whose counter is full is followed by another with the same bits, so the count
        // never wraps to 0.
        if (last.bits == bits && last.ticks < std::numeric_limits<ULONG>::max()) {
            ++last.ticks;
            ++replay->tickCount;
            return;
        }
    }
    replay->runs.push_back(ActionRun{bits, 1});
    ++replay->tickCount;
}

bool replay_consistent(const Replay& replay)
{
    if (replay.fireCooldown < 0 || replay.fireCooldown > REPLAY_LAST_COOLDOWN) return false;
    if (replay.detail < firstDetail || replay.detail > lastDetail) return false;
    if (replay.language < 0 || replay.language > lastLanguage) return false;
    if (!tick_period_in_range(replay.tickMs)) return false;
    // A game starts at level 1 and only goes up from there.
    if (replay.startLevel != 1 || replay.finalLevel < replay.startLevel) return false;
    if (replay.gameOverTick >= replay.tickCount) return false;
    return seeds_consistent(replay) && changes_consistent(replay) && runs_consistent(replay);
}

ULONG take_tick_bits(const Replay& replay, ReplayCursor* cursor)
{
    // A used-up run is left only on the next call: runs of 2 ticks with bits 1 and 1 tick with
    // bits 4 give 1, 1, 4, then 0.
    while (cursor->run < replay.runs.size() && cursor->usedOfRun >= replay.runs[cursor->run].ticks) {
        ++cursor->run;
        cursor->usedOfRun = 0;
    }
    if (cursor->run == replay.runs.size()) return 0;
    ++cursor->usedOfRun;
    return replay.runs[cursor->run].bits;
}
