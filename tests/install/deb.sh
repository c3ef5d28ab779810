#!/bin/bash
# `cpack -G DEB` makes quarn-blitzvane_<version>_<arch>.deb with the
# installed files below /usr (manual pages compressed, a changelog), and its
# Depends, from dpkg-shlibdeps, names the package of every shared library
# the program is linked against.
# Arguments: the build folder and the project version.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
build=$1 version=$2
if ! command -v dpkg-deb > /dev/null; then
    echo "SKIP: dpkg-deb is missing, so no Debian package can be checked"
    exit 0
fi

(cd "$build" && cpack -G DEB -B "$SCRATCH/pkg") > "$SCRATCH/cpack.log" 2>&1 ||
    { cat "$SCRATCH/cpack.log"; fail "cpack -G DEB failed"; }
deb=$SCRATCH/pkg/quarn-blitzvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$SCRATCH/pkg")"

contents=$(dpkg-deb -c "$deb")
grep -q ' \./usr/bin/quarn$' <<< "$contents" || fail "the package does not hold /usr/bin/quarn"
grep -q ' \./usr/share/applications/io\.github\.quarnblitzvane\.Quarn\.desktop$' <<< "$contents" ||
    fail "the package does not hold the desktop entry"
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
program=$SCRATCH/root/usr/bin/quarn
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
# The window-system plugin the toolkit loads at run time is no linked library.
grep -qxF qt6-qpa-plugins <<< "$depend_names" || fail "Depends lacks qt6-qpa-plugins: $depends"
# The compressed page still renders, without warnings.
out=$(zcat "$SCRATCH/root/usr/share/man/man6/quarn.6.gz" | groff -ww -z -man 2>&1) && [ -z "$out" ] ||
    fail "the packaged manual page warns: $out"
zcat "$SCRATCH/root/usr/share/doc/quarn-blitzvane/changelog.gz" | grep -q "^quarn-blitzvane ($version) " ||
    fail "the changelog does not start with version $version"
pass
