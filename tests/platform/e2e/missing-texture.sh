# The game started without tex/: the Error box, dismissed with Return, and
# status 1, with standard error naming the first texture read.
# (A case of end_to_end.sh, sourced by it.)

run_case() {
    # The models are there, the textures are not.
    mkdir -p "$work/no-textures"
    cp -r "$data/mdl" "$work/no-textures/"
    start_game "$work/no-textures"
    local id
    id=$(find_window Error $START_SECONDS)
    window_geometry "$id"
    shot error-box
    log "the Error box is up: ${WIN_W}x${WIN_H}"
    game_running || fail "the game ended without waiting for the Error box"
    focus "$id"
    xdotool key Return
    wait_for_exit $EXIT_SECONDS
    [ "$exit_status" = 1 ] || fail "the failed start ended with status $exit_status, not 1"
    grep -q "tex/ironOreNoise.png" "$work/stderr.txt" || fail "standard error does not name tex/ironOreNoise.png"
    log "standard error: $(tr -d '\r' <"$work/stderr.txt")"
}
