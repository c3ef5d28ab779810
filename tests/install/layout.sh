#!/bin/bash
# What lands where when the build is installed: exactly the expected files,
# a desktop entry and metadata that the freedesktop and AppStream validators
# accept and that agree on one id, the icon where the icon theme looks for
# it, and a manual page that renders without warnings, for the launcher too.
# Argument: the build folder.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
install_build "$1"
cd "$DEST" || fail "nothing installed"

id=io.github.quarnblitzvane.quarn
desktop=usr/share/applications/$id.desktop
metainfo=usr/share/metainfo/$id.metainfo.xml
icon=usr/share/icons/hicolor/scalable/apps/$id.svg
man=usr/share/man/man6/quarn.6

expected=$(printf '%s\n' usr/bin/quarn usr/bin/quarn-launch "$desktop" "$metainfo" "$icon" "$man" \
    usr/share/man/man6/quarn-launch.6 \
    usr/share/doc/quarn-blitzvane/copyright | sort)
found=$(find . -type f -printf '%P\n' | sort)
[ "$found" = "$expected" ] || fail "installed files differ from the expected list:
$(diff <(echo "$expected") <(echo "$found"))"

file -b usr/bin/quarn | grep -q '^ELF .* executable' || fail "usr/bin/quarn is not a program"
[ -x usr/bin/quarn-launch ] || fail "the launcher is not executable"

# The desktop entry: valid, in the game menu, starting the launcher, with
# the icon by its theme name.
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
[ "$(desktop_key "$desktop" Categories)" = "Game;ArcadeGame;" ] || fail "Categories is not Game;ArcadeGame;"
[ "$(desktop_key "$desktop" Exec)" = quarn-launch ] || fail "the menu entry does not run quarn-launch"
[ "$(desktop_key "$desktop" Icon)" = "$id" ] || fail "the menu entry's icon is not named $id"
file -b "$icon" | grep -q '^SVG' || fail "the icon is not an SVG image"

# The metadata: valid alone and together with the desktop entry it launches.
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
# Not even a pedantic remark (a line "P: ...", "I: ..."), such as an upper-case
# letter in the id or an outdated tag.
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)
! grep -Eq '^[A-Z]: ' <<< "$out" || fail "appstreamcli validate --pedantic: $out"
# The developer in the current form where the tools know it.
appstream_version=$(appstreamcli --version | grep -Eo '[0-9]+\.[0-9]+' | head -1)
if [ "${appstream_version%%.*}" -ge 1 ]; then
    grep -q '<developer id="[a-z.]*">' "$metainfo" && ! grep -q '<developer_name>' "$metainfo" ||
        fail "the metadata names its developer in the old form for AppStream $appstream_version"
fi
out=$(appstreamcli validate-tree --no-net "$DEST" 2>&1) || fail "appstreamcli validate-tree: $out"
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<binary>quarn</binary>" "$metainfo" || fail "the metadata does not provide the binary quarn"
grep -q '<release version="[0-9]' "$metainfo" || fail "the metadata names no release version"

# The manual page: renders without a warning and names the files, the sound key and the launcher.
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man" 2>"$SCRATCH/man.err") || fail "man -l failed"
[ ! -s "$SCRATCH/man.err" ] || fail "man warns: $(cat "$SCRATCH/man.err")"
out=$(groff -ww -z -man "$man" 2>&1) && [ -z "$out" ] || fail "groff warns: $out"
grep -q "Quarn Blitzvane [0-9]" <<< "$text" || fail "the manual page names no version"
for word in NAME SYNOPSIS KEYS MENUS FILES ENVIRONMENT Hiscore.bin Daruzov2.cfg Quarn.ini Ctrl+S quarn-launch XDG_DATA_HOME; do
    grep -q -- "$word" <<< "$text" || fail "the manual page does not mention $word"
done
# The launcher's page is the game's, found through the manual tree.
launcher_text=$(cd usr/share/man && LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l man6/quarn-launch.6 2>&1) ||
    fail "man -l of quarn-launch.6 failed"
[ "$launcher_text" = "$text" ] || fail "the page of quarn-launch is not the game's page"
pass
