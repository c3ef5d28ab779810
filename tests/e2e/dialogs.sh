#!/bin/bash
# Help -> About opens the About box over the game; Enter closes it and the
# game window has the keyboard again. A finished game whose score enters the
# table asks for the player's name, and the name typed there is in
# Hiscore.bin after exit.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

start_game
key alt+h
wait_until 50 find_popup || fail "Alt+H opened no menu"
xdotool key a
find_dialog "About Quarn"
xdotool windowfocus --sync "$DLG" 2>/dev/null || true
import -window "$DLG" "$WORK_DIR/about.png" 2>/dev/null || fail "no screenshot of the About box"
[ "$(/usr/bin/convert "$WORK_DIR/about.png" -format '%w' info:)" -gt 100 ] || fail "the About box is too small"
xdotool key Return
expect_gone "About Quarn"

# The keyboard is the game's again: Ctrl+X exits.
expect_focus_back "the About box"
xdotool key --clearmodifiers ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"

start_with_empty_table
play_until_name_dialog
[ -n "$DLG" ] || fail "no name dialog after the game"
xdotool windowfocus --sync "$DLG" 2>/dev/null || true
sleep 0.3
# Space, Left and Up were held as the dialog opened: they type nothing.
xdotool type --delay 50 "Tester"
xdotool key Return
expect_gone "New Hi-Score!"
expect_focus_back "the name entry"
xdotool key --clearmodifiers ctrl+x
expect_exit 0
name=$(head -c 12 "$WORK_DIR/Hiscore.bin" | tr -d '\0')
[ "$name" = "Tester" ] || fail "the first row of Hiscore.bin is named '$name'"
pass
