#!/bin/bash
# A game in the real window: the red ship at the centre, the level message in
# yellow, pink shots while Space is held, a frozen picture while paused.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

start_game
window_geometry

key ctrl+n
wait_for_colour "no yellow level message" FFFF00 "$(client_crop)"

# Still within the intro, where nothing can collide yet.
expect_colour "no red ship at the centre" FF0000 "$(centre_crop)"

xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool keydown space
wait_for_colour "no pink shots while Space is held" FF00FF "$(client_crop)"
xdotool keyup space

key ctrl+p
expect_frozen "pause"

key ctrl+x
expect_exit 0
pass
