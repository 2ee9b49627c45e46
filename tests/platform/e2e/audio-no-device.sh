# The Linux game with SDL_AUDIODRIVER naming a driver that does not exist:
# it starts, draws the sky, reports nothing on standard error, and quits
# with 0 on Escape.
# (A case of end_to_end.sh, sourced by it.)

run_case() {
    export SDL_AUDIODRIVER=no-such-driver
    log "SDL_AUDIODRIVER=$SDL_AUDIODRIVER"
    start_game "$data"
    WIN_ID=$(find_window Quarrytop $START_SECONDS)
    window_geometry "$WIN_ID"
    wait_for_first_frame $START_SECONDS
    local colour
    colour=$(pixel "$work/probe.png" 0 0)
    [ "$colour" = "$SKY" ] || fail "the top of the window is $colour, not exactly the sky colour $SKY"
    log "drawing without a sound device"
    focus "$WIN_ID"
    xdotool key Escape
    wait_for_exit $EXIT_SECONDS
    [ "$exit_status" = 0 ] || fail "Escape ended the game with status $exit_status"
    [ ! -s "$work/stderr.txt" ] || fail "the game reported something on standard error"
}
