# Under Wine, with the prefix's LogPixels (the display's scale, as winecfg
# sets it) at 144 the client area is 1200 x 900 and filled by the frame; at
# 96, 800 x 600. LogPixels is put back to 96 when the case ends, whatever
# happens.
# (A case of end_to_end.sh, sourced by it.)

set_log_pixels() {
    /usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >"$work/reg.txt" 2>&1 || fail "could not set LogPixels to $1: $(cat "$work/reg.txt")"
}

run_case() {
    [ -n "$wine_prefix" ] || fail "the scale case runs under Wine"
    trap 'set_log_pixels 96; stop_game' EXIT
    local dpi width height id
    for dpi in 144 96; do
        set_log_pixels $dpi
        width=$((START_WIDTH * dpi / 96))
        height=$((START_HEIGHT * dpi / 96))
        start_game "$data"
        id=$(find_window Quarrytop $START_SECONDS)
        focus "$id"
        check_window "$id" $width $height "at-$dpi"
        xdotool key Escape
        wait_for_exit $EXIT_SECONDS
        [ "$exit_status" = 0 ] || fail "Escape ended the game with status $exit_status, not 0"
    done
}
