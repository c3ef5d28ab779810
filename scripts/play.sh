#!/bin/bash
# Builds the game (installing what is missing) and starts it. The high-score
# and settings files are kept in the directory the game is started from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/packages.sh"
install_missing "${GAME_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DQUARN_TESTS=OFF -DQUARN_BENCH=OFF > /dev/null
cmake --build "$root/build" -j"$(nproc)" --target quarn
exec "$root/build/quarn"
