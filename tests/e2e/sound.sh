#!/bin/bash
# The program's sound on SDL's disk driver: the title screen opens no device,
# firing in play is heard, a pause and a quit fall silent at once and close
# the device soon after, and sound=off in Quarn.ini opens no device. On a sound system without a device
# (ALSA pointed at a card that is not there), with no driver at all and with
# no sound server to connect to the game starts, plays and exits as always,
# and says nothing about sound.
. "$(dirname "$0")/lib/common.sh"
in_xvfb

SECOND=192000   # bytes of one second: 48 kHz, two channels, 16 bits
SLACK=8192      # what the device may have mixed before a key took effect

audio_bytes() {
    stat -c %s "$WORK_DIR/audio.raw" 2>/dev/null || echo 0
}
# wait_audio BYTES: waits until the file holds that many bytes.
wait_audio() {
    local deadline=$(($(date +%s) + 10))
    while [ "$(audio_bytes)" -lt "$1" ]; do
        [ "$(date +%s)" -gt $deadline ] && fail "the device wrote $(audio_bytes) bytes, not $1"
        sleep 0.02
    done
}
# silent FROM COUNT: the COUNT bytes from FROM on are zeros.
silent() {
    wait_audio $(($1 + $2))
    [ "$(tail -c +$(($1 + 1)) "$WORK_DIR/audio.raw" | head -c "$2" | tr -d '\0' | wc -c)" -eq 0 ]
}
# rests_silently WHAT: after the last key the device writes only silence,
# and then closes.
rests_silently() {
    sleep 0.1  # the key has surely been handled; the device closes 0.25 s after it
    local from=$(($(audio_bytes) + SLACK)) size=-1 deadline=$(($(date +%s) + 10))
    while [ "$size" != "$(audio_bytes)" ]; do
        [ "$(date +%s)" -gt $deadline ] && fail "$1: the device did not close"
        size=$(audio_bytes)
        sleep 0.5
    done
    [ "$size" -le "$from" ] || silent "$from" $((size - from)) || fail "$1 is heard"
}
# plays_quietly WHAT: the game opens, plays and exits and its log says
# nothing of sound.
plays_quietly() {
    start_game_in_work_dir
    window_geometry
    key ctrl+n
    sleep 0.3
    xdotool keydown space
    wait_for_colour "$1: no pink shots while Space is held" FF00FF "$(client_crop)"
    xdotool keyup space
    key ctrl+x
    expect_exit 0
    if grep -i -E 'alsa|audio|sound|sdl|pcm' "$WORK_DIR/out.log"; then
        fail "$1: the game speaks of its sound"
    fi
}

WORK_DIR=$(mktemp -d)
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK_DIR/audio.raw" start_game_in_work_dir
sleep 1
[ -e "$WORK_DIR/audio.raw" ] && fail "the title screen opened the device"
key ctrl+n
sleep 0.3
from=$(audio_bytes)
# Fire and thrust: the engine sounds for as long as it is not silenced.
xdotool keydown space Up
sleep 0.5
silent "$from" $((SECOND / 2)) && fail "firing in play is not heard"
key ctrl+p
rests_silently "the paused game"
key ctrl+p
sleep 0.5
key ctrl+q
rests_silently "the title screen after a quit"
xdotool keyup space Up
key ctrl+x
expect_exit 0
rm -rf "$WORK_DIR"

WORK_DIR=$(mktemp -d)
echo "sound=off" > "$WORK_DIR/Quarn.ini"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK_DIR/audio.raw" plays_quietly "sound=off"
[ -e "$WORK_DIR/audio.raw" ] && fail "sound=off opened the device"
grep -q '^sound=off$' "$WORK_DIR/Quarn.ini" || fail "Quarn.ini lost sound=off"
rm -rf "$WORK_DIR"

WORK_DIR=$(mktemp -d)
SDL_AUDIODRIVER=alsa ALSA_CARD=9 plays_quietly "no sound card"
rm -rf "$WORK_DIR"

WORK_DIR=$(mktemp -d)
SDL_AUDIODRIVER=none plays_quietly "no driver"
rm -rf "$WORK_DIR"

# No driver named and no sound server to connect to: the game tries the
# server, then SDL's drivers, and still says nothing.
WORK_DIR=$(mktemp -d)
SDL_AUDIODRIVER= PULSE_SERVER="unix:$WORK_DIR/no-server" ALSA_CARD=9 plays_quietly "no sound server"
rm -rf "$WORK_DIR"
pass
