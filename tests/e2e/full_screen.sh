#!/bin/bash
# Under a window manager F11 shows the game alone over the whole screen, and
# F11 again gives the window back as it was: place, size and decorations;
# Alt+Enter does the same. Frame Controls chosen in full screen shows when
# full screen ends. With fullscreen=on in Quarn.ini the game starts in full
# screen, and leaving it gives the usual centred window. Without a window
# manager the game covers the screen by itself.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

# The window's place and size.
window_place() {
    window_geometry
    echo "$WIN_X,$WIN_Y ${WIN_W}x$WIN_H"
}

# The window's place and size, its decorations and its states, on one line.
window_state() {
    echo "$(window_place) $(xprop -id "$WID" _NET_FRAME_EXTENTS _NET_WM_STATE | tr '\n' ' ')"
}

# wait_for_window WHAT STATE [READER]: window_state (or READER) reads STATE
# within 5 s.
wait_for_window() {
    local waited=0 reader=${3:-window_state}
    until [ "$($reader)" = "$2" ]; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -gt 50 ] && fail "$1: the window is '$($reader)', expected '$2'"
    done
}

# The window as it stands once the window manager has done with it: the
# same state twice in a row.
settled_state() {
    local last now
    now=$(window_state)
    until [ "$now" = "$last" ]; do
        sleep 0.3
        last=$now
        now=$(window_state)
    done
    echo "$now"
}

# menu_level WINDOW: the brightest pel where the menu bar's labels stand.
menu_level() {
    import -window "$1" "$WORK_DIR/menu.png" 2>/dev/null || fail "no screenshot of $1"
    max_level "$WORK_DIR/menu.png" "600x10+100+6"
}

# expect_full WHAT: full screen, and within 3 s no menu bar at the top of
# the screen.
expect_full() {
    local waited=0
    wait_for_window "$1" "$full"
    until [ "$(menu_level root)" -eq 0 ]; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -gt 30 ] && fail "$1: a menu bar shows in full screen"
    done
}

# expect_window WHAT STATE: the window reads STATE again, and within 3 s it
# shows its menu bar.
expect_window() {
    local waited=0
    wait_for_window "$1" "$2"
    until [ "$(menu_level "$WID")" -gt 150 ]; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -gt 30 ] && fail "$1: no menu bar"
    done
}

full="0,0 ${SCREEN_W}x$SCREEN_H _NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0 _NET_WM_STATE(ATOM) = _NET_WM_STATE_FULLSCREEN "

start_game
alone=$(window_place)
key F11
wait_for_window "F11 without a window manager" "0,0 ${SCREEN_W}x$SCREEN_H" window_place
key F11
wait_for_window "F11 again without a window manager" "$alone" window_place
key ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"

start_window_manager
start_game
normal=$(settled_state)
case "$normal" in *FULLSCREEN*) fail "the game starts in full screen" ;; esac

key F11
expect_full "F11"
key F11
expect_window "F11 again" "$normal"

key alt+Return
expect_full "Alt+Enter"
key alt+Return
expect_window "Alt+Enter again" "$normal"

# Frame Controls in full screen: back from it, the window keeps its outer
# place and size, without decorations.
read -r left right top bottom <<<"$(xprop -id "$WID" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')"
window_geometry
detached="$((WIN_X - left)),$((WIN_Y - top)) $((WIN_W + left + right))x$((WIN_H + top + bottom))"
detached+=" _NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0 _NET_WM_STATE(ATOM) =  "
key F11
expect_full "F11 before Ctrl+F"
key ctrl+f F11
wait_for_window "F11 after Ctrl+F" "$detached"

key ctrl+x
expect_exit 0
grep -qx 'fullscreen=off' "$WORK_DIR/Quarn.ini" || fail "Quarn.ini holds: $(cat "$WORK_DIR/Quarn.ini")"

sed -i 's/^fullscreen=off$/fullscreen=on/' "$WORK_DIR/Quarn.ini"
start_game_in_work_dir
expect_full "fullscreen=on"
key F11
expect_window "F11 after a full-screen start" "$normal"
key ctrl+x
expect_exit 0
grep -qx 'fullscreen=off' "$WORK_DIR/Quarn.ini" || fail "Quarn.ini holds: $(cat "$WORK_DIR/Quarn.ini")"
rm -rf "$WORK_DIR"
pass
