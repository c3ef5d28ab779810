#!/bin/bash
# In every language the Options menu holds the Full Screen item, its whole
# text and F11 in the shortcut column, as a screenshot of the open menu reads.
. "$(dirname "$0")/lib/common.sh"
in_xvfb
start_window_manager

labels=("Full Screen" "Pantalla completa" "Volledig scherm" "Vollbild" "Plein ecran" "Schermo intero")

# menu_reads L: the open menu, as OCR reads it (in TEXT), holds a line with
# the item's text in language L and F11 beside it.
menu_reads() {
    find_popup || return 1
    import -window "$POPUP" "$WORK_DIR/options$1.png" 2>/dev/null || return 1
    /usr/bin/convert "$WORK_DIR/options$1.png" -resize 300% -colorspace Gray "$WORK_DIR/options$1-big.png"
    # One block of text: each item's row is read as one line, its shortcut
    # beside its text, however many items stand without a shortcut.
    TEXT=$(tesseract "$WORK_DIR/options$1-big.png" - --psm 6 2>/dev/null)
    # The digit 1 of the menu font reads as 1 or l.
    echo "$TEXT" | grep -Eq "^${labels[$1]} +F[1lI]{2}$"
}

# The menu is read in the language of the start and then in each other one,
# chosen with the keyboard from the Language submenu (the third item).
start_game
for l in 0 1 2 3 4 5; do
    downs=()
    for _ in $(seq "$l"); do downs+=(Down); done
    [ "$l" -gt 0 ] && key alt+o Down Down Right "${downs[@]}" Return
    key alt+o
    wait_until 50 find_popup || fail "language $l: Alt+O opens no menu"
    wait_until 50 menu_reads "$l" ||
        fail "language $l: no line '${labels[$l]} F11' in the menu, which reads: $(echo "$TEXT" | tr '\n' '|')"
    key Escape Escape
done
key ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"
pass
