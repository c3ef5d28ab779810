#!/bin/bash
# Ctrl+F takes the title bar and menu away and leaves a border that still
# resizes the window; Ctrl+F again brings the menu back.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

# window_is W H: the window is W x H pels.
window_is() {
    window_geometry
    [ "$WIN_W" = "$1" ] && [ "$WIN_H" = "$2" ]
}

start_game
window_geometry
menu_shown "$WID" || fail "no menu bar at the start"

key ctrl+f
wait_until 50 menu_hidden "$WID" || fail "Ctrl+F: the menu bar is still shown"

# Drag the bottom-right corner 200 pels left and 100 up.
corner_x=$((WIN_X + WIN_W - 2))
corner_y=$((WIN_Y + WIN_H - 2))
xdotool mousemove "$corner_x" "$corner_y" mousedown 1
sleep 0.2
xdotool mousemove $((corner_x - 100)) $((corner_y - 50))
sleep 0.2
xdotool mousemove $((corner_x - 200)) $((corner_y - 100))
sleep 0.3
xdotool mouseup 1
wait_until 50 window_is 824 668 || fail "border drag gave ${WIN_W}x${WIN_H}, expected 824x668"

key ctrl+f
wait_until 50 menu_shown "$WID" || fail "second Ctrl+F: no menu bar"

key ctrl+x
expect_exit 0
pass
