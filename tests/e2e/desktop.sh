#!/bin/bash
# On a laptop's 1366 x 768 screen under a window manager (Openbox, keeping a
# panel's room free at the bottom): the whole frame, decorations included, is
# on the screen, as wide as 1024 pels allow, centred in the free part and no
# taller than it. The game stands still behind an open menu, or while Alt
# alone has lit the menu bar, and runs on when the menu closes. The About box
# opens centred over the game and keeps its size: the window manager offers
# no maximise, and its smallest and largest sizes are its size.
. "$(dirname "$0")/lib/common.sh"
SCREEN_W=1366
SCREEN_H=768
in_xvfb

PANEL=24
FREE_H=$((SCREEN_H - PANEL))
start_window_manager "$PANEL"
start_game

# open_menu KEYS: the menu that KEYS open is shown within 5 s.
open_menu() {
    key "$1"
    wait_until 50 find_popup || fail "$1 opened no menu"
}

# about_box_fixed_and_centred: Help -> About over the running game opens
# the About box at a fixed size, centred over the game (to 3 pels) and on the
# screen; Enter closes it again.
about_box_fixed_and_centred() {
    open_menu alt+h
    xdotool key a
    local about hints allowed
    find_dialog "About Quarn"
    about=$DLG
    allowed=$(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS)
    echo "$allowed" | grep -q MAXIMIZE && fail "the About box can be maximised: $allowed"
    hints=$(xprop -id "$about" WM_NORMAL_HINTS)
    local least most
    least=$(echo "$hints" | sed -n 's/.*minimum size: //p')
    most=$(echo "$hints" | sed -n 's/.*maximum size: //p')
    [ -n "$least" ] && [ "$least" = "$most" ] || fail "the About box can be resized: $hints"

    decorated_geometry "$WID"
    local game_x=$((2 * OUT_X + OUT_W)) game_y=$((2 * OUT_Y + OUT_H))
    decorated_geometry "$about"
    local dx=$((2 * OUT_X + OUT_W - game_x)) dy=$((2 * OUT_Y + OUT_H - game_y))
    [ ${dx#-} -le 6 ] && [ ${dy#-} -le 6 ] ||
        fail "the About box at ${OUT_X},${OUT_Y} ${OUT_W}x${OUT_H} is not centred over the game (off by $dx/2, $dy/2)"
    [ "$OUT_X" -ge 0 ] && [ "$OUT_Y" -ge 0 ] && [ $((OUT_X + OUT_W)) -le "$SCREEN_W" ] &&
        [ $((OUT_Y + OUT_H)) -le "$SCREEN_H" ] || fail "the About box is not on the screen"

    xdotool key Return
    expect_gone "About Quarn"
}

# frame_placed: the frame with its decorations is where it belongs.
frame_placed() {
    frame_geometry
    local top
    read -r _ _ top _ <<< "$FRAME_EXTENTS"
    [ "$top" -gt 0 ] && [ "$FRAME_W" = 1024 ] && [ "$FRAME_H" = "$FREE_H" ] &&
        [ "$FRAME_X" = $(((SCREEN_W - 1024) / 2)) ] && [ "$FRAME_Y" = 0 ]
}
# The window manager decorates the window once it is shown, and the frame
# then fits itself to the decorations.
wait_until 50 frame_placed || fail "frame ${FRAME_W}x${FRAME_H} at ($FRAME_X, $FRAME_Y) with decorations ($FRAME_EXTENTS);" \
    "expected 1024x$FREE_H at ($(((SCREEN_W - 1024) / 2)), 0) with a title bar"

key ctrl+n
sleep 1  # past the level intro, rocks move on every tick
open_menu alt+g
expect_frozen "behind the open Game menu"
key Escape
wait_until 50 no_popup || fail "Esc left the Game menu open"
expect_running "the game does not run on after the menu closed"
# Alt alone lights the menu bar, which then has the keys, and Alt again
# gives them back.
key alt
expect_frozen "while the menu bar has the keys"
key alt
expect_running "the game does not run on after the menu bar let the keys go"

about_box_fixed_and_centred

key ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"
pass
