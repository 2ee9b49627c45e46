# The Linux game's sound through SDL's disk driver, which writes what the
# game plays to a file: standing still after the landing is near silence,
# walking and swinging the pickaxe is well above it. The loudness is judged
# by a wide ratio, not a level, so a slow machine (which leaves gaps of
# silence in the file) changes nothing. Escape ends the game with 0.
# (A case of end_to_end.sh, sourced by it.)

BYTES_A_SECOND=$((48000 * 4))
AUDIO_SECONDS=180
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

run_case() {
    export SDL_AUDIODRIVER=disk
    audio_file=$work/audio.raw
    export SDL_DISKAUDIOFILE=$audio_file
    log "SDL_AUDIODRIVER=$SDL_AUDIODRIVER"
    start_game "$data"
    WIN_ID=$(find_window Quarrytop $START_SECONDS)
    focus "$WIN_ID"
    # The fall from the start point and its landing; then standing still.
    wait_for_audio 3 >/dev/null
    local still walking quiet loud start deadline
    still=$(wait_for_audio 2)
    # shellcheck disable=SC2086
    quiet=$(loudness $still)
    log "standing still: loudness $quiet"

    # Walking with the pickaxe swinging, until as much sound again is written.
    focus "$WIN_ID"
    xdotool keydown w
    start=$(file_size)
    deadline=$((SECONDS + AUDIO_SECONDS))
    while [ "$(file_size)" -lt $((start + 2 * BYTES_A_SECOND)) ]; do
        game_running || fail "the game ended while walking"
        [ $SECONDS -lt $deadline ] || fail "no sound written while walking within $AUDIO_SECONDS s"
        xdotool click 1
        sleep 0.3
    done
    xdotool keyup w
    walking="$start $(file_size)"
    # shellcheck disable=SC2086
    loud=$(loudness $walking)
    log "walking and swinging: loudness $loud"

    [ "$loud" -ge 200 ] || fail "walking and swinging gave loudness $loud, expected at least 200"
    [ "$loud" -ge $((10 * quiet + 50)) ] ||
        fail "walking and swinging (loudness $loud) is not far above standing still ($quiet)"

    xdotool key Escape
    wait_for_exit $EXIT_SECONDS
    [ "$exit_status" = 0 ] || fail "Escape ended the game with status $exit_status"
}
