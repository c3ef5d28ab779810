#!/bin/bash
# Files of the game's names that are not plain readable files never stop the
# start and are never replaced: with a FIFO named Hiscore.bin and another
# named Daruzov2.cfg the window appears, and after an exit both are still
# FIFOs; a killed save's temporary file is gone after the next start.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

WORK_DIR=$(mktemp -d)
mkfifo "$WORK_DIR/Hiscore.bin" "$WORK_DIR/Daruzov2.cfg"
echo "half a table" > "$WORK_DIR/Hiscore.bin.Xy12Zw"
start_game_in_work_dir
[ -e "$WORK_DIR/Hiscore.bin.Xy12Zw" ] && fail "the leftover of a killed save is still there"
key ctrl+x
expect_exit 0
[ -p "$WORK_DIR/Hiscore.bin" ] || fail "Hiscore.bin is no longer a FIFO"
[ -p "$WORK_DIR/Daruzov2.cfg" ] || fail "Daruzov2.cfg is no longer a FIFO"
[ "$(ls "$WORK_DIR" | grep -v '^out.log$' | sort | tr '\n' ' ')" = "Daruzov2.cfg Hiscore.bin " ] ||
    fail "the folder holds $(ls "$WORK_DIR")"
rm -rf "$WORK_DIR"
pass
