#!/bin/bash
# The menu bar reads Game, Options, Help, and the accelerators do what their
# commands say: Ctrl+N plays, Ctrl+P pauses, Ctrl+Q quits the game, Ctrl+X exits.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

start_game
window_geometry
screenshot "$WORK_DIR/menu.png"
/usr/bin/convert "$WORK_DIR/menu.png" -crop "400x$((WIN_H - 700))+0+0" +repage -resize 300% \
    -colorspace Gray -negate "$WORK_DIR/menu-big.png" 2>/dev/null
bar=$(tesseract "$WORK_DIR/menu-big.png" - 2>/dev/null | tr '\n' ' ')
for word in Game Options Help; do
    echo "$bar" | grep -q "$word" || fail "menu bar reads '$bar', missing $word"
done

key ctrl+n
# The ship shows from the intro on, before anything can collide with it.
wait_for_colour "Ctrl+N: no red ship at the centre" FF0000 "$(centre_crop)"

key ctrl+p
expect_frozen "Ctrl+P"

key ctrl+q
wait_for_no_colour "Ctrl+Q: the ship is still shown" FF0000 "$(client_crop)"

key ctrl+x
expect_exit 0
pass
