#!/bin/bash
# `cpack -G DEB` makes quarn-blitzvane_<version>_<arch>.deb with the
# installed files below /usr as Debian lays out a game (the program and its
# launcher in /usr/games, manual pages compressed, a changelog), hardened as
# Debian builds programs, that lintian finds no error in (and, hardened,
# nothing at all to remark on); and its Depends,
# from dpkg-shlibdeps, names the package of every shared library the program
# is linked against.
# Arguments: the build folder, the project version, and whether the build is
# hardened (an optimised build without the sanitizers) or plain.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
build=$1 version=$2 hardening=$3
if ! command -v dpkg-deb > /dev/null; then
    echo "SKIP: dpkg-deb is missing, so no Debian package can be checked"
    exit 0
fi

(cd "$build" && cpack -G DEB -B "$SCRATCH/pkg") > "$SCRATCH/cpack.log" 2>&1 ||
    { cat "$SCRATCH/cpack.log"; fail "cpack -G DEB failed"; }
deb=$SCRATCH/pkg/quarn-blitzvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$SCRATCH/pkg")"

contents=$(dpkg-deb -c "$deb")
for f in usr/games/quarn usr/games/quarn-launch usr/share/applications/io.github.quarnblitzvane.quarn.desktop; do
    grep -q " \./$f\$" <<< "$contents" || fail "the package does not hold /$f"
done
! grep -q ' \./usr/bin/' <<< "$contents" || fail "the package has a /usr/bin: $(grep ' ./usr/bin/' <<< "$contents")"
# As Debian's tools leave them: manual pages compressed, a changelog.
for f in usr/share/man/man6/quarn.6.gz usr/share/man/man6/quarn-launch.6.gz \
         usr/share/doc/quarn-blitzvane/changelog.gz usr/share/doc/quarn-blitzvane/copyright; do
    grep -q " \./$f\$" <<< "$contents" || fail "the package does not hold /$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
# One package name a line, versions and alternatives taken apart.
depend_names=$(sed 's/ *([^)]*)//g; s/ *[,|] */\n/g' <<< "$depends")
grep -q '^ Depends: ' <<< "$(dpkg-deb -I "$deb")" || fail "dpkg-deb -I lists no Depends"
[ "$(dpkg-deb -f "$deb" Package)" = quarn-blitzvane ] || fail "package name $(dpkg-deb -f "$deb" Package)"

# Each library the program is linked against, traced to the package that
# ships it, is among the dependencies.
dpkg-deb -x "$deb" "$SCRATCH/root"
program=$SCRATCH/root/usr/games/quarn
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "the program needs no libraries"
for name in $needed; do
    path=$(ldd "$program" | awk -v n="$name" '$1 == n && $2 == "=>" {print $3}')
    [ -n "$path" ] || fail "ldd does not find $name"
    pkg=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null)
    [ -n "$pkg" ] || fail "no package ships $path"
    pkg=${pkg%%:*}
    grep -qxF "$pkg" <<< "$depend_names" || fail "Depends lacks $pkg (for $name): $depends"
done
grep -Eq '(^|, )libqt6widgets6 \(>= ' <<< "$depends" || fail "Depends lacks a versioned libqt6widgets6: $depends"
# The window-system plugins the toolkit loads at run time are no linked
# libraries: X11's, and Wayland's for a desktop without XWayland.
for plugins in qt6-qpa-plugins qt6-wayland; do
    grep -qxF "$plugins" <<< "$depend_names" || fail "Depends lacks $plugins: $depends"
done
# The compressed page still renders, without warnings.
out=$(zcat "$SCRATCH/root/usr/share/man/man6/quarn.6.gz" | groff -ww -z -man 2>&1) && [ -z "$out" ] ||
    fail "the packaged manual page warns: $out"
zcat "$SCRATCH/root/usr/share/doc/quarn-blitzvane/changelog.gz" | grep -q "^quarn-blitzvane ($version) " ||
    fail "the changelog does not start with version $version"

# The menu entry starts the packaged launcher, which starts the game beside it.
desktop=$SCRATCH/root/usr/share/applications/io.github.quarnblitzvane.quarn.desktop
[ "$(desktop_key "$desktop" Exec)" = /usr/games/quarn-launch ] ||
    fail "the packaged menu entry runs $(desktop_key "$desktop" Exec), not /usr/games/quarn-launch"
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"

# Relocations read-only once started, bound at start-up.
if [ "$hardening" = hardened ]; then
    readelf -l "$program" | grep -q GNU_RELRO || fail "the program has no read-only relocations (relro)"
    readelf -d "$program" | grep -Eq 'FLAGS.*(BIND_NOW| NOW)' || fail "the program's symbols are not bound at start (now)"
fi

if command -v lintian > /dev/null; then
    report=$(lintian --info --display-level '>=pedantic' "$deb" 2>/dev/null)
    ! grep -q '^E: ' <<< "$report" || fail "lintian reports errors:
$report"
    [ "$hardening" != hardened ] || ! grep -q 'hardening-' <<< "$report" || fail "lintian finds the program not hardened:
$report"
    # The package as the game ships it (hardened) leaves lintian with nothing
    # to say, down to its pedantic remarks.
    [ "$hardening" != hardened ] || [ -z "$report" ] || fail "lintian has remarks:
$report"
else
    echo "lintian is missing: the package is not checked by it"
fi
pass
