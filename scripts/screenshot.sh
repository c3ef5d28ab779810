#!/bin/bash
# Makes docs/screenshot.png, the picture of a game in play that the README
# and the AppStream metadata show: the game in Xvfb, a new game started with
# Ctrl+N, a turn and a few shots, then the window saved. Not part of the test
# suite; run it again when the look of the game changes. Builds what it needs
# in build-test, the test suite's build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${QUARN_IN_XVFB:-}" ]; then
    . "$root/scripts/packages.sh"
    install_missing "${GAME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    cmake -S "$root" -B "$root/build-test" -DQUARN_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    cmake --build "$root/build-test" -j"$(nproc)" --target quarn xclose > /dev/null
    set -- "$root/build-test/quarn" "$root/build-test/tests/xclose"
fi
. "$root/tests/e2e/lib/common.sh"
in_xvfb

# hold KEY SECONDS: the game reads the keys' state once a tick, so a key is
# held down for a few ticks.
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# shoot: a new game, a turn and a few shots, then the window in
# $WORK_DIR/shot.png.
shoot() {
    start_game
    key ctrl+n
    sleep 2.5
    hold Left 0.2
    for _ in 1 2 3; do
        hold space 0.1
        sleep 0.1
    done
    screenshot "$WORK_DIR/shot.png"
    key ctrl+x
    expect_exit 0
}

# Levels are random: one whose first seconds already end the game is
# shot again.
for _ in 1 2 3 4 5; do
    [ -n "${WORK_DIR:-}" ] && rm -rf "$WORK_DIR"
    shoot
    tesseract "$WORK_DIR/shot.png" - 2> /dev/null | grep -qi 'game *over' || break
done
mkdir -p "$root/docs"
/usr/bin/convert "$WORK_DIR/shot.png" -strip "$root/docs/screenshot.png"
rm -rf "$WORK_DIR"
echo "wrote docs/screenshot.png"
