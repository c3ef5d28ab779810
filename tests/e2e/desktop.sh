#!/bin/bash
# On a laptop's 1366 x 768 screen under a window manager (Openbox, keeping a
# panel's room free at the bottom): the whole frame, decorations included, is
# on the screen, as wide as 1024 pels allow, centred in the free part and no
# taller than it. The game stands still behind an open menu and runs on when
# the menu closes. The About box opens centred over the game and keeps its
# size: the window manager offers no maximise, and its smallest and largest
# sizes are its size.
. "$(dirname "$0")/lib/common.sh"
SCREEN_W=1366
SCREEN_H=768
in_xvfb

PANEL=24
FREE_H=$((SCREEN_H - PANEL))
start_window_manager "$PANEL"
start_game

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

    decorated_geometry "$WID"
    local game_x=$((2 * OUT_X + OUT_W)) game_y=$((2 * OUT_Y + OUT_H))
    decorated_geometry "$about"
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
placed=""
for _ in $(seq 50); do
    frame_placed && { placed=yes; break; }
    sleep 0.1
done
[ -n "$placed" ] || fail "frame ${FRAME_W}x${FRAME_H} at ($FRAME_X, $FRAME_Y) with decorations ($FRAME_EXTENTS);" \
    "expected 1024x$FREE_H at ($(((SCREEN_W - 1024) / 2)), 0) with a title bar"

key ctrl+n
sleep 1  # past the level intro, rocks move on every tick
key alt+g
sleep 0.3
expect_frozen "behind the open Game menu"
key Escape
sleep 0.3
screenshot "$WORK_DIR/running1.png"
sleep 0.5
screenshot "$WORK_DIR/running2.png"
/usr/bin/compare -metric AE "$WORK_DIR/running1.png" "$WORK_DIR/running2.png" null: 2>/dev/null &&
    fail "the game does not run on after the menu closed"

about_box_fixed_and_centred

key ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"
pass
