#!/bin/bash
# Builds the game (installing what is missing) and starts it. The game's
# files (high scores, settings, Quarn.ini, the best game) are kept in the
# directory it is started from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/packages.sh"
install_missing "${GAME_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DQUARN_TESTS=OFF -DQUARN_BENCH=OFF > /dev/null
cmake --build "$root/build" -j"$(nproc)" --target quarn
exec "$root/build/quarn"
