# Shared steps of the end-to-end tests: the real binary in Xvfb (without a
# window manager unless a script starts one), keys from xdotool, screenshots
# with ImageMagick.
# Each test script re-runs itself inside xvfb-run; $QUARN and $XCLOSE are set.
# A script may set SCREEN_W and SCREEN_H before it calls in_xvfb.

QUARN=$(realpath "$1")
XCLOSE=$(realpath "$2")
SCREEN_W=${SCREEN_W:-1280}
SCREEN_H=${SCREEN_H:-1024}
# The game's sounds go to SDL's null device unless a test names another
# driver: end-to-end runs are never heard.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Re-executes the calling script inside a fresh X server, of the size the
# script set in SCREEN_W and SCREEN_H before the call (1280 x 1024 otherwise).
# There, every temporary folder the script and its tools make lies in one
# scratch folder of its own (TMPDIR), which goes at the script's exit with
# every process the script started, whether it passed, failed or broke off.
# The server never resets: one that does, each time its last client leaves
# (a game that exits, an xdotool call), refuses or drops whoever connects in
# that moment, and a game that cannot connect ends at once.
in_xvfb() {
    if [ -z "${QUARN_IN_XVFB:-}" ]; then
        QUARN_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 ${SCREEN_W}x${SCREEN_H}x24 -noreset" bash "$0" "$QUARN" "$XCLOSE"
    fi
    SCRATCH=$(mktemp -d)
    export TMPDIR=$SCRATCH
    trap clean_up EXIT
}

# Ends the game, the window manager and whatever else the script left
# running, and removes the scratch folder; once is enough.
clean_up() {
    local job
    for job in $(jobs -p); do
        kill "$job" 2>/dev/null
        wait "$job" 2>/dev/null
    done
    GAME_PID=""
    [ -n "${SCRATCH:-}" ] && rm -rf "$SCRATCH"
    SCRATCH=""
}

fail() {
    echo "FAIL: $*"
    # What the game, or its copies, said: that often tells why.
    local log
    for log in "${WORK_DIR:-.}/out.log" "${SCRATCH:-.}/copies.log"; do
        [ -s "$log" ] && tail -n 20 "$log" | sed 's/^/game: /'
    done
    clean_up
    echo "0 passed, 1 failed"
    exit 1
}

pass() {
    echo "1 passed, 0 failed"
    exit 0
}

# Starts Openbox on the display with a private configuration (one desktop,
# no key or mouse bindings of its own; with a height in pels as the argument,
# that much room kept free at the bottom of the screen, as a panel keeps it)
# and waits until it manages the screen. The script's exit ends it.
start_window_manager() {
    local dir pid waited=0
    dir=$(mktemp -d)
    printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
        '<openbox_config xmlns="http://openbox.org/3.4/rc">' \
        '  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>' \
        '  <placement><policy>Smart</policy></placement>' \
        '  <desktops><number>1</number></desktops>' \
        "  <margins><bottom>${1:-0}</bottom></margins>" \
        '  <keyboard/>' \
        '  <mouse/>' \
        '</openbox_config>' > "$dir/rc.xml"
    openbox --sm-disable --config-file "$dir/rc.xml" > "$dir/openbox.log" 2>&1 &
    pid=$!
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        kill -0 "$pid" 2>/dev/null || { cat "$dir/openbox.log"; fail "openbox ended"; }
        waited=$((waited + 1))
        [ $waited -gt 200 ] && fail "openbox does not manage the screen"
        sleep 0.05
    done
}

# decorated_geometry ID: window ID with the decorations the window manager
# put around it; sets OUT_X, OUT_Y, OUT_W, OUT_H (desktop, top-left) and
# OUT_EXTENTS (left right top bottom; 0 0 0 0 without any).
decorated_geometry() {
    local info l=0 r=0 t=0 b=0 extents
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^.*= *//p' | tr -d ' ')
    [ -n "$extents" ] && IFS=, read -r l r t b <<< "$extents"
    OUT_EXTENTS="$l $r $t $b"
    OUT_X=$(($(echo "$info" | awk '/Absolute upper-left X/ {print $4}') - l))
    OUT_Y=$(($(echo "$info" | awk '/Absolute upper-left Y/ {print $4}') - t))
    OUT_W=$(($(echo "$info" | awk '/Width:/ {print $2}') + l + r))
    OUT_H=$(($(echo "$info" | awk '/Height:/ {print $2}') + t + b))
}

# The game's frame with the window manager's decorations: sets FRAME_X,
# FRAME_Y, FRAME_W, FRAME_H and FRAME_EXTENTS as decorated_geometry does.
frame_geometry() {
    decorated_geometry "$WID"
    FRAME_X=$OUT_X FRAME_Y=$OUT_Y FRAME_W=$OUT_W FRAME_H=$OUT_H FRAME_EXTENTS=$OUT_EXTENTS
}

# Starts the game in a scratch directory (its files go there) and waits for
# its window; sets GAME_PID, WORK_DIR and WID.
start_game() {
    WORK_DIR=$(mktemp -d)
    start_game_in_work_dir
}

# Starts the game again in WORK_DIR, with whatever files that already holds
# (a restart, or files a test put there first); sets GAME_PID and WID.
start_game_in_work_dir() {
    (cd "$WORK_DIR" && exec "$QUARN") >> "$WORK_DIR/out.log" 2>&1 &
    GAME_PID=$!
    find_window 20 --onlyvisible --name '^Quarn Blitzvane$' ||
        fail "no visible window titled Quarn Blitzvane"
    WID=$FOUND
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    sleep 0.5
}

# wait_until TENTHS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# false when it has not after TENTHS tries (TENTHS tenths of a second, and
# the time the tries themselves take).
wait_until() {
    local tenths=$1 waited=0
    shift
    until "$@"; do
        [ $waited -ge "$tenths" ] && return 1
        sleep 0.1
        waited=$((waited + 1))
    done
}

# Starts the game in a new WORK_DIR whose Hiscore.bin is a table of ten empty
# rows with no score: any points enter it, in the first row.
start_with_empty_table() {
    WORK_DIR=$(mktemp -d)
    head -c 200 /dev/zero > "$WORK_DIR/Hiscore.bin"
    start_game_in_work_dir
}

# Turning, thrusting and firing all the time: rocks are shot and rammed
# until the last ship is gone. A game that ends without a point (the title
# is back without a dialog), or that runs on, is followed by another, for at
# most 100 s in all. Sets DLG to the name dialog, empty when none came.
play_until_name_dialog() {
    DLG=""
    ATTEMPTS=""  # how each game went, for the message when none asked for a name
    local started=$SECONDS attempt
    window_geometry
    while [ -z "$DLG" ] && [ $((SECONDS - started)) -lt 100 ]; do
        key ctrl+n
        sleep 1
        xdotool windowfocus --sync "$WID" 2>/dev/null || true
        xdotool keydown space keydown Left keydown Up
        attempt=$SECONDS
        while [ $((SECONDS - attempt)) -lt 30 ] && [ $((SECONDS - started)) -lt 100 ]; do
            DLG=$(xdotool search --onlyvisible --name '^New Hi-Score!$' 2>/dev/null | head -1)
            [ -n "$DLG" ] && break
            screenshot "$WORK_DIR/playing.png"
            title_alone "$WORK_DIR/playing.png" && { ATTEMPTS+=" title-after-$((SECONDS - attempt))s"; break; }
            sleep 0.5
        done
        [ -z "$DLG" ] && [ $((SECONDS - attempt)) -ge 30 ] && ATTEMPTS+=" ran-on-30s"
        xdotool keyup Up keyup Left keyup space
    done
}

# play_and_enter_name NAME: plays as play_until_name_dialog does until the
# name dialog comes, and enters NAME there; the dialog is gone afterwards.
play_and_enter_name() {
    play_until_name_dialog
    [ -n "$DLG" ] || fail "no name dialog after the game (games:$ATTEMPTS)"
    xdotool windowfocus --sync "$DLG" 2>/dev/null || true
    sleep 0.3
    # Space, Left and Up were held as the dialog opened: they type nothing.
    xdotool type --delay 50 "$1"
    xdotool key Return
    expect_gone "New Hi-Score!"
}

# settled READER: what READER prints once it prints the same twice in a row
# 0.3 s apart (or the last it printed after 10 s): the window as the window
# manager has settled it.
settled() {
    local last now tries=0
    now=$("$1")
    until [ "$now" = "$last" ] || [ $tries -ge 33 ]; do
        sleep 0.3
        last=$now
        now=$("$1")
        tries=$((tries + 1))
    done
    echo "$now"
}

# find_window SECONDS SEARCH...: waits that long at most for xdotool's
# search with those arguments to find a window; sets FOUND to the first. A
# search that waits holds one connection to the X server (a new connection
# for every try, ten a second, makes the server refuse other clients' now and
# then); a window that goes away while xdotool walks the tree (a menu
# closing, a window the toolkit makes at start) ends that search with an X
# error and nothing found, and then it searches again.
find_window() {
    local until=$((SECONDS + $1))
    shift
    FOUND=""
    while [ -z "$FOUND" ] && [ $SECONDS -lt $until ]; do
        FOUND=$(timeout $((until - SECONDS)) xdotool search --sync "$@" 2>/dev/null | head -1)
        [ -n "$FOUND" ] || sleep 0.2
    done
    [ -n "$FOUND" ]
}

# find_dialog TITLE: waits 10 s at most for a visible window of that title;
# sets DLG.
find_dialog() {
    find_window 10 --onlyvisible --name "^$1\$" || fail "no visible window titled $1"
    DLG=$FOUND
}

# expect_gone TITLE: the window of that title is no longer shown within 5 s.
expect_gone() {
    wait_until 50 not_shown "$1" || fail "$1 is still shown"
}
not_shown() {
    [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]
}

# expect_focus_back WHAT: the game window has the keyboard again within 5 s
# of a dialog closing.
expect_focus_back() {
    wait_until 50 game_has_focus || fail "the game window did not get the focus back after $1"
}
game_has_focus() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WID" ]
}

# The game's open menu: its one visible window that no window manager
# manages; sets POPUP, false while there is none.
find_popup() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null); do
        xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && { POPUP=$w; return 0; }
    done
    return 1
}
no_popup() {
    ! find_popup
}

# Waits for the game to end and checks its exit status.
expect_exit() {
    local pid=$GAME_PID
    GAME_PID=""
    expect_exit_of "$pid" "$1" "$WORK_DIR/out.log"
}

# expect_exit_of PID WANT LOG: the game of PID ends within 10 s with status
# WANT; otherwise LOG, its output, is shown.
expect_exit_of() {
    local pid=$1 want=$2 log=$3 waited=0
    while kill -0 "$pid" 2>/dev/null; do
        sleep 0.1
        waited=$((waited + 1))
        [ $waited -gt 100 ] && fail "the game of process $pid did not end"
    done
    wait "$pid"
    local status=$?
    [ "$status" -eq "$want" ] || { cat "$log"; fail "exit status $status of process $pid, expected $want"; }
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

# menu_shown WINDOW: a screenshot of WINDOW shows light pels where the menu
# bar's labels stand; menu_hidden: it shows only black there.
menu_level() {
    import -window "$1" "$WORK_DIR/menu.png" 2>/dev/null || fail "no screenshot of $1"
    max_level "$WORK_DIR/menu.png" "600x10+100+6"
}
menu_shown() {
    [ "$(menu_level "$1")" -gt 150 ]
}
menu_hidden() {
    [ "$(menu_level "$1")" -eq 0 ]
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

# same_picture A B: the two screenshots are identical; how many pels differ
# is in $WORK_DIR/diff.txt. other_picture A B: they differ (and both could
# be read).
same_picture() {
    /usr/bin/compare -metric AE "$1" "$2" null: 2>"$WORK_DIR/diff.txt"
}
other_picture() {
    same_picture "$1" "$2"
    [ $? -eq 1 ]
}

# expect_frozen WHAT: in one of five tries, two screenshots a second apart
# are identical (a running game changes on every tick; a pause may take a
# moment on a busy machine).
expect_frozen() {
    screenshot "$WORK_DIR/frozen1.png"
    for _ in 1 2 3 4 5; do
        sleep 1
        screenshot "$WORK_DIR/frozen2.png"
        same_picture "$WORK_DIR/frozen1.png" "$WORK_DIR/frozen2.png" && return 0
        mv "$WORK_DIR/frozen2.png" "$WORK_DIR/frozen1.png"
    done
    fail "$1: the paused game still changes ($(cat "$WORK_DIR/diff.txt") pels)"
}

# expect_running WHAT: in one of ten tries, two screenshots half a second
# apart differ; leaves the later one in $WORK_DIR/running.png.
expect_running() {
    screenshot "$WORK_DIR/running0.png"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.5
        screenshot "$WORK_DIR/running.png"
        other_picture "$WORK_DIR/running0.png" "$WORK_DIR/running.png" && return 0
        mv "$WORK_DIR/running.png" "$WORK_DIR/running0.png"
    done
    fail "$1: the picture stands still"
}

# The 200 x 200 pels around the centre of the client (the client is the
# bottom 700 rows, below the menu bar).
centre_crop() {
    echo "200x200+$((WIN_W / 2 - 100))+$((WIN_H - 350 - 100))"
}

# expect_colour WHAT HEX AREA: a fresh screenshot shows pels of that colour
# in the area; expect_no_colour: it shows none. wait_for_colour and
# wait_for_no_colour take screenshots until one does (50 tries).
expect_colour() {
    shows_colour "$2" "$3" || fail "$1"
}
expect_no_colour() {
    shows_no_colour "$2" "$3" || fail "$1"
}
wait_for_colour() {
    wait_until 50 shows_colour "$2" "$3" || fail "$1"
}
wait_for_no_colour() {
    wait_until 50 shows_no_colour "$2" "$3" || fail "$1"
}
shows_colour() {
    screenshot "$WORK_DIR/shot.png"
    [ "$(count_color "$WORK_DIR/shot.png" "$1" "$2")" -gt 0 ]
}
shows_no_colour() {
    screenshot "$WORK_DIR/shot.png"
    [ "$(count_color "$WORK_DIR/shot.png" "$1" "$2")" -eq 0 ]
}

# page_crop LEFT BOTTOM RIGHT TOP: the crop geometry of that rectangle of the
# 2000 x 2000 page, which fills the client (the bottom 700 rows).
page_crop() {
    local left=$1 bottom=$2 right=$3 top=$4
    local x0=$((left * WIN_W / 2000)) x1=$((right * WIN_W / 2000))
    local y0=$((WIN_H - 700 + (2000 - top) * 700 / 2000)) y1=$((WIN_H - 700 + (2000 - bottom) * 700 / 2000))
    echo "$((x1 - x0))x$((y1 - y0))+$x0+$y0"
}

# title_alone FILE: the title word near its final size, blue letters turning
# around their places in the middle of the page, is all the client shows.
# At the final size 5 each letter stays within 206 units of its centre; the
# box leaves room for size 7, a few ticks earlier, as a loaded machine may
# show it.
title_alone() {
    local file=$1 middle x y w h
    middle=$(page_crop 300 700 1700 1300)
    w=${middle%%x*} h=${middle#*x} h=${h%%+*}
    x=${middle#*+} x=${x%%+*} y=${middle##*+}
    [ "$(count_color "$file" 0000FF "$middle")" -gt 100 ] || return 1
    # Nothing but blue on black ...
    [ "$(/usr/bin/convert "$file" -crop "$(client_crop)" +repage -fill black -opaque "#0000FF" \
        -format "%[fx:round(maxima*255)]" info:)" -eq 0 ] || return 1
    # ... and no blue outside the middle.
    /usr/bin/convert "$file" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" "$file.out.png"
    [ "$(count_color "$file.out.png" 0000FF "$(client_crop)")" -eq 0 ]
}

# wait_for_title_alone: polls for title_alone for 10 s, past the end of the
# first title screen (200 ticks of 31 ms from the start, or a little more on a
# loaded machine).
wait_for_title_alone() {
    local deadline=$(($(date +%s%N) / 1000000 + 10000))
    while [ $(($(date +%s%N) / 1000000)) -lt $deadline ]; do
        screenshot "$WORK_DIR/title.png"
        title_alone "$WORK_DIR/title.png" && return 0
        sleep 0.05
    done
    return 1
}

# The default table, row by row: a 12-byte name, the score and the level,
# little-endian.
HISCORES_DEFAULT=""
for row in \
    "50 65 6d 62 61 00 00 00 00 00 00 00  d0 07 00 00  04 00 00 00" \
    "4b 4f 52 34 31 30 30 00 00 00 00 00  e8 03 00 00  04 00 00 00" \
    "4d 69 72 65 6c 00 00 00 00 00 00 00  84 03 00 00  04 00 00 00" \
    "54 6f 76 00 00 00 00 00 00 00 00 00  20 03 00 00  03 00 00 00" \
    "57 75 6d 62 6c 79 00 00 00 00 00 00  bc 02 00 00  03 00 00 00" \
    "51 58 00 00 00 00 00 00 00 00 00 00  58 02 00 00  03 00 00 00" \
    "42 72 69 6e 00 00 00 00 00 00 00 00  f4 01 00 00  03 00 00 00" \
    "5a 65 6c 6b 00 00 00 00 00 00 00 00  90 01 00 00  03 00 00 00" \
    "4e 6f 70 70 00 00 00 00 00 00 00 00  2c 01 00 00  03 00 00 00" \
    "47 72 65 74 00 00 00 00 00 00 00 00  64 00 00 00  03 00 00 00"; do
    HISCORES_DEFAULT+="$row "
done

# The settings a first start writes at exit: saveOnExit 1, detail 201,
# language 0, then the binding block with the default bindings.
SETTINGS_DEFAULT="\
01 00 00 00  c9 00 00 00  00 00 00 00 \
01 00 00 00 \
63 00 00 00  64 00 00 00  61 00 00 00  39 00 00 00 \
15 00 00 00  17 00 00 00  16 00 00 00  10 00 00 00 \
00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00 \
00 00 00 00 \
03 00 00 00  04 00 00 00  01 00 00 00  05 00 00 00 \
00 00 00 00 \
05 00 00 00  06 00 00 00  07 00 00 00  01 00 00 00"

# settings_with_language HEX: SETTINGS_DEFAULT with the language (its ninth
# byte, the low byte of the third field) set to HEX.
settings_with_language() {
    echo $SETTINGS_DEFAULT | awk -v language="$1" '{ $9 = language; print }'
}

# hex_of FILE: the bytes as one line of hex pairs.
hex_of() {
    od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}
# same_hex A B: the two lists of hex pairs are equal, however spaced.
same_hex() {
    [ "$(echo $1)" = "$(echo $2)" ]
}

# start_copies N: starts N copies of the game in WORK_DIR at the same moment,
# as a desktop entry that always uses one folder starts them, and waits for
# the window of each; sets PIDS and WIDS. Their output goes to copies.log in
# the scratch folder.
start_copies() {
    local pid
    PIDS=() WIDS=()
    for _ in $(seq "$1"); do
        (cd "$WORK_DIR" && exec "$QUARN") >> "$SCRATCH/copies.log" 2>&1 &
        PIDS+=($!)
    done
    for pid in "${PIDS[@]}"; do
        find_window 60 --all --onlyvisible --pid "$pid" --name '^Quarn Blitzvane$' ||
            fail "no window of copy $pid"
        WIDS+=("$FOUND")
    done
}

# expect_copy_exit PID: that copy ends within 10 s, with status 0.
expect_copy_exit() {
    expect_exit_of "$1" 0 "$SCRATCH/copies.log"
}

# temporaries_in DIR: the names in DIR that look like a save's temporary
# file, whatever its marker: anything with quarn-tmp, or a name of the
# game's files with six letters or digits after it.
temporaries_in() {
    ls -A "$1" | grep -e 'quarn-tmp' -e '^\(Hiscore\.bin\|Daruzov2\.cfg\|Quarn\.ini\|Replay\.bin\)\.[A-Za-z0-9]\{6\}$'
}
