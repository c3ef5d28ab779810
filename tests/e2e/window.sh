#!/bin/bash
# The game opens a visible, centred 1024x768 window whose black client shows
# the blue title word in its middle, and a close request from the window
# system ends it with status 0. Started in an empty directory, it leaves the
# default high-score table and the default settings there, byte for byte.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

start_game
window_geometry
[ "$MAP_STATE" = "IsViewable" ] || fail "window not viewable ($MAP_STATE)"
[ "$WIN_W" = 1024 ] && [ "$WIN_H" = 768 ] || fail "size ${WIN_W}x${WIN_H}, expected 1024x768"
[ "$WIN_X" = 128 ] && [ "$WIN_Y" = 128 ] || fail "position ($WIN_X, $WIN_Y), expected (128, 128)"

wait_for_title_alone || fail "the client does not show the blue title word alone on black"

"$XCLOSE" "$WID"
expect_exit 0
same_hex "$(hex_of "$WORK_DIR/Hiscore.bin")" "$HISCORES_DEFAULT" ||
    fail "Hiscore.bin holds $(hex_of "$WORK_DIR/Hiscore.bin")"
same_hex "$(hex_of "$WORK_DIR/Daruzov2.cfg")" "$SETTINGS_DEFAULT" ||
    fail "Daruzov2.cfg holds $(hex_of "$WORK_DIR/Daruzov2.cfg")"
rm -rf "$WORK_DIR"
pass
