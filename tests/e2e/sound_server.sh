#!/bin/bash
# The game's sound through a PulseAudio server of its own (a null sink in a
# private runtime folder, so that no other server is touched): a game plays
# into it, and the game exits with status 0 afterwards, in the sanitized
# build too, whose leak check must not count what the sound server's client
# library keeps until the process ends.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

command -v pulseaudio > /dev/null || fail "pulseaudio is not installed"
PULSE_DIR=$(mktemp -d)
HOME=$PULSE_DIR XDG_RUNTIME_DIR=$PULSE_DIR pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=quiet" -L "module-native-protocol-unix auth-anonymous=1 socket=$PULSE_DIR/native" \
    > "$PULSE_DIR/server.log" 2>&1 &
export PULSE_SERVER=unix:$PULSE_DIR/native
server_up() {
    pactl info > /dev/null 2>&1
}
wait_until 100 server_up || { cat "$PULSE_DIR/server.log"; fail "the sound server did not start"; }

# playing_into_sink: the game has a stream open on the server.
playing_into_sink() {
    [ -n "$(pactl list short sink-inputs 2>/dev/null)" ]
}

WORK_DIR=$(mktemp -d)
SDL_AUDIODRIVER=pulseaudio HOME=$PULSE_DIR XDG_RUNTIME_DIR=$PULSE_DIR start_game_in_work_dir
window_geometry
key ctrl+n
sleep 0.3
xdotool keydown space Up
wait_for_colour "no pink shots while Space is held" FF00FF "$(client_crop)"
wait_until 50 playing_into_sink || fail "the game's sound does not reach the server"
xdotool keyup space Up
key ctrl+q
key ctrl+x
expect_exit 0
pass
