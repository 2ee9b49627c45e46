# The game started in its data folder: the window centred at its size, the
# first frame, the counter lines, a walk that settles elsewhere, and Escape.
# (A case of end_to_end.sh, sourced by it.)

run_case() {
    open_game_window
    local id=$WIN_ID
    log "window $id: ${WIN_W}x${WIN_H} at $WIN_X,$WIN_Y"
    [ "$WIN_W" = $START_WIDTH ] && [ "$WIN_H" = $START_HEIGHT ] ||
        fail "the client area is ${WIN_W}x${WIN_H}, not ${START_WIDTH}x${START_HEIGHT}"
    # Centred: across exactly; down, the title bar (drawn by the window
    # system, or by Wine within the window's outer size) may shift it.
    [ "$WIN_X" = $(((SCREEN_WIDTH - START_WIDTH) / 2)) ] || fail "the window is not centred across (x $WIN_X)"
    local centre_y=$(((SCREEN_HEIGHT - START_HEIGHT) / 2))
    [ $((WIN_Y - centre_y)) -le 40 ] && [ $((centre_y - WIN_Y)) -le 40 ] || fail "the window is not centred (y $WIN_Y)"

    wait_for_first_frame $START_SECONDS
    log "first frame drawn"
    # The two counter lines where game_constants.sh puts them ("ticks" from
    # 6 to 30 pixels down, "frames" from 36 to 60, both from 10 pixels in).
    # Shots are taken until both lines show (the first frames may come
    # before the first counting).
    local sky ticks_ink frames_ink right_ink n=0 deadline=$((SECONDS + SETTLE_SECONDS))
    counter_boxes "$WIN_W" "$WIN_H"
    while :; do
        n=$((n + 1))
        shot "counters-$n"
        ticks_ink=$(ink "$work/counters-$n-client.png" "$TICKS_BOX")
        frames_ink=$(ink "$work/counters-$n-client.png" "$FRAMES_BOX")
        [ "$ticks_ink" -ge 20 ] && [ "$frames_ink" -ge 20 ] && break
        game_running || fail "the game ended before showing its counters"
        [ $SECONDS -lt $deadline ] ||
            fail "no counter lines within $SETTLE_SECONDS s (ink per mille: ticks $ticks_ink, frames $frames_ink in counters-$n.png)"
        sleep 0.5
    done
    right_ink=$(ink "$work/counters-$n-client.png" "200x60+$((START_WIDTH - 210))+5")
    log "ink per mille in counters-$n.png: ticks line $ticks_ink, frames line $frames_ink, away from the text $right_ink"
    [ "$right_ink" -le 2 ] || fail "white where no text should be in counters-$n.png"
    sky=$(pixel "$work/counters-$n-client.png" $((START_WIDTH / 2)) 5)
    is_sky "$sky" || fail "the top of the view is $sky, not the sky colour $SKY (see counters-$n.png)"

    # The keys go to the focused window. (Under Wine on Xvfb, the window's
    # activation brings one raw mouse record that turns the view: Wine
    # reports the pointer's warp into the clip rectangle as motion.) The
    # player falls from the start point; once landed the view holds still.
    focus "$id"
    log "the window has the keyboard focus"
    walk_until_elsewhere
    focus "$id"
    xdotool key Escape
    wait_for_exit $EXIT_SECONDS
    [ "$exit_status" = 0 ] || fail "Escape ended the game with status $exit_status, not 0"
}

# walk_until_elsewhere: from a still view, W is held until the view has
# moved well past what counts as moved, or until it stops changing with W
# down (the player stands against a deposit, a slope or the map's edge); once W is
# released the view must settle somewhere else than where the walk began.
# Each walk is judged by states the view reaches, never by how long W was
# down, so a slow machine only makes it take longer. Walking straight on
# from the start point ends against a deposit 40 m ahead, where the skyline
# may be much as at the start; a walk that settles too near turns the view
# aside (to the right and to the left in turn, so that under Wine, where the
# pointer stops at the edges of its clip, it keeps within them) and walks
# again. A game whose walk does not stay never gets there and fails at the
# deadline. All of it is judged in daylight, or where the sky shows.
TURN_PIXELS=400  # about 46 degrees of mouse look
walk_until_elsewhere() {
    local walk=0 start metric moved step previous n deadline=$((SECONDS + WALK_SECONDS))
    while :; do
        walk=$((walk + 1))
        [ $SECONDS -lt $deadline ] ||
            fail "no walk settled away from where it began within $WALK_SECONDS s (last: ${metric:-none} ${moved:-}; see still-*.png and settled-*.png)"
        if [ $walk -gt 1 ]; then
            xdotool mousemove_relative -- $((walk % 2 ? -TURN_PIXELS : TURN_PIXELS)) 0
        fi
        look_at_horizon $SETTLE_SECONDS
        wait_for_judgeable_view $NIGHT_SECONDS
        wait_for_still_view "still-$walk" $SETTLE_SECONDS
        start=$STILL
        judgeable "$start" || continue
        focus "$WIN_ID"
        xdotool keydown w
        n=0
        previous=$start
        while :; do
            new_frame
            n=$((n + 1))
            scene "walking-$walk-$n"
            read -r metric moved <<<"$(view_change "$start" "walking-$walk-$n")"
            has_walked "$metric" "$moved" && break
            if [ $n -gt 2 ]; then
                read -r metric step <<<"$(view_change "$previous" "walking-$walk-$n")"
                is_still "$metric" "$step" && break
            fi
            previous="walking-$walk-$n"
            game_running || fail "the game ended while W was held"
            [ $SECONDS -lt $deadline ] ||
                fail "W held did not move the view ($metric: $moved per mille from $start.png in walking-$walk-$n.png)"
        done
        xdotool keyup w
        log "walk $walk changed the view ($metric: $moved per mille from $start.png in walking-$walk-$n.png)"
        wait_for_still_view "settled-$walk" $SETTLE_SECONDS
        if judgeable "$start" "$STILL"; then
            read -r metric moved <<<"$(view_change "$start" "$STILL")"
            if has_moved "$metric" "$moved"; then
                log "the view settled elsewhere ($metric: $moved per mille changed from $start.png to $STILL.png)"
                return
            fi
            log "walk $walk settled near where it began ($metric: $moved per mille from $start.png to $STILL.png); turning and walking again"
        else
            log "night fell during walk $walk; walking again"
        fi
    done
}
