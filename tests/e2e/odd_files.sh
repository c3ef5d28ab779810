#!/bin/bash
# Files of the game's names that are not plain readable files never stop the
# start and are never replaced: with FIFOs named Hiscore.bin, Daruzov2.cfg
# and Quarn.ini the window appears, and after an exit all three are still
# FIFOs; a killed save's temporary file is gone after the next start.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

WORK_DIR=$(mktemp -d)
mkfifo "$WORK_DIR/Hiscore.bin" "$WORK_DIR/Daruzov2.cfg" "$WORK_DIR/Quarn.ini"
echo "half a table" > "$WORK_DIR/.Hiscore.bin.quarn-tmp-Xy12Zw"
start_game_in_work_dir
[ -e "$WORK_DIR/.Hiscore.bin.quarn-tmp-Xy12Zw" ] && fail "the leftover of a killed save is still there"
key ctrl+x
expect_exit 0
[ -p "$WORK_DIR/Hiscore.bin" ] || fail "Hiscore.bin is no longer a FIFO"
[ -p "$WORK_DIR/Daruzov2.cfg" ] || fail "Daruzov2.cfg is no longer a FIFO"
[ -p "$WORK_DIR/Quarn.ini" ] || fail "Quarn.ini is no longer a FIFO"
[ "$(ls -A "$WORK_DIR" | grep -v -e '^out.log$' | sort | tr '\n' ' ')" = "Daruzov2.cfg Hiscore.bin Quarn.ini " ] ||
    fail "the folder holds $(ls -A "$WORK_DIR")"
rm -rf "$WORK_DIR"
pass
