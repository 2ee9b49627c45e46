# A measurement for people, not a test: the seconds from the start of the
# process to the first frame on the screen.
# (A case of end_to_end.sh, sourced by it.)

run_case() {
    need_x_probe
    # From the moment before the process is made to the first frame on the
    # screen, watched every millisecond.
    local start shown
    start=$(date +%s.%N)
    start_game "$data"
    shown=$("$x_probe" first-frame Quarrytop $SKY $START_SECONDS) || fail "no first frame"
    echo "first frame after $(awk -v a="$start" -v b="$shown" 'BEGIN {printf "%.3f", b - a}') s"
    local id
    id=$(find_window Quarrytop $START_SECONDS)
    window_geometry "$id"
    shot first-frame
    focus "$id"
    xdotool key Escape
    wait_for_exit $EXIT_SECONDS
}
