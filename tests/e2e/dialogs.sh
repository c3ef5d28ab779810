#!/bin/bash
# Help -> About opens the About box over the game; Enter closes it and the
# game window has the keyboard again.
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
pass
