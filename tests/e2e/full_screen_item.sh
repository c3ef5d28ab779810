#!/bin/bash
# In every language the Options menu holds the Full Screen item, its whole
# text and F11 in the shortcut column, as a screenshot of the open menu reads.
. "$(dirname "$0")/lib/common.sh"
in_xvfb
start_window_manager

labels=("Full Screen" "Pantalla completa" "Volledig scherm" "Vollbild" "Plein ecran" "Schermo intero")

# The game's open menu: its one visible window that the window manager
# does not manage; sets POPUP, false while there is none.
find_popup() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null); do
        xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && { POPUP=$w; return 0; }
    done
    return 1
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
    sleep 0.2
    import -window "$POPUP" "$WORK_DIR/options$l.png" 2>/dev/null || fail "language $l: no screenshot of the menu"
    /usr/bin/convert "$WORK_DIR/options$l.png" -resize 300% -colorspace Gray "$WORK_DIR/options$l-big.png"
    text=$(tesseract "$WORK_DIR/options$l-big.png" - 2>/dev/null)
    # The digit 1 of the menu font reads as 1 or l.
    echo "$text" | grep -Eq "^${labels[$l]} +F[1lI]{2}$" ||
        fail "language $l: no line '${labels[$l]} F11' in the menu, which reads: $(echo "$text" | tr '\n' '|')"
    key Escape Escape
done
key ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"
pass
