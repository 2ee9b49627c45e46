# F11 puts the window over the whole screen, filled by the frame (the sky
# reaches the top corners, the counters are drawn); F11 again gives back the
# window at its size and place; Alt+Enter the same (under Wine no default
# handling: the window stays). Escape ends the game with 0 (under Wine
# Alt+F4, which still closes). On Linux a window manager (openbox) runs, as
# on a desktop.
# (A case of end_to_end.sh, sourced by it.)

run_case() {
    [ -n "$wine_prefix" ] || start_window_manager
    start_game "$data"
    local id key close=Escape
    id=$(find_window Quarrytop $START_SECONDS)
    focus "$id"
    check_window "$id" $START_WIDTH $START_HEIGHT window
    for key in F11 alt+Return; do
        focus "$id"
        xdotool key "$key"
        wait_for_geometry "$id" "0 0 $SCREEN_WIDTH $SCREEN_HEIGHT" "full screen after $key"
        filled "full-$key" 0 0 $SCREEN_WIDTH $SCREEN_HEIGHT
        focus "$id"
        xdotool key "$key"
        wait_for_geometry "$id" "$window" "the window back after $key again"
        filled "back-$key" "$cx" "$cy" $START_WIDTH $START_HEIGHT
    done
    focus "$id"
    [ -z "$wine_prefix" ] || close=alt+F4
    xdotool key $close
    wait_for_exit $EXIT_SECONDS
    [ "$exit_status" = 0 ] || fail "$close ended the game with status $exit_status, not 0"
}
