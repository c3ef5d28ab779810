#!/bin/bash
# Options -> Key Mapping: thrust rebound to W in the keyboard page, Ok, and the
# ship thrusts with W (its white exhaust shows) and no longer with Up. The
# binding is in the settings file after exit, and after a restart it names
# the thrust key on the credits and keys page and still thrusts.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

# exhaust_while KEY: white pels in the client while KEY is held, in a game
# that has just started (its intro, before anything can explode).
exhaust_while() {
    key ctrl+n
    sleep 0.3
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    xdotool keydown "$1"
    sleep 0.4
    screenshot "$WORK_DIR/thrust.png"
    xdotool keyup "$1"
    key ctrl+q
    sleep 0.3
    count_color "$WORK_DIR/thrust.png" FFFFFF "$(client_crop)"
}

# le32 FILE OFFSET: the little-endian 32-bit value at OFFSET.
le32() {
    od -An -v -tu4 -j "$2" -N 4 "$1" | tr -d ' '
}

start_game
window_geometry

key alt+o
sleep 0.3
key k
find_dialog "Key Mapping"
DIALOG=$DLG
sleep 0.5
import -window "$DIALOG" "$WORK_DIR/dialog.png" 2>/dev/null || fail "no picture of the dialog"
info=$(xwininfo -id "$DIALOG")
DX=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
DY=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
DW=$(echo "$info" | awk '/Width:/ {print $2}')
DH=$(echo "$info" | awk '/Height:/ {print $2}')

# The four key fields are the white boxes of the page, top to bottom: turn
# left, turn right, thrust, fire. Their centres "x,y", one a line.
fields=$(/usr/bin/convert "$WORK_DIR/dialog.png" -fill black +opaque "#FFFFFF" \
    -define connected-components:verbose=true -define connected-components:area-threshold=200 \
    -connected-components 4 null: 2>/dev/null |
    awk '/srgb\(255,255,255\)/ {print $3}' | sort -t, -k2 -n)
[ "$(echo "$fields" | wc -l)" -eq 4 ] || fail "the keyboard page shows no four key fields: $fields"
thrust=$(echo "$fields" | sed -n 3p)
xdotool mousemove "$((DX + ${thrust%%.*}))" "$((DY + $(echo "${thrust#*,}" | cut -d. -f1)))" click 1
sleep 0.2
xdotool key w
sleep 0.2

# Ok sits 62..106 dialog units across and 4..18 up from the bottom; a dialog
# unit is the width / 242 across and the fields' spacing / 16 up.
first_y=$(echo "$fields" | sed -n 1p | cut -d, -f2 | cut -d. -f1)
last_y=$(echo "$fields" | sed -n 4p | cut -d, -f2 | cut -d. -f1)
xdotool mousemove "$((DX + 84 * DW / 242))" "$((DY + DH - 11 * (last_y - first_y) / 48))" click 1
sleep 0.5
xdotool search --onlyvisible --name '^Key Mapping$' >/dev/null && fail "Ok left the dialog open"

[ "$(exhaust_while w)" -gt 0 ] || fail "W does not thrust after the dialog's Ok"
[ "$(exhaust_while Up)" -eq 0 ] || fail "Up still thrusts after thrust went to W"

key ctrl+x
expect_exit 0
cfg="$WORK_DIR/Daruzov2.cfg"
[ -f "$cfg" ] || fail "no settings file after exit"
[ "$(le32 "$cfg" $((16 + 4 * 2)))" -eq $((0x11)) ] || fail "thrust's scan code in the file is not 0x11"
[ "$(le32 "$cfg" $((32 + 4 * 2)))" -eq 0 ] || fail "thrust keeps a virtual key in the file"
[ "$(le32 "$cfg" $((48 + 4 * 2)))" -eq $((0x77)) ] || fail "thrust's character in the file is not w"

# Started again in the same folder, the game reads the binding back.
start_game_in_work_dir
window_geometry

# The attract loop shows the credits and keys page now and then, in turn with
# the high-score page; its key lines are in the middle of the client, between
# a third and three fifths of its height.
keys_crop="$((WIN_W / 2))x$((700 / 4))+$((WIN_W / 4))+$((WIN_H - 700 + 700 * 3 / 10))"
thrust_line=""
for _ in $(seq 1 60); do
    screenshot "$WORK_DIR/info.png"
    /usr/bin/convert "$WORK_DIR/info.png" -crop "$keys_crop" +repage -colorspace Gray -negate -resize 200% \
        "$WORK_DIR/keys.png" 2>/dev/null
    thrust_line=$(tesseract "$WORK_DIR/keys.png" - --psm 6 2>/dev/null | grep THRUST | head -1)
    [ -n "$thrust_line" ] && break
    sleep 0.5
done
[ -n "$thrust_line" ] || fail "no credits and keys page with a line for thrust"
echo "$thrust_line" | grep -Eq '^W +THRUST' || fail "the keys page reads '$thrust_line' for thrust"
[ "$(exhaust_while w)" -gt 0 ] || fail "W does not thrust after a restart"
key ctrl+x
expect_exit 0
pass
