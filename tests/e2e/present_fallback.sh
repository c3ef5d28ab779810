#!/bin/bash
# When the X server refuses a put (here: another client destroys the game's
# client window), the game says so once on stderr and presents through the
# toolkit from then on, and keeps running. On a screen whose pels are not
# 32-bit RGB it presents through the toolkit without holding an X connection
# of its own.
. "$(dirname "$0")/lib/common.sh"
in_xvfb
export QUARN_PRESENT_REPORT=1

# x_sockets: the sockets the game holds open (its X connections among them).
x_sockets() {
    find "/proc/$GAME_PID/fd" -lname 'socket:*' 2>/dev/null | wc -l
}

if [ -n "${QUARN_DEPTH16:-}" ]; then
    start_game
    grep -q "^quarn: presenting with toolkit (the screen's pels are not 32-bit RGB)" "$WORK_DIR/out.log" ||
        fail "16-bit screen: $(grep presenting "$WORK_DIR/out.log")"
    sockets=$(x_sockets)
    kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null; rm -rf "$WORK_DIR"
    QUARN_PRESENT=toolkit start_game
    plain=$(x_sockets)
    kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null; GAME_PID=""; rm -rf "$WORK_DIR"
    [ "$sockets" -eq "$plain" ] ||
        fail "16-bit screen: $sockets sockets open, $plain when the toolkit presents from the start"
    pass
fi

# refused_put PATH: the game presenting with PATH loses its client window
# to another client; it falls back once and plays on.
refused_put() {
    local path=$1 client lines fallback='^quarn: presenting with toolkit from now on (X error '
    start_game
    grep -q "^quarn: presenting with $path " "$WORK_DIR/out.log" || fail "$path: $(cat "$WORK_DIR/out.log")"
    # The client is the frame's tallest child window (the menu bar is the other).
    client=$(xwininfo -children -id "$WID" |
        sed -n 's/^ *\(0x[0-9a-f]*\) .* [0-9]*x\([0-9]*\)+[-0-9]*+[-0-9]* .*/\2 \1/p' | sort -n | tail -1 | cut -d' ' -f2)
    [ -n "$client" ] || fail "$path: no client window: $(xwininfo -children -id "$WID")"
    xdotool windowclose "$client" || fail "$path: could not destroy the client window $client"
    for _ in $(seq 50); do grep -q "$fallback" "$WORK_DIR/out.log" && break; sleep 0.1; done
    sleep 0.5  # more frames, which must not say it again
    lines=$(grep -c "$fallback" "$WORK_DIR/out.log")
    [ "$lines" -eq 1 ] || fail "$path: expected one line about the fallback, got $lines: $(cat "$WORK_DIR/out.log")"
    kill -0 "$GAME_PID" 2>/dev/null || fail "$path: the game ended: $(cat "$WORK_DIR/out.log")"
    kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null; GAME_PID=""; rm -rf "$WORK_DIR"
}

refused_put x11-shm
QUARN_PRESENT=x11-put refused_put x11-put

QUARN_DEPTH16=1 xvfb-run -a -s "-screen 0 1024x768x16 -noreset" bash "$0" "$QUARN" "$XCLOSE"
exit $?
