# W held until the player walks, then released while Alt is held: the
# player stands afterwards; a close request ends the game.
# (A case of end_to_end.sh, sourced by it.)

run_case() {
    start_focus_case
    look_at_horizon $SETTLE_SECONDS
    walk alt
    xdotool keydown alt
    xdotool keyup w
    xdotool keyup alt
    stands alt "W released with Alt held"
    close_by_request "$WIN_ID"
}
