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

# reads READER STATE: READER prints STATE.
reads() {
    [ "$($1)" = "$2" ]
}

# wait_for_window WHAT STATE [READER]: window_state (or READER) reads STATE
# within 5 s.
wait_for_window() {
    local reader=${3:-window_state}
    wait_until 50 reads "$reader" "$2" || fail "$1: the window is '$($reader)', expected '$2'"
}

# The window's place and size with its decorations.
outer_place() {
    local left right top bottom
    read -r left right top bottom <<<"$(xprop -id "$WID" _NET_FRAME_EXTENTS | tr -d ',' | awk '{print $3, $4, $5, $6}')"
    window_geometry
    echo "$((WIN_X - left)),$((WIN_Y - top)) $((WIN_W + left + right))x$((WIN_H + top + bottom))"
}

# The usual window: the one the start showed, or the placement itself where
# the frame has counted the window manager's decorations in it since (which
# it does once it learns of them, whether full screen came between or not).
usual_window() {
    local state
    state=$(window_state)
    [ "$state" = "$normal" ] && return 0
    case "$state" in *FULLSCREEN*|*"0, 0, 0, 0"*) return 1 ;; esac
    [ "$(outer_place)" = "$placement" ]
}

# expect_full WHAT: full screen, and within 3 s no menu bar at the top of
# the screen.
expect_full() {
    wait_for_window "$1" "$full"
    wait_until 30 menu_hidden root || fail "$1: a menu bar shows in full screen"
}

# expect_window WHAT: the usual window again within 5 s, and within 3 s more
# its menu bar.
expect_window() {
    wait_until 50 usual_window || fail "$1: the window is '$(window_state)', expected '$normal'"
    wait_until 30 menu_shown "$WID" || fail "$1: no menu bar"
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
normal=$(settled window_state)
placement="$(((SCREEN_W - 1024) / 2)),$(((SCREEN_H - 768) / 2)) 1024x768"
case "$normal" in *FULLSCREEN*) fail "the game starts in full screen" ;; esac

key F11
expect_full "F11"
key F11
expect_window "F11 again"

key alt+Return
expect_full "Alt+Enter"
key alt+Return
expect_window "Alt+Enter again"

# Frame Controls in full screen: back from it, the window keeps its outer
# place and size, without decorations.
detached="$(outer_place) _NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0 _NET_WM_STATE(ATOM) =  "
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
expect_window "F11 after a full-screen start"
key ctrl+x
expect_exit 0
grep -qx 'fullscreen=off' "$WORK_DIR/Quarn.ini" || fail "Quarn.ini holds: $(cat "$WORK_DIR/Quarn.ini")"
rm -rf "$WORK_DIR"
pass
