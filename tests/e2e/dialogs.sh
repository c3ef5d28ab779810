#!/bin/bash
# Help -> About opens the About box over the game; Enter closes it and the
# game window has the keyboard again. A finished game whose score enters the
# table asks for the player's name, and the name typed there is in
# Hiscore.bin after exit.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

# find_dialog TITLE: waits for a visible window of that title; sets DLG.
find_dialog() {
    DLG=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1) ||
        fail "no visible window titled $1"
    [ -n "$DLG" ] || fail "no window id for $1"
}

# expect_gone TITLE: the window of that title is no longer shown.
expect_gone() {
    local waited=0
    while [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -gt 50 ] && fail "$1 is still shown"
    done
}

# expect_focus_back WHAT: the game window has the keyboard again within 5 s
# of a dialog closing.
expect_focus_back() {
    local waited=0
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WID" ]; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -gt 50 ] && fail "the game window did not get the focus back after $1"
    done
}

start_game
key alt+h
sleep 0.5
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
