#!/bin/bash
# Two copies of the game started together in one folder, as the desktop
# entry starts them, each enter a high score and exit: Hiscore.bin holds
# both scores, whichever copy wrote it last, every other file is whole, and
# no temporary file is left after either exit.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

# names_in_table: the names of the rows of Hiscore.bin that hold a score.
names_in_table() {
    local row
    for row in 0 1 2 3 4 5 6 7 8 9; do
        [ "$(od -An -tu4 -j $((row * 20 + 12)) -N4 "$WORK_DIR/Hiscore.bin" | tr -d ' ')" = 0 ] && continue
        dd if="$WORK_DIR/Hiscore.bin" bs=1 skip=$((row * 20)) count=12 2>/dev/null | tr '\0' '\n' | head -1
    done | sort | tr '\n' ' '
}

# no_temporary WHEN: the folder holds no temporary file of a save.
no_temporary() {
    local left
    left=$(temporaries_in "$WORK_DIR")
    [ -z "$left" ] || fail "$1: the folder holds $left"
}

# A table of empty rows, so that any points enter it. Each copy enters a
# score in turn while the other waits at the title; the one that entered
# first exits last, and so writes the table last.
WORK_DIR=$(mktemp -d)
head -c 200 /dev/zero > "$WORK_DIR/Hiscore.bin"
start_copies 2
first_pid=${PIDS[0]} first_wid=${WIDS[0]} second_pid=${PIDS[1]} second_wid=${WIDS[1]}
# Each copy activates its window once it is shown; the keys go to the one
# that plays only after both have.
sleep 1
GAME_PID=$first_pid WID=$first_wid
xdotool windowraise "$WID"
play_and_enter_name Alpha
GAME_PID=$second_pid WID=$second_wid
xdotool windowraise "$WID"
play_and_enter_name Bravo
key ctrl+x
expect_copy_exit "$second_pid"
no_temporary "after the second copy's exit"
GAME_PID=$first_pid WID=$first_wid
key ctrl+x
expect_copy_exit "$first_pid"
GAME_PID=""
no_temporary "after the first copy's exit"

[ "$(names_in_table)" = "Alpha Bravo " ] || fail "Hiscore.bin holds the games of '$(names_in_table)'"
[ "$(stat -c %s "$WORK_DIR/Hiscore.bin")" -eq 200 ] || fail "Hiscore.bin is not 200 bytes"
same_hex "$(hex_of "$WORK_DIR/Daruzov2.cfg")" "$SETTINGS_DEFAULT" || fail "Daruzov2.cfg is not the copies' settings"
[ "$(sort "$WORK_DIR/Quarn.ini" | tr '\n' ' ')" = "field=square fullscreen=off glow=off rumble=on score=off sound=on volume=100 " ] ||
    fail "Quarn.ini holds $(cat "$WORK_DIR/Quarn.ini")"
[ "$(head -c 8 "$WORK_DIR/Replay.bin")" = "QuarnRpl" ] || fail "no best game in Replay.bin"
pass
