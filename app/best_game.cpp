/*
 * Holds one replay in memory and a flag that says whether it may be offered. Loading and a new
 * first-row game set both, while a rejected playback clears only the flag, so the recorded score
 * and level remain for the message.
 */
#include "app/best_game.h"

#include <cstdio>
#include <utility>

#include "app/game_recording.h"
#include "play/state.h"
#include "store/replay_file.h"

namespace {

Replay best;
bool bestWatchable = false;

}  // namespace

void load_best_replay()
{
    Replay loaded;
    bestWatchable = load_replay(&loaded);
    best = bestWatchable ? std::move(loaded) : Replay{};
}

bool best_replay_watchable()
{
    return bestWatchable;
}

const Replay& best_replay()
{
    return best;
}

void keep_best_game(LONG row, ULONG score)
{
    // Only the game just recorded, whole and ended with this very score.
    if (row != 0) return;
    const Replay* game = ended_recording(score);
    if (game == nullptr || !replay_consistent(*game)) return;
    // The file is written before memory changes, so a failed save leaves the earlier best game and
    // its flag as they were.
    if (!save_replay(*game)) return;
    best = *game;
    bestWatchable = true;
}

void reject_best_replay()
{
    if (!bestWatchable) return;
    bestWatchable = false;
    std::fprintf(stderr,
                 "quarn: %s did not play back as recorded (score %ld at level %ld, recorded %lu at level %ld); "
                 "it is not offered again\n",
                 REPLAY_FILE, static_cast<long>(score), static_cast<long>(level),
                 static_cast<unsigned long>(best.finalScore), static_cast<long>(best.finalLevel));
}

void forget_best_game()
{
    best = Replay{};
    bestWatchable = false;
}
