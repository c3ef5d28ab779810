#!/bin/bash
# In full screen on a 1920 x 1080 screen the field keeps its shape: during a
# minute of play (games started one after another, the ship turning,
# thrusting and firing all the time) no pel of the game's colours shows
# outside the central 1080 x 1080 square, columns 420 to 1499, while inside
# it the game draws up to both of its sides. Screenshots are taken every few
# seconds. QUARN_FIELD_SECONDS shortens the minute (the sanitizer build does).
. "$(dirname "$0")/lib/common.sh"
SCREEN_W=1920
SCREEN_H=1080
in_xvfb
SECONDS_OF_PLAY=${QUARN_FIELD_SECONDS:-60}
LEFT=420
RIGHT=1499

start_window_manager
WORK_DIR=$(mktemp -d)
# A table no score of a minute's play enters, so that no name dialog comes.
for _ in $(seq 10); do
    printf 'Best\0\0\0\0\0\0\0\0\x9f\x86\x01\x00\x63\x00\x00\x00'
done > "$WORK_DIR/Hiscore.bin"
[ "$(stat -c %s "$WORK_DIR/Hiscore.bin")" -eq 200 ] || fail "the high-score file is not 200 bytes"
printf 'fullscreen=on\n' > "$WORK_DIR/Quarn.ini"
start_game_in_work_dir

full_screen() {
    window_geometry
    [ "$WIN_X,$WIN_Y ${WIN_W}x$WIN_H" = "0,0 ${SCREEN_W}x$SCREEN_H" ]
}
wait_until 50 full_screen || fail "the game does not start in full screen: $WIN_X,$WIN_Y ${WIN_W}x$WIN_H"

# The brightest pel beside the square, and the columns inside it between
# which anything is drawn (-1 when nothing is). ImageMagick 7 gives the
# picture an alpha channel when it draws on it, which would count as a
# bright pel everywhere: only the colours are looked at.
shot=$WORK_DIR/shot.png
beside_level() {
    /usr/bin/convert "$shot" -fill black -draw "rectangle $LEFT,0 $RIGHT,$((SCREEN_H - 1))" -alpha off \
        -format "%[fx:round(maxima*255)]" info:
}
drawn_columns() {
    local square="$((RIGHT - LEFT + 1))x$SCREEN_H+$LEFT+0"
    if [ "$(max_level "$shot" "$square")" -eq 0 ]; then
        echo "-1 -1"
        return
    fi
    /usr/bin/convert "$shot" -crop "$square" +repage -threshold 0 -trim -format "%[fx:page.x] %[fx:page.x+w-1]" info:
}

leftmost=$RIGHT
rightmost=$LEFT
samples=0
started=$SECONDS
xdotool windowfocus --sync "$WID" 2>/dev/null || true
# Five samples at least, however long a slow machine takes for them.
while [ $((SECONDS - started)) -lt "$SECONDS_OF_PLAY" ] || [ "$samples" -lt 5 ]; do
    # A new game whenever none runs (Ctrl+N does nothing during one).
    key ctrl+n
    xdotool keydown space keydown Left keydown Up
    # A sample a second: rocks cross the edges of the field only now and
    # then, and a minute of samples three seconds apart once missed both
    # edges by a few pels.
    sleep 1
    import -window root "$shot" 2>/dev/null || fail "no screenshot of the screen"
    samples=$((samples + 1))
    level=$(beside_level)
    [ "$level" -eq 0 ] || fail "sample $samples: pels of level $level outside columns $LEFT..$RIGHT"
    read -r from to <<<"$(drawn_columns)"
    if [ "$from" -ge 0 ]; then
        [ $((LEFT + from)) -lt "$leftmost" ] && leftmost=$((LEFT + from))
        [ $((LEFT + to)) -gt "$rightmost" ] && rightmost=$((LEFT + to))
    fi
done
xdotool keyup Up keyup Left keyup space
[ "$samples" -ge 5 ] || fail "only $samples screenshots in $SECONDS_OF_PLAY s"
# Rocks come in at the edges of the field and wrap around them.
[ "$leftmost" -le $((LEFT + 100)) ] && [ "$rightmost" -ge $((RIGHT - 100)) ] ||
    fail "the game drew only between columns $leftmost and $rightmost of $LEFT..$RIGHT"

echo "$samples screenshots in $SECONDS_OF_PLAY s: all black beside the square, drawn from column $leftmost to $rightmost"
key ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"
pass
