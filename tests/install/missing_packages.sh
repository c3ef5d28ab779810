#!/bin/bash
# The set-up scripts' installing of missing packages, against stand-ins for
# dpkg-query, id, sudo and apt-get on a PATH of their own: as root apt-get
# runs directly; as a user it runs through sudo, which (like the real one)
# starts it in a clean environment, and still gets DEBIAN_FRONTEND so that
# debconf asks for no dialog; as a user without sudo one line says what to
# run instead and the script stops with a failure; with nothing missing
# nothing runs.
# Argument: scripts/packages.sh.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
packages_sh=$1

bin=$SCRATCH/bin
mkdir -p "$bin"
for tool in env grep cat; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
# Installed are the packages listed in $INSTALLED.
cat > "$bin/dpkg-query" <<'TOOL'
#!/bin/bash
for name in $INSTALLED; do [ "$name" = "${!#}" ] && { echo -n "install ok installed"; exit 0; }; done
exit 1
TOOL
cat > "$bin/id" <<'TOOL'
#!/bin/bash
echo "$FAKE_UID"
TOOL
cat > "$bin/apt-get" <<'TOOL'
#!/bin/bash
echo "apt-get frontend=${DEBIAN_FRONTEND:-unset} via=${VIA:-direct} $*" >> "$LOG"
TOOL
# The real sudo resets the environment: the command sees only what env passes.
cat > "$bin/sudo" <<'TOOL'
#!/bin/bash
exec /usr/bin/env -i PATH="$PATH" LOG="$LOG" VIA=sudo "$@"
TOOL
chmod +x "$bin"/*

# run_case NAME UID INSTALLED SUDO(yes|no): runs install_missing for the
# packages one and two as a script would; sets STATUS, OUT, ERR and RAN.
run_case() {
    local name=$1 uid=$2 installed=$3 sudo=$4
    [ "$sudo" = yes ] || mv "$bin/sudo" "$bin/sudo.off"
    : > "$SCRATCH/log"
    env -i PATH="$bin" LOG="$SCRATCH/log" FAKE_UID="$uid" INSTALLED="$installed" \
        "$BASH" -c 'set -euo pipefail; . "$1"; install_missing one two; echo finished' _ "$packages_sh" \
        > "$SCRATCH/out" 2> "$SCRATCH/err"
    STATUS=$?
    [ "$sudo" = yes ] || mv "$bin/sudo.off" "$bin/sudo"
    OUT=$(cat "$SCRATCH/out") ERR=$(cat "$SCRATCH/err") RAN=$(cat "$SCRATCH/log")
    CASE=$name
}

expect_installs() {
    local via=$1
    [ $STATUS -eq 0 ] || fail "$CASE: exit status $STATUS: $ERR"
    local want="apt-get frontend=noninteractive via=$via update -qq
apt-get frontend=noninteractive via=$via install -y -qq --no-install-recommends one two"
    [ "$RAN" = "$want" ] || fail "$CASE: expected
$want
ran
$RAN"
    grep -q '^finished$' <<< "$OUT" || fail "$CASE: the script did not go on"
}

run_case "as root" 0 "" yes
expect_installs direct
run_case "as a user with sudo" 1000 "" yes
expect_installs sudo
run_case "as a user with sudo, one package there" 1000 "one" yes
[ "$(sed -n 1p <<< "$RAN")" = "apt-get frontend=noninteractive via=sudo update -qq" ] &&
    [ "$(sed -n 2p <<< "$RAN")" = "apt-get frontend=noninteractive via=sudo install -y -qq --no-install-recommends two" ] ||
    fail "$CASE: ran $RAN"

run_case "as a user without sudo" 1000 "" no
[ $STATUS -ne 0 ] || fail "$CASE: the script went on without the packages"
[ -z "$RAN" ] || fail "$CASE: ran $RAN"
! grep -q '^finished$' <<< "$OUT" || fail "$CASE: the script went on"
[ "$(wc -l <<< "$ERR")" -eq 1 ] && grep -q 'as root, run: .*apt-get install .*one two$' <<< "$ERR" ||
    fail "$CASE: expected one line saying what to run, got: $ERR"

run_case "nothing missing" 1000 "one two" no
[ $STATUS -eq 0 ] && [ -z "$RAN" ] && [ "$OUT" = finished ] || fail "$CASE: status $STATUS, ran $RAN, said $OUT"
pass
