#!/bin/bash
# The game on a Wayland desktop without X11: with WAYLAND_DISPLAY set and no
# DISPLAY it opens its window as a Wayland client of Weston, shows the title,
# plays a game on the keys, says once on standard error that mouse steering
# needs X11, and ends with status 0 on Ctrl+X.
# Weston runs with no screen of its own, as a window in the test's X server,
# which is the one place a script can type into it; the game never sees that
# X server.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

command -v weston > /dev/null || fail "weston is not installed"
# A runtime folder of our own: the socket and Weston's lock go there.
export XDG_RUNTIME_DIR=$SCRATCH/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=quarn-wayland
renderer=--use-pixman
weston --help 2>&1 | grep -q -- '--renderer=' && renderer=--renderer=pixman
weston --backend=x11-backend.so "$renderer" --width="$SCREEN_W" --height="$SCREEN_H" --socket="$socket" \
    --idle-time=0 --no-config > "$SCRATCH/weston.log" 2>&1 &
WESTON_PID=$!
wait_until 100 test -S "$XDG_RUNTIME_DIR/$socket" || { cat "$SCRATCH/weston.log"; fail "Weston did not start"; }
# What the game shows is inside Weston's window.
WID=$(timeout 20 xdotool search --sync --onlyvisible --class weston | head -1)
[ -n "$WID" ] || fail "no window of Weston"
window_geometry

WORK_DIR=$(mktemp -d)
(cd "$WORK_DIR" && exec env -u DISPLAY WAYLAND_DISPLAY="$socket" QUARN_PRESENT_REPORT=1 "$QUARN") \
    > "$WORK_DIR/out.log" 2> "$WORK_DIR/err.log" &
GAME_PID=$!
said_platform() {
    kill -0 "$GAME_PID" 2>/dev/null || { cat "$WORK_DIR/err.log"; fail "the game ended at its start"; }
    grep -q '^quarn: presenting with toolkit (platform wayland)$' "$WORK_DIR/err.log"
}
wait_until 300 said_platform || { cat "$WORK_DIR/err.log"; fail "the game did not open a Wayland window"; }
grep -q 'libQt6WaylandClient' "/proc/$GAME_PID/maps" || fail "the game has not loaded the Wayland client library"
! grep -q 'libQt6XcbQpa' "/proc/$GAME_PID/maps" || fail "the game has loaded the X11 platform"

# The blue title word turns in the window; then a game starts on Ctrl+N, its
# red ship and its yellow level message below Weston's panel and the window's
# title bar, and the ship fires pink shots while Space is held.
below_top=$(echo "${WIN_W}x$((WIN_H - 150))+0+150")
wait_for_colour "no blue title" 0000FF "$below_top"
# Weston hands the keys to the game's window only once it has given that
# window the keyboard, which on a loaded machine may come a while after the
# window shows: Ctrl+N again until a game runs (in a game it does nothing).
game_started() {
    key ctrl+n
    wait_until 30 shows_colour FF0000 "$below_top"
}
wait_until 4 game_started || fail "no red ship after Ctrl+N"
wait_for_colour "no yellow level message" FFFF00 "$below_top"
xdotool keydown space
wait_for_colour "no pink shots while Space is held" FF00FF "$below_top"
xdotool keyup space
expect_running "a game as a Wayland client"

key ctrl+x
expect_exit 0
said=$(grep -c 'mouse steering needs X11' "$WORK_DIR/err.log")
[ "$said" -eq 1 ] || { cat "$WORK_DIR/err.log"; fail "the line about mouse steering came $said times, not once"; }
kill "$WESTON_PID" 2>/dev/null
pass
