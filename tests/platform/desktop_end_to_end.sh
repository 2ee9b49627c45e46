#!/usr/bin/env bash
# The game as a program of its desktop, end to end on an X server of its own
# (Xvfb, 1280 x 1024): the full-screen keys, and a gamepad.
#
# usage: desktop_end_to_end.sh CASE GAME DATA WORK [--wine PREFIX DESKTOP_PROBE]
#   CASE   full-screen  F11 puts the window over the whole screen, filled by
#                       the frame (the sky reaches the top corners, the
#                       counters are drawn); F11 again gives back the window
#                       at its size and place; Alt+Enter the same (under Wine
#                       no default handling: the window stays); Escape ends
#                       with 0 (under Wine Alt+F4, which still closes). On
#                       Linux a window manager (openbox) runs, as on a desktop.
#          pad          GAME is the test build virtual_pad_game: the left stick
#                       forward walks, let go the player stands, the bottom
#                       face button swings, Start and Back together end with 0
#          scale        (Wine) with the prefix's LogPixels at 144 the client
#                       area is 1200 x 900 and filled by the frame; at 96,
#                       800 x 600
#   GAME   the game executable
#   DATA   the folder holding tex/ and mdl/
#   WORK   a folder for this run's screenshots and output (emptied first)
#   --wine PREFIX DESKTOP_PROBE
#          run GAME under Wine in PREFIX (made by make_wine_prefix.sh), as
#          end_to_end.sh does
#
# Every wait polls what it waits for, bounded by a generous deadline; no
# verdict depends on the machine's speed. A failure says why and shows the
# game's output.
set -euo pipefail

if [ $# -ne 4 ] && ! { [ $# -eq 7 ] && [ "$5" = "--wine" ]; }; then
    sed -n '2,29p' "$0" >&2
    exit 2
fi
case_name=$1
game=$(realpath "$2")
data=$(realpath "$3")
work=$4
here=$(dirname "$(realpath "$0")")
wine_prefix=""
desktop_probe=""
if [ $# -eq 7 ]; then
    wine_prefix=$(realpath -m "$6")
    desktop_probe=$(realpath -m "$7")
fi

if [ -z "${QUARRYTOP_DESKTOP_E2E_INNER:-}" ]; then
    export QUARRYTOP_DESKTOP_E2E_INNER=1
    if [ -n "$wine_prefix" ]; then
        exec "$here/with_xvfb.sh" "$here/with_wine.sh" "$wine_prefix" "$desktop_probe" "$0" "$@"
    fi
    exec "$here/with_xvfb.sh" "$0" "$@"
fi

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
log() { echo "[$(date +%T)] $*"; }

game_pid=""
wm_pid=""
show_game_output() {
    local file
    [ -n "$game_pid" ] || return 0
    for file in stdout stderr; do
        echo "--- the game's $file ($work/$file.txt):"
        tail -n 50 "$work/$file.txt" 2>/dev/null || true
    done
}
fail() {
    {
        log "FAIL: $*"
        if [ ! -e "$work/failure-shown" ]; then
            touch "$work/failure-shown"
            show_game_output
        fi
    } >&2
    exit 1
}
trap 'fail "line $LINENO: \"$BASH_COMMAND\" ended with status $?"' ERR
set -o errtrace
stop_all() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid" 2>/dev/null || true  # it may have ended meanwhile
    fi
    if [ -n "$wm_pid" ] && kill -0 "$wm_pid" 2>/dev/null; then
        kill "$wm_pid" 2>/dev/null || true
    fi
}
trap stop_all EXIT

SKY="100 149 237"  # the clear colour in bytes
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024
START_SECONDS=300
CHANGE_SECONDS=120
DAY_SECONDS=240  # over two of the game's days
EXIT_SECONDS=60

game_running() { kill -0 "$game_pid" 2>/dev/null; }

wait_for_exit() {  # wait_for_exit SECONDS: sets exit_status
    local deadline=$((SECONDS + $1))
    while game_running; do
        [ $SECONDS -lt $deadline ] || fail "the game did not end within $1 s"
        sleep 0.2
    done
    exit_status=0
    wait "$game_pid" || exit_status=$?
    log "the game ended with status $exit_status"
}

find_window() {  # find_window TITLE SECONDS: the id of the client window
    local deadline=$((SECONDS + $2)) tree id
    while :; do
        if tree=$(xwininfo -root -tree 2>/dev/null); then
            id=$(awk -v title="\"$1\":" '$2 == title {print $1; exit}' <<<"$tree")
            [ -n "$id" ] && { echo "$id"; return; }
        fi
        game_running || fail "the game ended before a window \"$1\" appeared"
        [ $SECONDS -lt $deadline ] || fail "no window \"$1\" within $2 s"
        sleep 0.2
    done
}

geometry() {  # geometry ID: "X Y W H", absolute
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {x = $4}
        /Absolute upper-left Y:/ {y = $4}
        /Width:/ {w = $2}
        /Height:/ {h = $2}
        END {print x, y, w, h}'
}

# wait_for_geometry ID "X Y W H" WHAT: polls until the window has it.
wait_for_geometry() {
    local deadline=$((SECONDS + CHANGE_SECONDS)) now
    while :; do
        now=$(geometry "$1")
        [ "$now" = "$2" ] && return
        game_running || fail "the game ended while waiting for $3"
        [ $SECONDS -lt $deadline ] || fail "$3: the window is at \"$now\" (x y width height), not \"$2\", after $CHANGE_SECONDS s"
        sleep 0.2
    done
}

pixel() {  # pixel FILE X Y: "r g b"
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:
}
is_sky() {
    local r g b sr sg sb
    read -r r g b <<<"$1"
    read -r sr sg sb <<<"$SKY"
    [ $((r - sr)) -le 2 ] && [ $((sr - r)) -le 2 ] && [ $((g - sg)) -le 2 ] && [ $((sg - g)) -le 2 ] &&
        [ $((b - sb)) -le 2 ] && [ $((sb - b)) -le 2 ]
}
ink() {  # ink FILE GEOMETRY: per mille of near-white pixels (the counters)
    convert "$1" -crop "$2" +repage -fuzz 8% -fill black +opaque white -colorspace gray \
        -format "%[fx:round(1000*mean)]" info:
}

focus() {  # focus ID: the keyboard focus on the window, polled
    local deadline=$((SECONDS + 60)) focused
    while :; do
        focused=$(xdotool getwindowfocus 2>/dev/null || echo 0)
        [ $((focused)) -eq $(($1)) ] && return
        game_running || fail "the game ended while waiting for the keyboard focus"
        [ $SECONDS -lt $deadline ] || fail "the window $1 did not get the keyboard focus within 60 s"
        xdotool windowactivate "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
        sleep 0.2
    done
}

# filled NAME X Y W H: shots of the screen until the frame fills the area
# X Y W H: all four corners drawn (not the black of an undrawn screen: the
# sky, or ground by day, which a pass over a whole day finds), and the two
# counter lines in their place, 390 and 294 pixels left of and above the
# centre (white text: 2 % of their boxes or more, as end_to_end.sh asks).
is_drawn() {
    local r g b
    read -r r g b <<<"$1"
    [ "$r" -gt 24 ] || [ "$g" -gt 24 ] || [ "$b" -gt 24 ]
}
filled() {
    local name=$1 x=$2 y=$3 w=$4 h=$5 n=0 corners corner ticks frames deadline=$((SECONDS + DAY_SECONDS))
    local cx=$(($2 + $4 / 2)) cy=$(($3 + $5 / 2))
    while :; do
        n=$((n + 1))
        import -window root "$work/$name-$n.png"
        corners=""
        for corner in "$x $y" "$((x + w - 1)) $y" "$x $((y + h - 1))" "$((x + w - 1)) $((y + h - 1))"; do
            corners="$corners ($(pixel "$work/$name-$n.png" $corner))"
        done
        ticks=$(ink "$work/$name-$n.png" "200x26+$((cx - 395))+$((cy - 295))")
        frames=$(ink "$work/$name-$n.png" "200x26+$((cx - 395))+$((cy - 265))")
        if [ "$ticks" -ge 20 ] && [ "$frames" -ge 20 ] &&
            ! grep -qE '\((0|1?[0-9]|2[0-4]) (0|1?[0-9]|2[0-4]) (0|1?[0-9]|2[0-4])\)' <<<"$corners"; then
            log "$name-$n.png: the frame reaches the corners of ${w}x$h+$x+$y,$corners; counter ink $ticks and $frames per mille"
            return
        fi
        game_running || fail "the game ended before the frame filled $name"
        [ $SECONDS -lt $deadline ] ||
            fail "the frame does not fill ${w}x$h+$x+$y in $name-$n.png: corners$corners, counter ink $ticks and $frames per mille"
        sleep 0.5
    done
}

start_game() {  # start_game [STDIN]
    cd "$data"
    if [ -n "$wine_prefix" ]; then
        /usr/lib/wine/wine64 "$game" <"${1:-/dev/null}" >"$work/stdout.txt" 2>"$work/stderr.txt" &
    else
        "$game" <"${1:-/dev/null}" >"$work/stdout.txt" 2>"$work/stderr.txt" &
    fi
    game_pid=$!
    cd - >/dev/null
}

# client_of "X Y W H" CW CH: "X Y" of a client area CW x CH within the
# window. SDL's X window is the client area; Wine's (with no window manager)
# holds Wine's own frame too, as wide on the sides as at the bottom, with the
# title bar above.
client_of() {
    local x y w h
    read -r x y w h <<<"$1"
    if [ -z "$wine_prefix" ]; then
        echo "$x $y"
    else
        local border=$(((w - $2) / 2))
        echo "$((x + border)) $((y + h - $3 - border))"
    fi
}

# check_window ID CW CH NAME: the window's client area is CW x CH, filled by
# the frame; sets window (its geometry) and cx cy (the client's corner).
check_window() {
    local ww wh
    window=$(geometry "$1")
    log "the window: $window (x y width height)"
    read -r _ _ ww wh <<<"$window"
    if [ -z "$wine_prefix" ]; then
        [ "$ww $wh" = "$2 $3" ] || fail "the window is ${ww}x$wh, not $2x$3"
    else
        # Wine's frame: a few pixels on the sides, the title bar above.
        [ $((ww - $2)) -ge 0 ] && [ $((ww - $2)) -le 20 ] && [ $((wh - $3)) -ge 0 ] && [ $((wh - $3)) -le 60 ] ||
            fail "the window is ${ww}x$wh, too small or too large for a client area of $2x$3"
    fi
    read -r cx cy <<<"$(client_of "$window" "$2" "$3")"
    filled "$4" "$cx" "$cy" "$2" "$3"
}

case_full_screen() {
    if [ -z "$wine_prefix" ]; then
        openbox --sm-disable >"$work/openbox.txt" 2>&1 &
        wm_pid=$!
        local deadline=$((SECONDS + 60))
        until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
            [ $SECONDS -lt $deadline ] || fail "openbox did not start within 60 s: $(cat "$work/openbox.txt")"
            sleep 0.2
        done
    fi
    start_game
    local id
    id=$(find_window Quarrytop $START_SECONDS)
    focus "$id"
    check_window "$id" 800 600 window
    local key
    for key in F11 alt+Return; do
        focus "$id"
        xdotool key "$key"
        wait_for_geometry "$id" "0 0 $SCREEN_WIDTH $SCREEN_HEIGHT" "full screen after $key"
        filled "full-$key" 0 0 $SCREEN_WIDTH $SCREEN_HEIGHT
        focus "$id"
        xdotool key "$key"
        wait_for_geometry "$id" "$window" "the window back after $key again"
        filled "back-$key" "$cx" "$cy" 800 600
    done
    focus "$id"
    local close=Escape
    [ -z "$wine_prefix" ] || close=alt+F4
    xdotool key $close
    wait_for_exit $EXIT_SECONDS
    [ "$exit_status" = 0 ] || fail "$close ended the game with status $exit_status, not 0"
}

# The display's scale of the Wine prefix, in dots per inch, as winecfg sets
# it; put back to 96 when the case ends, whatever happens.
set_log_pixels() {
    /usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >"$work/reg.txt" 2>&1 || fail "could not set LogPixels to $1: $(cat "$work/reg.txt")"
}

case_scale() {
    [ -n "$wine_prefix" ] || fail "the scale case runs under Wine"
    trap 'set_log_pixels 96; stop_all' EXIT
    local dpi width height id
    for dpi in 144 96; do
        set_log_pixels $dpi
        width=$((800 * dpi / 96))
        height=$((600 * dpi / 96))
        start_game
        id=$(find_window Quarrytop $START_SECONDS)
        focus "$id"
        check_window "$id" $width $height "at-$dpi"
        xdotool key Escape
        wait_for_exit $EXIT_SECONDS
        [ "$exit_status" = 0 ] || fail "Escape ended the game with status $exit_status, not 0"
    done
}

# --- the pad: commands to virtual_pad_game, its answers read back ----------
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

case_pad() {
    mkfifo "$work/commands"
    exec 3<>"$work/commands"
    start_game "$work/commands"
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

case "$case_name" in
full-screen) case_full_screen ;;
pad) case_pad ;;
scale) case_scale ;;
*) fail "unknown case $case_name" ;;
esac
log "passed: $case_name"
