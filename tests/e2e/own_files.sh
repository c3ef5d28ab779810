#!/bin/bash
# A player's own files named like the game's (a backup, a dated copy) are
# never taken for what a killed save left: they survive 100 starts, five
# copies at a time in one folder, and after every exit the folder holds no
# temporary file. A real leftover goes at the first start.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

WORK_DIR=$(mktemp -d)
own_files=(Hiscore.bin.backup Replay.bin.240104 Quarn.ini.saved1 Daruzov2.cfg.old123 Hiscore.bin.Ab12Cd)
for name in "${own_files[@]}"; do
    echo "kept by the player: $name" > "$WORK_DIR/$name"
done
printf '%s\n' "${own_files[@]}" > "$SCRATCH/own"
echo "half a table" > "$WORK_DIR/.Hiscore.bin.quarn-tmp-Xy12Zw"

started=0
while [ $started -lt 100 ]; do
    start_copies 5
    for wid in "${WIDS[@]}"; do "$XCLOSE" "$wid"; done
    for pid in "${PIDS[@]}"; do expect_copy_exit "$pid"; done
    started=$((started + 5))
    for name in "${own_files[@]}"; do
        [ "$(cat "$WORK_DIR/$name" 2>/dev/null)" = "kept by the player: $name" ] ||
            fail "$name did not survive $started starts"
    done
    left=$(temporaries_in "$WORK_DIR" | grep -v -x -F -f "$SCRATCH/own")
    [ -z "$left" ] || fail "after $started starts the folder holds $left"
done
[ "$(ls -A "$WORK_DIR" | sort | tr '\n' ' ')" = "Daruzov2.cfg Daruzov2.cfg.old123 Hiscore.bin Hiscore.bin.Ab12Cd \
Hiscore.bin.backup Quarn.ini Quarn.ini.saved1 Replay.bin.240104 " ] ||
    fail "after 100 starts the folder holds $(ls -A "$WORK_DIR")"
pass
