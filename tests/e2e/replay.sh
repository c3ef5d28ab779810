#!/bin/bash
# A game that takes the first row of the table leaves Replay.bin beside
# Hiscore.bin. After a restart, Ctrl+W plays that game back: the field moves
# under the label at its top; Esc brings the title back, and the watching
# changes neither file.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

# The label's colour (dark grey), which nothing else in the field has.
LABEL=808080

start_with_empty_table
play_until_name_dialog
[ -n "$DLG" ] || fail "no game ended in the first row"
xdotool windowfocus --sync "$DLG" 2>/dev/null || true
xdotool key Return
waited=0
until [ -s "$WORK_DIR/Replay.bin" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -gt 50 ] && fail "no Replay.bin after the name entry"
done
[ "$(head -c 8 "$WORK_DIR/Replay.bin")" = "QuarnRpl" ] || fail "Replay.bin does not start with its magic"
key ctrl+x
expect_exit 0
cp "$WORK_DIR/Replay.bin" "$WORK_DIR/replay.before"
cp "$WORK_DIR/Hiscore.bin" "$WORK_DIR/hiscore.before"

# The next start offers the game, and Ctrl+W shows it moving.
start_game_in_work_dir
window_geometry
top=$(page_crop 0 1800 2000 2000)
key ctrl+w
sleep 1.5
screenshot "$WORK_DIR/watch1.png"
sleep 0.5
screenshot "$WORK_DIR/watch2.png"
[ "$(count_color "$WORK_DIR/watch1.png" "$LABEL" "$top")" -gt 50 ] || fail "no replay label at the top of the field"
changed=$(/usr/bin/compare -metric AE "$WORK_DIR/watch1.png" "$WORK_DIR/watch2.png" null: 2>&1 >/dev/null)
awk -v n="${changed%% *}" 'BEGIN { exit !(n + 0 > 0) }' || fail "the replay does not move ($changed pels changed)"

# Still running, with its label, when Esc comes.
[ "$(count_color "$WORK_DIR/watch2.png" "$LABEL" "$top")" -gt 50 ] || fail "the replay ended by itself too soon"
key Escape
wait_for_title_alone || fail "Esc did not bring the title back"
expect_no_colour "the label outlived the replay" "$LABEL" "$(client_crop)"
key ctrl+x
expect_exit 0
cmp -s "$WORK_DIR/Replay.bin" "$WORK_DIR/replay.before" || fail "watching changed Replay.bin"
cmp -s "$WORK_DIR/Hiscore.bin" "$WORK_DIR/hiscore.before" || fail "watching changed Hiscore.bin"
pass
