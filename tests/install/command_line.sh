#!/bin/bash
# The program answers --help and --version on standard output and ends with
# 0, and refuses any other argument with one line and the usage on standard
# error and the status 2, all before it opens a window: without a display,
# in a folder where it would otherwise write its files.
# Arguments: the program and the project version.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
program=$(realpath "$1") version=$2

# run ARGS...: sets STATUS, OUT and ERR.
run() {
    (cd "$SCRATCH/here" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$program" "$@") \
        > "$SCRATCH/out" 2> "$SCRATCH/err" < /dev/null
    STATUS=$?
    OUT=$(cat "$SCRATCH/out") ERR=$(cat "$SCRATCH/err")
}
mkdir "$SCRATCH/here"

run --help
[ $STATUS -eq 0 ] || fail "--help: exit status $STATUS: $ERR"
[ -z "$ERR" ] || fail "--help writes to standard error: $ERR"
[ "$(head -1 <<< "$OUT")" = "Usage: quarn [--help | --version]" ] || fail "--help: no usage: $OUT"
grep -q 'man 6 quarn' <<< "$OUT" || fail "--help does not point to the manual page"
usage=$OUT

run --version
[ $STATUS -eq 0 ] && [ -z "$ERR" ] && [ "$OUT" = "quarn (Quarn Blitzvane) $version" ] ||
    fail "--version: status $STATUS, said '$OUT', '$ERR'"

for arg in --bogus stray; do
    run "$arg"
    [ $STATUS -eq 2 ] || fail "$arg: exit status $STATUS, not 2"
    [ -z "$OUT" ] || fail "$arg writes to standard output: $OUT"
    [ "$(sed 1d <<< "$ERR")" = "$usage" ] || fail "$arg: standard error is not one line and the usage: $ERR"
    grep -q "^quarn: .*'$arg'$" <<< "$(head -1 <<< "$ERR")" || fail "$arg: the first line does not name it: $ERR"
done
[ -z "$(ls -A "$SCRATCH/here")" ] || fail "files were written: $(ls -A "$SCRATCH/here")"
pass
