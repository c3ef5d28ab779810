#!/bin/bash
# The installed game started as the desktop menu starts it (the entry's Exec
# line, found on the PATH) with a data home that does not exist yet: the
# data directory is created, the game runs in it, and after a clean exit
# with Ctrl+X its high-score and settings files are there. The window's
# class is the one the entry names.
# Argument: the build folder.
set -uo pipefail
if [ -z "${QUARN_IN_XVFB:-}" ]; then
    QUARN_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
install_build "$1"
GAME_PID=""
trap '[ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null; rm -rf "$SCRATCH"' EXIT

desktop=$DEST/usr/share/applications/io.github.quarnblitzvane.quarn.desktop
exec_line=$(desktop_key "$desktop" Exec)
export XDG_DATA_HOME="$SCRATCH/data home"
export HOME="$SCRATCH/home"
data_dir=$XDG_DATA_HOME/quarn-blitzvane
mkdir -p "$SCRATCH/started from" "$HOME"

# The Exec line has no field codes or quoting, so the shell's word
# splitting reads it as the desktop does.
(cd "$SCRATCH/started from" && PATH="$DEST/usr/bin:$PATH" exec $exec_line) > "$SCRATCH/out.log" 2>&1 &
GAME_PID=$!
# Generous waits: a loaded machine (or the sanitizer build) starts and ends
# the game slowly.
WID=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quarn Blitzvane$' | head -1)
[ -n "$WID" ] || { cat "$SCRATCH/out.log"; fail "no visible window titled Quarn Blitzvane"; }

[ "$(readlink "/proc/$GAME_PID/exe")" = "$DEST/usr/bin/quarn" ] ||
    fail "the running program is $(readlink "/proc/$GAME_PID/exe"), not the installed quarn"
[ "$(readlink "/proc/$GAME_PID/cwd")" = "$data_dir" ] ||
    fail "the game runs in $(readlink "/proc/$GAME_PID/cwd"), not in $data_dir"
# Docks and task bars match the window to the menu entry by its class.
wm_class=$(desktop_key "$desktop" StartupWMClass)
xprop -id "$WID" WM_CLASS | grep -q "\"$wm_class\"" ||
    fail "the window's class ($(xprop -id "$WID" WM_CLASS)) is not the entry's StartupWMClass $wm_class"

sleep 0.5
xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+x
waited=0
while kill -0 "$GAME_PID" 2>/dev/null; do
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -gt 300 ] && fail "the game did not end on Ctrl+X"
    # A key that a busy X server lost is pressed again.
    if [ $((waited % 50)) -eq 0 ]; then
        xdotool windowfocus "$WID" 2>/dev/null
        xdotool key --clearmodifiers ctrl+x
    fi
done
wait "$GAME_PID"
status=$?
GAME_PID=""
[ $status -eq 0 ] || { cat "$SCRATCH/out.log"; fail "exit status $status"; }

for f in Hiscore.bin Daruzov2.cfg; do
    [ -f "$data_dir/$f" ] || fail "$f was not written in the data directory"
done
[ -z "$(ls -A "$SCRATCH/started from")" ] || fail "files were written where the menu started the game"
pass
