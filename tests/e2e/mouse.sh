#!/bin/bash
# With mouse control on in the settings file, moving the mouse to the right
# of the window's centre turns the ship, which stays put and unturned while
# the mouse rests.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

WORK_DIR=$(mktemp -d)
# saveOnExit 1, detail 201, language 0; the binding block: version 1, the
# default keys, mouse control 1 with mouse inputs left, right, up, button 1,
# no joystick and the default joystick inputs. Little-endian 32-bit values.
settings=(1 201 0  1  99 100 97 57  21 23 22 16  0 0 0 0  1  3 4 1 5  0  5 6 7 1)
for value in "${settings[@]}"; do
    printf "\\x$(printf %02x "$value")\\x00\\x00\\x00"
done > "$WORK_DIR/Daruzov2.cfg"
[ "$(stat -c %s "$WORK_DIR/Daruzov2.cfg")" -eq 104 ] || fail "the settings file is not 104 bytes"

# In the directory that already holds the settings file.
start_game_in_work_dir
window_geometry
# The client is the bottom 700 rows; its centre on the screen.
CX=$((WIN_X + WIN_W / 2))
CY=$((WIN_Y + WIN_H - 350))
SHIP_AREA="80x80+$((WIN_W / 2 - 40))+$((WIN_H - 350 - 40))"

# ship_mask NAME: the red pels around the centre as a black and white image.
ship_mask() {
    screenshot "$WORK_DIR/$1.png"
    /usr/bin/convert "$WORK_DIR/$1.png" -crop "$SHIP_AREA" +repage -fill black +opaque "#FF0000" \
        -fill white -opaque "#FF0000" "$WORK_DIR/$1-mask.png"
}
changed_pels() {
    /usr/bin/compare -metric AE "$WORK_DIR/$1-mask.png" "$WORK_DIR/$2-mask.png" null: 2>&1 | cut -d' ' -f1
}
red_pels() {
    count_color "$WORK_DIR/$1.png" FF0000 "$SHIP_AREA"
}

# wait_for_resting_ship: two pictures a moment apart show the same red ship
# at the centre: it does not turn while the mouse rests. Past the level
# intro, in which the ship is drawn shrinking.
wait_for_resting_ship() {
    local _
    for _ in $(seq 20); do
        ship_mask resting1
        sleep 0.3
        ship_mask resting2
        [ "$(red_pels resting2)" -gt 20 ] && [ "$(changed_pels resting1 resting2)" -eq 0 ] && return 0
    done
    fail "no red ship resting at the centre"
}

key ctrl+n
sleep 0.8
# The enemies shoot from the start, and a shot that hits the ship while the
# mouse moves leaves no ship to look at: such a try is made again.
turned=""
for try in 1 2 3 4 5; do
    wait_for_resting_ship
    # Each tick puts the pointer back to the centre, so every move is a new one.
    for _ in $(seq 12); do
        xdotool mousemove "$((CX + 60))" "$CY"
        sleep 0.05
    done
    sleep 0.1
    ship_mask turned
    before=$(red_pels resting2)
    after=$(red_pels turned)
    if [ "$after" -gt $((before / 2)) ] && [ "$after" -lt $((before * 2)) ]; then
        [ "$(changed_pels resting2 turned)" -gt 0 ] || fail "moving the mouse to the right did not turn the ship"
        turned=yes
        break
    fi
    echo "try $try: the ship was hit or broken up ($before red pels before, $after after)" >&2
done
[ -n "$turned" ] || fail "the ship is gone or broken up in every try"

key ctrl+x
expect_exit 0
pass
