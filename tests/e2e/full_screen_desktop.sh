#!/bin/bash
# Full screen on a 1920 x 1080 screen under a window manager (Openbox):
# - the pointer shows whenever it moves over the game and hides after two
#   seconds at rest;
# - a maximised window goes full screen and back, and is then restored by the
#   window manager to the window it was before maximising;
# - the window manager's own full screen (wmctrl here, as a pager or a key of
#   its own would) is followed both ways: the menu bar, the next F11 and
#   what Quarn.ini gets at exit;
# - Alt+H, Alt then H then A, and F10 reach the menus: the menu bar shows at
#   the top of the screen while a menu is open or the bar has the keys, the
#   game stands still meanwhile, and the About box opens centred on top.
. "$(dirname "$0")/lib/common.sh"
SCREEN_W=1920
SCREEN_H=1080
in_xvfb
CURSOR_PELS=$(dirname "$XCLOSE")/cursor_pels
[ -x "$CURSOR_PELS" ] || fail "no cursor_pels beside xclose"

start_window_manager
start_game

# The window with its decorations and its states, on one line.
window_state() {
    frame_geometry
    echo "$FRAME_X,$FRAME_Y ${FRAME_W}x$FRAME_H $(xprop -id "$WID" _NET_WM_STATE | sed 's/^.*= *//')"
}

state_is() {
    [ "$(window_state)" = "$1" ]
}

# expect_state WHAT STATE: the window reads STATE within 5 s.
expect_state() {
    wait_until 50 state_is "$2" || fail "$1: the window is '$(window_state)', expected '$2'"
}

# Light pels where the menu bar's first labels stand at the top left of the
# screen, which is black beside the square field unless the bar shows.
bar_level() {
    import -window root "$WORK_DIR/top.png" 2>/dev/null || fail "no screenshot of the screen"
    max_level "$WORK_DIR/top.png" "400x12+4+6"
}
bar_shown() {
    [ "$(bar_level)" -gt 150 ]
}
bar_hidden() {
    [ "$(bar_level)" -eq 0 ]
}
expect_bar() {
    wait_until 50 bar_shown || fail "$1: no menu bar at the top of the screen"
}
expect_no_bar() {
    wait_until 50 bar_hidden || fail "$1: a menu bar shows at the top of the screen"
}

full="0,0 ${SCREEN_W}x$SCREEN_H _NET_WM_STATE_FULLSCREEN"
expect_full() {
    expect_state "$1" "$full"
    expect_no_bar "$1"
}
# expect_window WHAT: the usual window again, with its menu bar.
expect_window() {
    expect_state "$1" "$normal"
    wait_until 30 menu_shown "$WID" || fail "$1: no menu bar in the window"
}

normal=$(settled window_state)
case "$normal" in *FULLSCREEN* | *MAXIMIZED*) fail "the game starts as '$normal'" ;; esac

# --- The pointer over the full-screen game.
pointer_pels() {
    "$CURSOR_PELS" || fail "cannot read the pointer's image"
}
pointer_shown() {
    [ "$(pointer_pels)" -gt 0 ]
}
pointer_hidden() {
    [ "$(pointer_pels)" -eq 0 ]
}
key F11
expect_full "F11"
xdotool mousemove 960 540
wait_until 50 pointer_hidden || fail "the pointer at rest over the game does not hide"
# Over the field, and over the black beside it.
for at in "700 400" "100 500"; do
    xdotool mousemove $at
    wait_until 10 pointer_shown || fail "the pointer moved to $at does not show"
    wait_until 50 pointer_hidden || fail "the pointer at rest at $at does not hide again"
done

# --- Maximised, full screen and back, then restored by the window manager.
key F11
expect_window "F11 again"
wmctrl -i -r "$WID" -b add,maximized_vert,maximized_horz
wait_until 50 eval '[[ "$(window_state)" == *MAXIMIZED_HORZ* ]]' || fail "wmctrl does not maximise the game"
maximised=$(settled window_state)
key F11
expect_full "F11 when maximised"
key F11
expect_state "F11 again when maximised" "$maximised"
wmctrl -i -r "$WID" -b remove,maximized_vert,maximized_horz
expect_window "restored after full screen"

# --- The window manager's own full screen, both ways.
key F11
expect_full "F11 before the window manager ends full screen"
wmctrl -i -r "$WID" -b remove,fullscreen
expect_window "the window manager ended full screen"
key F11
expect_full "F11 after the window manager ended full screen"
key F11
expect_window "F11 again after the window manager ended full screen"
wmctrl -i -r "$WID" -b add,fullscreen
expect_full "the window manager began full screen"

# --- The menus in full screen, over a running game.
key ctrl+n
sleep 1  # past the level intro
open_menu() {
    key "$@"
    wait_until 50 find_popup || fail "$* opened no menu"
}
open_menu alt+h
expect_bar "Alt+H"
expect_frozen "behind the Help menu"
key Escape
wait_until 50 no_popup || fail "Esc left the Help menu open"
expect_no_bar "Esc from the Help menu"
expect_running "the game does not run on after the Help menu closed"

key F10
expect_bar "F10"
expect_frozen "while F10 has given the menu bar the keys"
key Escape
expect_no_bar "Esc after F10"
expect_running "the game does not run on after Esc from the menu bar"

key alt
expect_bar "Alt"
open_menu h
xdotool key a
find_dialog "About Quarn"
about=$DLG
decorated_geometry "$about"
dx=$((2 * OUT_X + OUT_W - SCREEN_W))
dy=$((2 * OUT_Y + OUT_H - SCREEN_H))
[ ${dx#-} -le 6 ] && [ ${dy#-} -le 6 ] ||
    fail "the About box at ${OUT_X},${OUT_Y} ${OUT_W}x${OUT_H} is not centred on the screen"
on_top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^.*# //; s/.*, //')
[ "$((on_top))" = "$((about))" ] || fail "the About box is not on top: the stack is $(xprop -root _NET_CLIENT_LIST_STACKING)"
xdotool key Return
expect_gone "About Quarn"
expect_no_bar "the About box closed"
expect_full "the About box closed"
# F11 ends the full screen that the window manager began.
key F11
expect_window "F11 after the window manager began full screen"
key F11
expect_full "F11 once more"

key ctrl+x
expect_exit 0
grep -qx 'fullscreen=on' "$WORK_DIR/Quarn.ini" || fail "Quarn.ini holds: $(cat "$WORK_DIR/Quarn.ini")"
rm -rf "$WORK_DIR"
pass
