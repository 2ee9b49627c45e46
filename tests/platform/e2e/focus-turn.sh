# Mouse look: the first small move after the start turns the view a little
# (no jump as the pointer is captured); a long run of small moves to the
# right turns it through more than a full turn (the sky's outline comes
# back). A close request ends the game.
# (A case of end_to_end.sh, sourced by it.)

run_case() {
    start_focus_case
    # The first motion after the start, before anything else moves the
    # mouse: 4 counts turn the view by 0.008 radians.
    wait_still first-before
    local first_before=$STILL first
    # The game starts looking level, at the sky: without it the view has
    # turned before any motion, as a jump at the pointer's capture turns it.
    [ "$(sky "$first_before")" -ge 50 ] ||
        fail "no sky in view before any mouse motion ($first_before-scene.png): the view turned by itself"
    xdotool mousemove_relative -- 4 0
    view first-after
    first=$(outline_change "$first_before" first-after)
    [ "$first" -lt $MOVED_LEAST ] ||
        fail "the first small move turned the view far ($first per mille changed, $first_before-scene.png to first-after-scene.png)"
    log "the first small move changed $first per mille of the view"
    look_at_horizon $SETTLE_SECONDS

    # 4,500 counts to the right in moves of 10, a look every 100: a full
    # turn is 3,142 counts (0.002 radians a count). The view moves away
    # from where it started and comes back; a view that stopped turning
    # (a pointer held at the edge of its clip) would stay away.
    wait_still turn-start
    local start=$STILL away=0 back=1000 total=0 k difference
    for k in $(seq 1 45); do
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            xdotool mousemove_relative -- 10 0
        done
        total=$((total + 100))
        view "turn-$k"
        difference=$(outline_change "$start" "turn-$k")
        if [ $total -le 2500 ]; then
            [ "$difference" -le $away ] || away=$difference
        elif [ "$difference" -lt $back ]; then
            back=$difference
        fi
        game_running || fail "the game ended while the view turned"
    done
    log "turning: up to $away per mille away from $start-scene.png within 2,500 counts, back to $back after"
    [ $away -ge $((5 * MOVED_LEAST)) ] || fail "the view hardly turned ($away per mille at most, turn-*-scene.png)"
    [ $((4 * back)) -le $away ] ||
        fail "the view did not come back after a full turn ($back per mille changed at the closest, $away at the farthest, turn-*-scene.png)"
    close_by_request "$WIN_ID"
}
