# A close request from the window system, as a window manager's close
# button sends it, ends the game with status 0.
# (A case of end_to_end.sh, sourced by it.)

run_case() {
    need_x_probe
    start_game "$data"
    local id
    id=$(find_window Quarrytop $START_SECONDS)
    window_geometry "$id"
    wait_for_first_frame $START_SECONDS
    shot before-close
    close_by_request "$id"
}
