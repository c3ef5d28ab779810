#!/bin/bash
# A finished game whose score takes the first row of the table asks for the
# player's name; the name typed there is in Hiscore.bin after exit, and the
# game lies in Replay.bin beside it. After a restart, Ctrl+W plays that game
# back: the field moves under the label at its top; Esc brings the title
# back, and the watching changes neither file.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

# The label's colour (dark grey), which nothing else in the field has.
LABEL=808080

start_with_empty_table
play_and_enter_name Tester
expect_focus_back "the name entry"
wait_until 50 test -s "$WORK_DIR/Replay.bin" || fail "no Replay.bin after the name entry"
[ "$(head -c 8 "$WORK_DIR/Replay.bin")" = "QuarnRpl" ] || fail "Replay.bin does not start with its magic"
xdotool key --clearmodifiers ctrl+x
expect_exit 0
name=$(head -c 12 "$WORK_DIR/Hiscore.bin" | tr -d '\0')
[ "$name" = "Tester" ] || fail "the first row of Hiscore.bin is named '$name'"
cp "$WORK_DIR/Replay.bin" "$WORK_DIR/replay.before"
cp "$WORK_DIR/Hiscore.bin" "$WORK_DIR/hiscore.before"

# label_in FILE: the replay's label at the top of the field in FILE;
# label_shown: in a fresh screenshot.
label_in() {
    [ "$(count_color "$1" "$LABEL" "$(page_crop 0 1800 2000 2000)")" -gt 50 ]
}
label_shown() {
    screenshot "$WORK_DIR/shot.png"
    label_in "$WORK_DIR/shot.png"
}

# The next start offers the game, and Ctrl+W shows it moving.
start_game_in_work_dir
window_geometry
key ctrl+w
wait_until 50 label_shown || fail "no replay label at the top of the field"
expect_running "the replay does not move"

# Still running, with its label, when Esc comes; Esc ends it at once: the
# label is gone within 2 s, well before even the shortest game would end by
# itself (its intro and the game-over countdown alone last 5.5 s).
label_in "$WORK_DIR/running.png" || fail "the replay ended by itself too soon"
key Escape
pressed=$(date +%s%N)
while label_shown; do
    [ $(($(date +%s%N) - pressed)) -lt 2000000000 ] || fail "Esc did not end the replay"
    sleep 0.1
done
wait_for_title_alone || fail "Esc did not bring the title back"
expect_no_colour "the label outlived the replay" "$LABEL" "$(client_crop)"
key ctrl+x
expect_exit 0
cmp -s "$WORK_DIR/Replay.bin" "$WORK_DIR/replay.before" || fail "watching changed Replay.bin"
cmp -s "$WORK_DIR/Hiscore.bin" "$WORK_DIR/hiscore.before" || fail "watching changed Hiscore.bin"
pass
