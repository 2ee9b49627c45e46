# W held until the player walks, then released while another window
# (xmessage) has the keyboard focus; the player comes back and stands; a
# close request ends the game.
# (A case of end_to_end.sh, sourced by it.)

run_case() {
    start_focus_case
    look_at_horizon $SETTLE_SECONDS
    # The player comes back with a right click (which swings nothing); a
    # player still walking would walk on whether or not the window is
    # active again (Wine without a window manager activates its window
    # only as a window manager tells it to).
    walk elsewhere
    xmessage -geometry 300x60+0+0 -title elsewhere "released here" &
    stop_at_end $!
    local other_id
    other_id=$(find_window elsewhere $START_SECONDS)
    focus "$other_id"
    xdotool keyup w
    log "W released while xmessage has the focus"
    xdotool mousemove $((WIN_X + WIN_W / 2)) $((WIN_Y + WIN_H / 2)) click 3
    focus "$WIN_ID"
    stands elsewhere "W released in another window"
    close_by_request "$WIN_ID"
}
