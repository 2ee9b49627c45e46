#!/usr/bin/env bash
# The Linux game's sound end to end, on an X server of its own (Xvfb) with
# SDL's audio drivers chosen from the environment.
#
# usage: audio_end_to_end.sh CASE GAME DATA WORK
#   CASE   disk       SDL's disk driver writes what the game plays to a file:
#                     standing still after the landing is near silence,
#                     walking and swinging the pickaxe is well above it
#          no-device  SDL_AUDIODRIVER names a driver that does not exist: the
#                     game starts, draws, and quits with 0 on Escape
#   GAME   the Linux game executable
#   DATA   the folder holding tex/, mdl/ and snd/
#   WORK   a folder for this run's files (emptied first)
#
# Every wait polls until what it waits for is there, within generous
# deadlines; the loudness is judged by a wide ratio, not a level, so a slow
# machine (which leaves gaps of silence in the disk file) changes nothing.
set -euo pipefail
trap 'echo "audio_end_to_end.sh: line $LINENO: \"$BASH_COMMAND\" failed (status $?)" >&2' ERR

if [ $# -ne 4 ]; then
    sed -n '2,16p' "$0" >&2
    exit 2
fi
case_name=$1
game=$(realpath "$2")
data=$(realpath "$3")
work=$4
here=$(dirname "$(realpath "$0")")

if [ -z "${QUARRYTOP_AUDIO_E2E_INNER:-}" ]; then
    export QUARRYTOP_AUDIO_E2E_INNER=1
    exec "$here/with_xvfb.sh" "$0" "$@"
fi

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
log() { echo "[$(date +%T)] $*"; }

START_SECONDS=120
AUDIO_SECONDS=180
EXIT_SECONDS=60
BYTES_A_SECOND=$((48000 * 4))

game_pid=""
stop_game() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid" 2>/dev/null || true
    fi
}
trap stop_game EXIT

fail() {
    echo "FAIL ($case_name): $*" >&2
    for file in stdout stderr; do
        if [ -s "$work/$file.txt" ]; then
            echo "--- the game's $file ($work/$file.txt):" >&2
            tail -n 50 "$work/$file.txt" >&2
        fi
    done
    exit 1
}

game_running() { kill -0 "$game_pid" 2>/dev/null; }

start_game() {
    log "starting $game in $data (SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-})"
    cd "$data"
    "$game" >"$work/stdout.txt" 2>"$work/stderr.txt" &
    game_pid=$!
    cd - >/dev/null
}

window_id=""
find_window() {
    local deadline=$((SECONDS + START_SECONDS))
    while :; do
        window_id=$(xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Quarrytop\":" {print $1; exit}')
        [ -n "$window_id" ] && return
        game_running || fail "the game ended before its window appeared"
        [ $SECONDS -lt $deadline ] || fail "no window within $START_SECONDS s"
        sleep 0.2
    done
}

focus_window() {
    local deadline=$((SECONDS + START_SECONDS))
    until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((window_id))" ]; do
        game_running || fail "the game ended while waiting for the focus"
        [ $SECONDS -lt $deadline ] || fail "the window did not get the keyboard focus within $START_SECONDS s"
        xdotool windowraise "$window_id" windowfocus "$window_id" 2>/dev/null || true
        sleep 0.2
    done
}

wait_for_exit() {
    local deadline=$((SECONDS + EXIT_SECONDS))
    while game_running; do
        [ $SECONDS -lt $deadline ] || fail "the game did not end within $EXIT_SECONDS s"
        sleep 0.2
    done
    exit_status=0
    wait "$game_pid" || exit_status=$?
}

audio_file=""
file_size() { stat -c %s "$audio_file" 2>/dev/null || echo 0; }

# wait_for_audio SECONDS_OF_SOUND: until the disk file has grown by that much
# sound from now; prints the offsets where the stretch begins and ends.
wait_for_audio() {
    local start end deadline=$((SECONDS + AUDIO_SECONDS))
    start=$(file_size)
    end=$((start + $1 * BYTES_A_SECOND))
    while [ "$(file_size)" -lt $end ]; do
        game_running || fail "the game ended while its sound was awaited"
        [ $SECONDS -lt $deadline ] || fail "the disk file did not grow by $1 s of sound within $AUDIO_SECONDS s"
        sleep 0.1
    done
    echo "$start $end"
}

# loudness START END: the root mean square of the samples between the two
# byte offsets, in sample units.
loudness() {
    od -An -v -t d2 -w2 -j "$1" -N $(($2 - $1)) "$audio_file" |
        awk '{ sum += $1 * $1; n++ } END { printf "%d\n", n ? sqrt(sum / n) : 0 }'
}

case_disk() {
    export SDL_AUDIODRIVER=disk
    audio_file=$work/audio.raw
    export SDL_DISKAUDIOFILE=$audio_file
    start_game
    find_window
    focus_window
    # The fall from the start point and its landing; then standing still.
    wait_for_audio 3 >/dev/null
    local still walking quiet loud
    still=$(wait_for_audio 2)
    quiet=$(loudness $still)
    log "standing still: loudness $quiet"

    # Walking with the pickaxe swinging, until as much sound again is written.
    focus_window
    xdotool keydown w
    local start
    start=$(file_size)
    local deadline=$((SECONDS + AUDIO_SECONDS))
    while [ "$(file_size)" -lt $((start + 2 * BYTES_A_SECOND)) ]; do
        game_running || fail "the game ended while walking"
        [ $SECONDS -lt $deadline ] || fail "no sound written while walking within $AUDIO_SECONDS s"
        xdotool click 1
        sleep 0.3
    done
    xdotool keyup w
    walking="$start $(file_size)"
    loud=$(loudness $walking)
    log "walking and swinging: loudness $loud"

    [ "$loud" -ge 200 ] || fail "walking and swinging gave loudness $loud, expected at least 200"
    [ "$loud" -ge $((10 * quiet + 50)) ] ||
        fail "walking and swinging (loudness $loud) is not far above standing still ($quiet)"

    xdotool key Escape
    wait_for_exit
    [ "$exit_status" = 0 ] || fail "Escape ended the game with status $exit_status"
    log "passed"
}

case_no_device() {
    export SDL_AUDIODRIVER=no-such-driver
    start_game
    find_window
    # Drawn: the sky's colour at the top of the window, from a few frames on.
    local deadline=$((SECONDS + START_SECONDS)) colour=""
    while :; do
        import -window "$window_id" "$work/frame.png" 2>/dev/null &&
            colour=$(convert "$work/frame.png" -format "%[fx:round(255*p{400,5}.r)] %[fx:round(255*p{400,5}.g)] %[fx:round(255*p{400,5}.b)]" info: 2>/dev/null) || true
        [ "$colour" = "100 149 237" ] && break
        game_running || fail "the game ended without a sound device"
        [ $SECONDS -lt $deadline ] || fail "no sky drawn within $START_SECONDS s (last colour: $colour)"
        sleep 0.5
    done
    log "drawing without a sound device"
    focus_window
    xdotool key Escape
    wait_for_exit
    [ "$exit_status" = 0 ] || fail "Escape ended the game with status $exit_status"
    [ ! -s "$work/stderr.txt" ] || fail "the game reported something on standard error"
    log "passed"
}

case "$case_name" in
disk) case_disk ;;
no-device) case_no_device ;;
*) fail "unknown case $case_name" ;;
esac
