# GAME is the test build virtual_pad_game (the game with an SDL virtual
# gamepad, driven through its standard input, answering "state" with the
# player's place and swing): the left stick forward walks, let go the
# player stands, the bottom face button swings, Start and Back together end
# the game with 0.
# (A case of end_to_end.sh, sourced by it.)

pad_state=""
answers() {  # the number of whole answers so far
    awk '/^state [^ ]+ [^ ]+ [^ ]+ [01]$/ {n++} END {print n + 0}' "$work/stdout.txt"
}
ask_state() {  # sets pad_state to "X Y Z SWING" (a fresh answer)
    local before deadline=$((SECONDS + CHANGE_SECONDS))
    before=$(answers)
    echo state >&3
    while [ "$(answers)" -le "$before" ]; do
        game_running || fail "the game ended while asked for its state"
        [ $SECONDS -lt $deadline ] || fail "no answer to \"state\" within $CHANGE_SECONDS s"
        sleep 0.05
    done
    pad_state=$(awk '/^state [^ ]+ [^ ]+ [^ ]+ [01]$/ {last = $2 " " $3 " " $4 " " $5} END {print last}' \
        "$work/stdout.txt")
}
# distance "X Y Z S" "X Y Z S": how far apart on the ground, in units
distance() {
    awk -v a="$1" -v b="$2" 'BEGIN {split(a, p, " "); split(b, q, " ");
        printf "%.4f", sqrt((p[1] - q[1]) ^ 2 + (p[3] - q[3]) ^ 2)}'
}
# wait_until_standing WHAT: states a second apart until two in a row are at
# the same place (falling or walking moves the feet).
wait_until_standing() {
    local deadline=$((SECONDS + CHANGE_SECONDS)) last now
    ask_state
    last=$pad_state
    while :; do
        sleep 1
        ask_state
        now=$pad_state
        if [ "$(awk -v a="$last" -v b="$now" 'BEGIN {split(a, p, " "); split(b, q, " ");
                print (p[1] == q[1] && p[2] == q[2] && p[3] == q[3]) ? 1 : 0}')" = 1 ]; then
            log "standing at $now"
            return
        fi
        [ $SECONDS -lt $deadline ] || fail "$1: still moving after $CHANGE_SECONDS s ($last, then $now)"
        last=$now
    done
}

run_case() {
    mkfifo "$work/commands"
    exec 3<>"$work/commands"
    start_game "$data" "$work/commands"
    local id
    id=$(find_window Quarrytop $START_SECONDS)
    focus "$id"
    wait_until_standing "after landing"
    local start=$pad_state
    # Left stick fully forward (SDL_CONTROLLER_AXIS_LEFTY, up is negative).
    echo "axis 1 -32768" >&3
    local deadline=$((SECONDS + CHANGE_SECONDS)) moved
    while :; do
        ask_state
        moved=$(distance "$start" "$pad_state")
        awk -v d="$moved" 'BEGIN {exit !(d >= 2)}' && break
        [ $SECONDS -lt $deadline ] || fail "the stick held forward did not walk: $moved units in $CHANGE_SECONDS s"
        sleep 0.2
    done
    log "the stick forward walked $moved units"
    import -window root "$work/walking.png"
    echo "axis 1 0" >&3
    wait_until_standing "the stick let go"
    # The bottom face button (SDL_CONTROLLER_BUTTON_A): a swing is under way
    # for a quarter of a second of game time, and the state is read between
    # passes, so a pass slower than that hides it. The window is made small,
    # which makes the passes short, the swing looked for at once, and the
    # press made again should a slow pass let it end unseen.
    xdotool windowsize "$id" 64 48
    local seen=0 tries=0
    deadline=$((SECONDS + CHANGE_SECONDS))
    while [ $seen = 0 ]; do
        tries=$((tries + 1))
        echo "button 0 1" >&3
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            ask_state
            [ "${pad_state##* }" = 1 ] && { seen=1; break; }
        done
        echo "button 0 0" >&3
        [ $SECONDS -lt $deadline ] || fail "the bottom face button did not start a swing in $tries presses"
    done
    log "the bottom face button swung (press $tries)"
    # Start (6) and Back (4) together quit, as Escape does.
    echo "button 6 1" >&3
    echo "button 4 1" >&3
    wait_for_exit $EXIT_SECONDS
    [ "$exit_status" = 0 ] || fail "Start and Back ended the game with status $exit_status, not 0"
}
