#!/bin/bash
# Ctrl+F takes the title bar and menu away and leaves a border that still
# resizes the window; Ctrl+F again brings the menu back.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

start_game
window_geometry
menu_strip="600x10+100+6"
screenshot "$WORK_DIR/attached.png"
[ "$(max_level "$WORK_DIR/attached.png" "$menu_strip")" -gt 150 ] || fail "no menu bar at the start"

key ctrl+f
sleep 0.5
screenshot "$WORK_DIR/detached.png"
[ "$(max_level "$WORK_DIR/detached.png" "$menu_strip")" -eq 0 ] || fail "Ctrl+F: the menu bar is still shown"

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
sleep 0.5
window_geometry
[ "$WIN_W" = 824 ] && [ "$WIN_H" = 668 ] || fail "border drag gave ${WIN_W}x${WIN_H}, expected 824x668"

key ctrl+f
sleep 0.5
screenshot "$WORK_DIR/again.png"
[ "$(max_level "$WORK_DIR/again.png" "$menu_strip")" -gt 150 ] || fail "second Ctrl+F: no menu bar"

key ctrl+x
expect_exit 0
pass
