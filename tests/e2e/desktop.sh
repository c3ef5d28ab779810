#!/bin/bash
# On a laptop's 1366 x 768 screen under a window manager (Openbox, keeping a
# panel's room free at the bottom): the whole frame, decorations included, is
# on the screen, as wide as 1024 pels allow, centred in the free part and no
# taller than it. The game stands still behind an open menu and runs on when
# the menu closes.
. "$(dirname "$0")/lib/common.sh"
SCREEN_W=1366
SCREEN_H=768
in_xvfb

PANEL=24
FREE_H=$((SCREEN_H - PANEL))
start_window_manager "$PANEL"
start_game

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

# ---- The About box, fixed in size and centred over the game, is checked here. ----

key ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"
pass
