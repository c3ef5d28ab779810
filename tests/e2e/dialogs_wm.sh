#!/bin/bash
# Under a window manager (Openbox on a 1366 x 768 laptop screen) the About
# box opens centred over the game's window and keeps its size: the window
# manager offers no maximise, and its smallest and largest sizes are its size.
SCREEN_W=1366
SCREEN_H=768
. "$(dirname "$0")/lib/common.sh"
in_xvfb
trap '[ -n "${WORK_DIR:-}" ] && rm -rf "$WORK_DIR"' EXIT

# outer_geometry ID: the window with the decorations the window manager put
# around it; sets OUT_X, OUT_Y, OUT_W, OUT_H.
outer_geometry() {
    local info extents left right top bottom
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r left right top bottom <<< "${extents:-0,0,0,0}"
    OUT_X=$(($(echo "$info" | awk '/Absolute upper-left X/ {print $4}') - left))
    OUT_Y=$(($(echo "$info" | awk '/Absolute upper-left Y/ {print $4}') - top))
    OUT_W=$(($(echo "$info" | awk '/Width:/ {print $2}') + left + right))
    OUT_H=$(($(echo "$info" | awk '/Height:/ {print $2}') + top + bottom))
}

# open_menu KEYS: the menu that KEYS open is shown (a popup of the game's).
open_menu() {
    local before waited=0
    before=$(xdotool search --onlyvisible --classname quarn 2>/dev/null | wc -l)
    key "$1"
    until [ "$(xdotool search --onlyvisible --classname quarn 2>/dev/null | wc -l)" -gt "$before" ]; do
        sleep 0.05
        waited=$((waited + 1))
        [ $waited -gt 100 ] && fail "$1 opened no menu"
    done
}

# about_box_fixed_and_centred: Help -> About over the running game opens
# the About box at a fixed size, centred over the game (to 3 pels) and on the
# screen; Enter closes it again.
about_box_fixed_and_centred() {
    open_menu alt+h
    xdotool key a
    local about hints allowed
    about=$(timeout 10 xdotool search --sync --onlyvisible --name '^About Quarn$' | head -1) ||
        fail "no About box"
    allowed=$(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS)
    echo "$allowed" | grep -q MAXIMIZE && fail "the About box can be maximised: $allowed"
    hints=$(xprop -id "$about" WM_NORMAL_HINTS)
    local least most
    least=$(echo "$hints" | sed -n 's/.*minimum size: //p')
    most=$(echo "$hints" | sed -n 's/.*maximum size: //p')
    [ -n "$least" ] && [ "$least" = "$most" ] || fail "the About box can be resized: $hints"

    outer_geometry "$WID"
    local game_x=$((2 * OUT_X + OUT_W)) game_y=$((2 * OUT_Y + OUT_H))
    outer_geometry "$about"
    local dx=$((2 * OUT_X + OUT_W - game_x)) dy=$((2 * OUT_Y + OUT_H - game_y))
    [ ${dx#-} -le 6 ] && [ ${dy#-} -le 6 ] ||
        fail "the About box at ${OUT_X},${OUT_Y} ${OUT_W}x${OUT_H} is not centred over the game (off by $dx/2, $dy/2)"
    [ "$OUT_X" -ge 0 ] && [ "$OUT_Y" -ge 0 ] && [ $((OUT_X + OUT_W)) -le "$SCREEN_W" ] &&
        [ $((OUT_Y + OUT_H)) -le "$SCREEN_H" ] || fail "the About box is not on the screen"

    xdotool key Return
    local waited=0
    while [ -n "$(xdotool search --onlyvisible --name '^About Quarn$' 2>/dev/null)" ]; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -gt 50 ] && fail "the About box is still shown"
    done
}

start_window_manager
start_game
about_box_fixed_and_centred
key ctrl+x
expect_exit 0
pass
