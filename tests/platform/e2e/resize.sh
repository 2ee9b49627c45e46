# The Linux window resized from outside, as a window manager does it, and
# back: each new size filled by the frames; Escape ends the game.
# (A case of end_to_end.sh, sourced by it.)

# whole_frame W H NAME: whether a fresh shot NAME of a new frame fills a
# client area of W x H: the sky at both top corners (the ground below turns
# dark at night; the sky's colour never changes) and the counter lines where
# the text layer puts them, at a fixed offset from the centre
# (game_constants.sh); a frame drawn for another size puts them elsewhere.
# WHY says what is missing.
WHY=""
whole_frame() {
    local w=$1 h=$2 name=$3 corner ticks frames
    window_geometry "$WIN_ID"
    if [ "$WIN_W" != "$w" ] || [ "$WIN_H" != "$h" ]; then
        WHY="the window is ${WIN_W}x${WIN_H}"
        return 1
    fi
    shot "$name"
    for corner in "2 2" "$((w - 3)) 2"; do
        # shellcheck disable=SC2086
        is_sky "$(pixel "$work/$name-client.png" $corner)" || {
            WHY="no sky at the top corner ($corner) in $name.png"
            return 1
        }
    done
    counter_boxes "$w" "$h"
    ticks=$(ink "$work/$name-client.png" "$TICKS_BOX")
    frames=$(ink "$work/$name-client.png" "$FRAMES_BOX")
    if [ "$ticks" -lt 20 ] || [ "$frames" -lt 20 ]; then
        WHY="no counter lines in $TICKS_BOX and $FRAMES_BOX of $name.png (ink per mille: $ticks, $frames)"
        return 1
    fi
    log "$name: a whole ${w}x${h} frame, counters in $TICKS_BOX and $FRAMES_BOX (ink per mille: $ticks, $frames)"
}

run_case() {
    open_game_window
    local id=$WIN_ID
    wait_for_first_frame $START_SECONDS
    # Resized from outside, as a window manager does it, and back; new
    # frames until one fills the new size. (Linux only: the SDL window.)
    local step=0 size w h deadline
    for size in 800x600 1024x768 900x660 800x600; do
        step=$((step + 1))
        w=${size%x*}
        h=${size#*x}
        if [ "${WIN_W}x${WIN_H}" != "$size" ]; then
            log "resizing to $size"
            xdotool windowsize "$id" "$w" "$h"
        fi
        deadline=$((SECONDS + SETTLE_SECONDS))
        until new_frame && whole_frame "$w" "$h" "$step-$size"; do
            game_running || fail "the game ended while waiting for a whole $size frame"
            [ $SECONDS -lt $deadline ] || fail "no whole $size frame within $SETTLE_SECONDS s: $WHY"
        done
    done
    focus "$id"
    xdotool key Escape
    wait_for_exit $EXIT_SECONDS
    [ "$exit_status" = 0 ] || fail "Escape ended the game with status $exit_status, not 0"
}
