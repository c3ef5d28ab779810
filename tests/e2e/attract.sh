#!/bin/bash
# The attract loop and the two files in the real program: a first start in an
# empty directory writes the default high-score table at once; the blue title
# word turns in the middle of the window and gives way to a yellow information
# page; a language chosen in the menu is written at exit and is the language
# of the next start.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

# The default settings with language 3, German.
SETTINGS_GERMAN=$(settings_with_language 03)

# menu_bar_text: what OCR reads in the menu bar.
menu_bar_text() {
    screenshot "$WORK_DIR/menu.png"
    /usr/bin/convert "$WORK_DIR/menu.png" -crop "400x$((WIN_H - 700))+0+0" +repage -resize 300% \
        -colorspace Gray -negate "$WORK_DIR/menu-big.png" 2>/dev/null
    tesseract "$WORK_DIR/menu-big.png" - 2>/dev/null | tr '\n' ' '
}
# menu_bar_reads WORD: the menu bar reads WORD among its items; sets BAR.
menu_bar_reads() {
    BAR=$(menu_bar_text)
    echo "$BAR" | grep -q "$1"
}

start_game
window_geometry
[ -f "$WORK_DIR/Hiscore.bin" ] || fail "no Hiscore.bin after the first start"
same_hex "$(hex_of "$WORK_DIR/Hiscore.bin")" "$HISCORES_DEFAULT" ||
    fail "Hiscore.bin is not the default table: $(hex_of "$WORK_DIR/Hiscore.bin")"

# The letters settle at their final size after 84 ticks, about 2.6 s, and
# turn around their places until the screen ends after 6.2 s.
wait_for_title_alone || fail "no blue title word alone in the middle of the window"

# The information page follows the title screen.
page=""
for _ in $(seq 1 60); do
    screenshot "$WORK_DIR/info.png"
    if [ "$(count_color "$WORK_DIR/info.png" FFFF00 "$(client_crop)")" -gt 0 ]; then page=1; break; fi
    sleep 0.2
done
[ -n "$page" ] || fail "no yellow information page after the title screen"
[ "$(count_color "$WORK_DIR/info.png" 0000FF "$(client_crop)")" -eq 0 ] || fail "the title word stays on the page"

# Options > Language > German through the menu's mnemonics.
key alt+o
sleep 0.3
key l
sleep 0.3
key g
wait_until 50 menu_bar_reads "Spiel" || fail "German not chosen: the menu bar reads '$BAR'"

key ctrl+x
expect_exit 0
same_hex "$(hex_of "$WORK_DIR/Daruzov2.cfg")" "$SETTINGS_GERMAN" ||
    fail "Daruzov2.cfg holds $(hex_of "$WORK_DIR/Daruzov2.cfg")"
same_hex "$(hex_of "$WORK_DIR/Hiscore.bin")" "$HISCORES_DEFAULT" || fail "Hiscore.bin changed at exit"
files=$(ls -A "$WORK_DIR" | grep -v -e '\.png$' -e '^out\.log$' | tr '\n' ' ')
[ "$files" = "Daruzov2.cfg Hiscore.bin Quarn.ini " ] || fail "the game left $files"
[ "$(cat "$WORK_DIR/Quarn.ini")" = "$(printf 'sound=on\nfullscreen=off\nrumble=on\nfield=square\nvolume=100\nglow=off\nscore=off')" ] ||
    fail "Quarn.ini holds $(cat "$WORK_DIR/Quarn.ini")"

# The next start in the same directory is in German.
start_game_in_work_dir
menu_bar_reads "Optionen" || fail "the second start is not in German: the menu bar reads '$BAR'"
key ctrl+x
expect_exit 0
same_hex "$(hex_of "$WORK_DIR/Daruzov2.cfg")" "$SETTINGS_GERMAN" || fail "Daruzov2.cfg changed at the second exit"
pass
