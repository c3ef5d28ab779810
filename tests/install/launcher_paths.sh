#!/bin/bash
# The launcher picks the data directory from XDG_DATA_HOME and HOME, creates
# it, and starts the game installed beside itself there, never a program of
# that name in the data directory or on the PATH. A stand-in game beside a
# copy of the launcher records where it ran.
# Argument: the launcher script.
set -uo pipefail
. "$(dirname "$0")/lib.sh"

bin="$SCRATCH/inst dir/bin"
mkdir -p "$bin" "$SCRATCH/elsewhere"
cp "$1" "$bin/quarn-launch"
cat > "$bin/quarn" <<'GAME'
#!/bin/sh
pwd > "$RAN"
GAME
chmod +x "$bin/quarn-launch" "$bin/quarn"
# A program named quarn in the data directory and on the PATH must never run.
decoy() {
    mkdir -p "$1"
    printf '#!/bin/sh\necho decoy > "$RAN"\n' > "$1/quarn"
    chmod +x "$1/quarn"
}
export RAN=$SCRATCH/ran
home="$SCRATCH/home dir"

# run_case NAME XDG_DATA_HOME-or-UNSET HOME-or-UNSET EXPECTED-DIR [LAUNCHER]
run_case() {
    local name=$1 xdg=$2 home_value=$3 want=$4 launcher=${5:-$bin/quarn-launch}
    local env_args=(-u XDG_DATA_HOME -u HOME)
    [ "$xdg" != UNSET ] && env_args+=("XDG_DATA_HOME=$xdg")
    [ "$home_value" != UNSET ] && env_args+=("HOME=$home_value")
    rm -f "$RAN"
    (cd "$SCRATCH/elsewhere" && env "${env_args[@]}" PATH=".:$SCRATCH/decoy:$PATH" "$launcher") \
        > "$SCRATCH/out" 2>&1
    local status=$?
    if [ -z "$want" ]; then
        [ $status -ne 0 ] || fail "$name: the launcher did not refuse"
        [ ! -e "$RAN" ] || fail "$name: a program ran"
        [ -s "$SCRATCH/out" ] || fail "$name: no message"
        return
    fi
    [ $status -eq 0 ] || fail "$name: exit status $status: $(cat "$SCRATCH/out")"
    [ -e "$RAN" ] || fail "$name: the game did not run"
    [ "$(cat "$RAN")" = "$want" ] || fail "$name: ran in $(cat "$RAN"), expected $want"
}

decoy "$SCRATCH/decoy"
decoy "$home/.local/share/quarn-blitzvane"
# Starts with a data home that does not exist yet.
run_case "XDG_DATA_HOME with spaces" "$SCRATCH/data home" "$home" "$SCRATCH/data home/quarn-blitzvane"
[ "$(stat -c %a "$SCRATCH/data home")" = 700 ] || fail "a new data home is not private to the user"
run_case "XDG_DATA_HOME unset" UNSET "$home" "$home/.local/share/quarn-blitzvane"
run_case "XDG_DATA_HOME empty" "" "$home" "$home/.local/share/quarn-blitzvane"
run_case "XDG_DATA_HOME relative" "data" "$home" "$home/.local/share/quarn-blitzvane"
ln -s "$bin/quarn-launch" "$SCRATCH/elsewhere/quarn-launch-link"
run_case "launcher through a symbolic link" "$SCRATCH/data home" "$home" "$SCRATCH/data home/quarn-blitzvane" \
    "$SCRATCH/elsewhere/quarn-launch-link"
run_case "no HOME" UNSET UNSET ""
run_case "relative HOME" UNSET "home" ""
pass
