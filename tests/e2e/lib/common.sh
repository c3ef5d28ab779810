# Shared steps of the end-to-end tests: the real binary in Xvfb without a
# window manager, keys from xdotool, screenshots with ImageMagick.
# Each test script re-runs itself inside xvfb-run; $QUARN and $XCLOSE are set.

QUARN=$(realpath "$1")
XCLOSE=$(realpath "$2")
SCREEN_W=1280
SCREEN_H=1024

# Re-executes the calling script inside a fresh X server.
in_xvfb() {
    if [ -z "${QUARN_IN_XVFB:-}" ]; then
        QUARN_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 ${SCREEN_W}x${SCREEN_H}x24" bash "$0" "$QUARN" "$XCLOSE"
    fi
}

fail() {
    echo "FAIL: $*"
    [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
    echo "0 passed, 1 failed"
    exit 1
}

pass() {
    echo "1 passed, 0 failed"
    exit 0
}

# Starts the game in a scratch directory (its files go there) and waits for
# its window; sets GAME_PID, WORK_DIR and WID.
start_game() {
    WORK_DIR=$(mktemp -d)
    (cd "$WORK_DIR" && exec "$QUARN") > "$WORK_DIR/out.log" 2>&1 &
    GAME_PID=$!
    WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quarn Blitzvane$' | head -1) ||
        fail "no visible window titled Quarn Blitzvane"
    [ -n "$WID" ] || fail "no window id"
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    sleep 0.5
}

# Waits for the game to end and checks its exit status.
expect_exit() {
    local want=$1 waited=0
    while kill -0 "$GAME_PID" 2>/dev/null; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -gt 100 ] && fail "the game did not end"
    done
    wait "$GAME_PID"
    local status=$?
    GAME_PID=""
    [ "$status" -eq "$want" ] || { cat "$WORK_DIR/out.log"; fail "exit status $status, expected $want"; }
}

key() {
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
}

# screenshot FILE: the game window as PNG.
screenshot() {
    import -window "$WID" "$1" 2>/dev/null || fail "screenshot failed"
}

# Geometry of the window: sets WIN_X, WIN_Y, WIN_W, WIN_H (desktop, top-left).
window_geometry() {
    local info
    info=$(xwininfo -id "$WID")
    WIN_X=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
    WIN_Y=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
    WIN_W=$(echo "$info" | awk '/Width:/ {print $2}')
    WIN_H=$(echo "$info" | awk '/Height:/ {print $2}')
    MAP_STATE=$(echo "$info" | awk '/Map State/ {print $3}')
}

# count_color FILE HEX [GEOMETRY]: pixels of exactly that colour, optionally
# inside a crop geometry such as 200x200+412+300.
count_color() {
    local file=$1 hex=$2 crop=${3:-}
    local args=("$file")
    [ -n "$crop" ] && args+=(-crop "$crop" +repage)
    /usr/bin/convert "${args[@]}" -fill black +opaque "#$hex" -fill white -opaque "#$hex" \
        -colorspace Gray -format "%[fx:round(mean*w*h)]" info:
}

# max_level FILE [GEOMETRY]: brightest channel value 0..255 in the area.
max_level() {
    local file=$1 crop=${2:-}
    local args=("$file")
    [ -n "$crop" ] && args+=(-crop "$crop" +repage)
    /usr/bin/convert "${args[@]}" -format "%[fx:round(maxima*255)]" info:
}

# The client area below the menu bar: the bottom 700 rows of the window.
client_crop() {
    echo "${WIN_W}x700+0+$((WIN_H - 700))"
}

# expect_frozen WHAT: two screenshots a second apart are identical.
expect_frozen() {
    screenshot "$WORK_DIR/frozen1.png"
    sleep 1
    screenshot "$WORK_DIR/frozen2.png"
    /usr/bin/compare -metric AE "$WORK_DIR/frozen1.png" "$WORK_DIR/frozen2.png" null: 2>"$WORK_DIR/diff.txt" ||
        fail "$1: the paused game still changes ($(cat "$WORK_DIR/diff.txt") pels)"
}

# The 200 x 200 pels around the centre of the client (the client is the
# bottom 700 rows, below the menu bar).
centre_crop() {
    echo "200x200+$((WIN_W / 2 - 100))+$((WIN_H - 350 - 100))"
}

# expect_colour WHAT HEX AREA: a fresh screenshot shows pels of that colour
# in the area; expect_no_colour: it shows none.
expect_colour() {
    screenshot "$WORK_DIR/shot.png"
    [ "$(count_color "$WORK_DIR/shot.png" "$2" "$3")" -gt 0 ] || fail "$1"
}
expect_no_colour() {
    screenshot "$WORK_DIR/shot.png"
    [ "$(count_color "$WORK_DIR/shot.png" "$2" "$3")" -eq 0 ] || fail "$1"
}
