#!/bin/bash
# The game opens a visible, centred 1024x768 window with a black client, and a
# close request from the window system ends it with status 0.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

start_game
window_geometry
[ "$MAP_STATE" = "IsViewable" ] || fail "window not viewable ($MAP_STATE)"
[ "$WIN_W" = 1024 ] && [ "$WIN_H" = 768 ] || fail "size ${WIN_W}x${WIN_H}, expected 1024x768"
[ "$WIN_X" = 128 ] && [ "$WIN_Y" = 128 ] || fail "position ($WIN_X, $WIN_Y), expected (128, 128)"

sleep 1
screenshot "$WORK_DIR/shot.png"
level=$(max_level "$WORK_DIR/shot.png" "$(client_crop)")
[ "$level" -eq 0 ] || fail "client not black (brightest level $level)"

"$XCLOSE" "$WID"
expect_exit 0
pass
