#!/bin/bash
# Frames reach the screen straight through X11 shared memory under Xvfb, and
# every presenting path shows exactly the surface's pels: a fixed scene is
# drawn through the layer on each path, its window is compared pel for pel
# with the surface it wrote out, again after the window is hidden and shown
# (an exposure repaints it), and the paths are compared with one another.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

SCENE=$(dirname "$XCLOSE")/present_scene
[ -x "$SCENE" ] || fail "no present_scene beside xclose"
export QUARN_PRESENT_REPORT=1

# The game itself says which path it took, once, on stderr.
start_game
line=$(grep -c '^quarn: presenting with ' "$WORK_DIR/out.log")
[ "$line" -eq 1 ] || fail "expected one presenting line, got $line: $(cat "$WORK_DIR/out.log")"
grep -q '^quarn: presenting with x11-shm ' "$WORK_DIR/out.log" ||
    fail "the game did not present through X11 shared memory: $(grep presenting "$WORK_DIR/out.log")"
key ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"

QUARN_PRESENT=toolkit start_game
grep -q '^quarn: presenting with toolkit (QUARN_PRESENT=toolkit)' "$WORK_DIR/out.log" ||
    fail "QUARN_PRESENT=toolkit did not choose the toolkit's path: $(grep presenting "$WORK_DIR/out.log")"
key ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"

SHOTS=$(mktemp -d)

# scene PATH [ENV...]: draws the scene with the environment given, expects
# the path PATH in its report, and leaves the client's picture in
# $SHOTS/PATH.png (before an exposure) and $SHOTS/PATH-exposed.png (after).
scene() {
    local want=$1 i wid geometry
    shift
    (cd "$SHOTS" && exec env "$@" "$SCENE" "$SHOTS/$want.ppm") >"$SHOTS/$want.log" 2>&1 &
    GAME_PID=$!
    for i in $(seq 100); do grep -q '^ready$' "$SHOTS/$want.log" && break; sleep 0.1; done
    grep -q '^ready$' "$SHOTS/$want.log" || fail "$want: the scene did not finish: $(cat "$SHOTS/$want.log")"
    grep -q "^quarn: presenting with $want " "$SHOTS/$want.log" ||
        fail "$want: presented another way: $(grep presenting "$SHOTS/$want.log")"
    wid=$(xdotool search --onlyvisible --name '^Present Scene$' | head -1)
    [ -n "$wid" ] || fail "$want: no scene window"
    WID=$wid
    window_geometry
    # The client is the bottom-left 640 x 480 of its frame.
    geometry="640x480+0+$((WIN_H - 480))"
    sleep 0.3
    import -window "$wid" "$SHOTS/$want-window.png" 2>/dev/null || fail "$want: screenshot failed"
    /usr/bin/convert "$SHOTS/$want-window.png" -crop "$geometry" +repage "$SHOTS/$want.png"
    xdotool windowunmap --sync "$wid"
    xdotool windowmap --sync "$wid"
    sleep 0.5
    import -window "$wid" "$SHOTS/$want-window.png" 2>/dev/null || fail "$want: screenshot failed"
    /usr/bin/convert "$SHOTS/$want-window.png" -crop "$geometry" +repage "$SHOTS/$want-exposed.png"
    "$XCLOSE" "$wid"
    wait "$GAME_PID" || fail "$want: the scene ended with status $?"
    GAME_PID=""
}

# same A B WHAT: the two pictures are identical pel for pel.
same() {
    local diff
    diff=$(/usr/bin/compare -metric AE "$1" "$2" null: 2>&1) || fail "$3 ($diff pels differ)"
}

scene x11-shm
scene x11-put QUARN_PRESENT=x11-put
scene toolkit QUARN_PRESENT=toolkit
for path in x11-shm x11-put toolkit; do
    [ "$(max_level "$SHOTS/$path.ppm")" -gt 0 ] || fail "$path: the scene drew nothing"
    same "$SHOTS/$path.ppm" "$SHOTS/$path.png" "$path: the window does not show the surface"
    same "$SHOTS/$path.ppm" "$SHOTS/$path-exposed.png" "$path: the window shown again does not show the surface"
done
same "$SHOTS/x11-shm.ppm" "$SHOTS/toolkit.ppm" "the scene differs between paths"
same "$SHOTS/x11-shm.png" "$SHOTS/toolkit.png" "the screen differs between paths"

# The next frame draws into the shared pels only once the server has read the
# last put from them: with the server stopped, the frames stop within two (the
# one whose put the server may have read already, and the next), and once it
# goes on the window shows the surface as before.
XVFB_PID=$(tr -d ' ' <"/tmp/.X${DISPLAY#:}-lock")
[ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" || fail "no X server pid for $DISPLAY"
last_frame() { grep '^frame ' "$SHOTS/stall.log" | tail -1 | cut -d' ' -f2; }
(cd "$SHOTS" && exec "$SCENE" "$SHOTS/stall.ppm" 120) >"$SHOTS/stall.log" 2>&1 &
GAME_PID=$!
for i in $(seq 200); do [ "$(last_frame)" -ge 5 ] 2>/dev/null && break; sleep 0.05; done
[ "$(last_frame)" -ge 5 ] 2>/dev/null || fail "stall: the scene did not start drawing: $(cat "$SHOTS/stall.log")"
kill -STOP "$XVFB_PID"
stopped_at=$(last_frame)
sleep 0.6
held_at=$(last_frame)
kill -CONT "$XVFB_PID"
[ "$held_at" -le $((stopped_at + 2)) ] ||
    fail "stall: frames went on drawing while the server read nothing ($stopped_at, then $held_at)"
for i in $(seq 200); do grep -q '^ready$' "$SHOTS/stall.log" && break; sleep 0.05; done
grep -q '^ready$' "$SHOTS/stall.log" || fail "stall: the scene did not finish: $(cat "$SHOTS/stall.log")"
WID=$(xdotool search --onlyvisible --name '^Present Scene$' | head -1)
[ -n "$WID" ] || fail "stall: no scene window"
window_geometry
sleep 0.3
import -window "$WID" "$SHOTS/stall-window.png" 2>/dev/null || fail "stall: screenshot failed"
/usr/bin/convert "$SHOTS/stall-window.png" -crop "640x480+0+$((WIN_H - 480))" +repage "$SHOTS/stall.png"
same "$SHOTS/stall.ppm" "$SHOTS/stall.png" "stall: the window does not show the surface"
"$XCLOSE" "$WID"
wait "$GAME_PID" || fail "stall: the scene ended with status $?"
GAME_PID=""
pass
