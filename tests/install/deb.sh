#!/bin/bash
# `cpack -G DEB` makes quarn-blitzvane_<version>_<arch>.deb with the
# installed files below /usr, and its Depends, from dpkg-shlibdeps, names
# the package of every shared library the program loads.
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
pass
