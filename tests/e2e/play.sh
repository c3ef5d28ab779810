#!/bin/bash
# A game in the real window: the red ship at the centre, the level message in
# yellow, pink shots while Space is held, a frozen picture while paused.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

start_game
window_geometry

key ctrl+n
sleep 0.3
screenshot "$WORK_DIR/intro.png"
yellow=$(count_color "$WORK_DIR/intro.png" FFFF00 "$(client_crop)")
[ "$yellow" -gt 0 ] || fail "no yellow level message"

sleep 1.5
screenshot "$WORK_DIR/ship.png"
red=$(count_color "$WORK_DIR/ship.png" FF0000 "$(centre_crop)")
[ "$red" -gt 0 ] || fail "no red ship at the centre"

xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool keydown space
sleep 0.4
screenshot "$WORK_DIR/fire.png"
xdotool keyup space
pink=$(count_color "$WORK_DIR/fire.png" FF00FF "$(client_crop)")
[ "$pink" -gt 0 ] || fail "no pink shots while Space is held"

key ctrl+p
sleep 0.5
expect_frozen "pause"

key ctrl+x
expect_exit 0
pass
