#!/usr/bin/env bash
# Held keys, the keyboard focus and mouse look, end to end: the game on an
# X server of its own (Xvfb), driven with xdotool, its view looked at with
# ImageMagick. W is held until the player walks, then released in one of
# two ways; the player must stand afterwards. And the mouse turns the view
# as far as it goes. The Windows build runs the real .exe under Wine.
#
# usage: e2e_focus.sh CASE GAME DATA WORK [--wine PREFIX DESKTOP_PROBE]
#   CASE   elsewhere  another window (xmessage) takes the focus and W is
#                     released there; the player then comes back
#          alt        W is released while Alt is held
#          turn       the first small mouse move turns the view a little
#                     (no jump as the pointer is captured); a long run of
#                     small moves to the right turns it through more than
#                     a full turn (the sky's outline comes back)
#   GAME   the game executable (quarrytop or quarrytop.exe)
#   DATA   the folder holding tex/ and mdl/
#   WORK   a folder for this run's screenshots and output (emptied first)
#   --wine PREFIX DESKTOP_PROBE
#          run GAME under Wine in PREFIX (made by make_wine_prefix.sh), once
#          DESKTOP_PROBE shows that windows can be made (see with_wine.sh)
# QUARRYTOP_X_PROBE names the Linux build's x_probe, which counts frames.
# Each case starts a game of its own and ends it with a close request.
#
# No judgement depends on speed: each wait polls for what it needs, bounded
# by a generous deadline, and "the player stands" is judged over several
# times the frames a walk needed to show, so a player still walking would
# have moved the view many times further than the judgement allows.
set -euo pipefail

if [ $# -ne 4 ] && ! { [ $# -eq 7 ] && [ "$5" = "--wine" ]; }; then
    sed -n '2,24p' "$0" >&2
    exit 2
fi
case_name=$1
game=$(realpath "$2")
data=$(realpath "$3")
work=$4
wine_prefix=""
desktop_probe=""
if [ $# -eq 7 ]; then
    wine_prefix=$(realpath -m "$6")
    desktop_probe=$(realpath -m "$7")
fi
here=$(dirname "$(realpath "$0")")

# An X server of its own (and under Wine the Wine server and desktop on it).
if [ -z "${QUARRYTOP_E2E_INNER:-}" ]; then
    export QUARRYTOP_E2E_INNER=1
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
other_pid=""
fail() {
    {
        log "FAIL: $*"
        if [ ! -e "$work/failure-shown" ] && [ -n "$game_pid" ]; then
            touch "$work/failure-shown"
            for file in stdout stderr; do
                echo "--- the game's $file ($work/$file.txt):"
                tail -n 100 "$work/$file.txt" 2>/dev/null | tr -d '\r' || true
            done
        fi
    } >&2
    exit 1
}
trap 'fail "line $LINENO: \"$BASH_COMMAND\" ended with status $?"' ERR
set -o errtrace
stop_all() {
    local pid
    for pid in "$game_pid" "$other_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true  # it may have ended meanwhile
        fi
    done
}
trap stop_all EXIT

x_probe=${QUARRYTOP_X_PROBE:-}
[ -n "$x_probe" ] && [ -x "$x_probe" ] ||
    fail "set QUARRYTOP_X_PROBE to the Linux build's tests/platform/x_probe (now \"$x_probe\")"

SKY="100,149,237"  # the clear colour in bytes
# Bounds that only keep a broken build from hanging.
START_SECONDS=300
SETTLE_SECONDS=180
WALK_SECONDS=480
FRAME_SECONDS=300
EXIT_SECONDS=60

game_running() { kill -0 "$game_pid" 2>/dev/null; }

# find_window TITLE: the id of the X window with that title.
find_window() {
    local deadline=$((SECONDS + START_SECONDS)) tree id
    while :; do
        if tree=$(xwininfo -root -tree 2>/dev/null); then
            id=$(awk -v title="\"$1\":" '$2 == title {print $1; exit}' <<<"$tree")
            [ -n "$id" ] && { echo "$id"; return; }
        fi
        game_running || fail "the game ended before a window \"$1\" appeared"
        [ $SECONDS -lt $deadline ] || fail "no window \"$1\" within $START_SECONDS s"
        sleep 0.2
    done
}

# has_focus ID: whether the keyboard focus is on the window ID or within it.
has_focus() {
    local focused
    focused=$(xdotool getwindowfocus -f 2>/dev/null) || return 1
    while [[ "$focused" =~ ^(0x[0-9a-fA-F]+|[0-9]+)$ ]] && [ $((focused)) -ne 0 ]; do
        [ $((focused)) -eq $(($1)) ] && return 0
        focused=$(xwininfo -id "$focused" -tree 2>/dev/null | awk '/Parent window id:/ {print $4; exit}') || return 1
    done
    return 1
}

# focus ID: gives the window the keyboard focus (there is no window manager)
# and waits until the X server says it has it.
focus() {
    local deadline=$((SECONDS + 60))
    until has_focus "$1"; do
        game_running || fail "the game ended while waiting for the keyboard focus"
        [ $SECONDS -lt $deadline ] || fail "the window $1 did not get the keyboard focus within 60 s"
        xdotool windowraise "$1" windowfocus "$1" 2>/dev/null || true  # retried until the deadline
        sleep 0.2
    done
}

# frames N: waits until the game has drawn N more frames.
frames() {
    "$x_probe" frames "$WIN_ID" "$1" $FRAME_SECONDS >"$work/x_probe.err" 2>&1 ||
        fail "fewer than $1 new frames within $FRAME_SECONDS s: $(cat "$work/x_probe.err")"
}

# view NAME: WORK/NAME-sky.png from a shot of a new frame: the scene below
# the counter lines, white where it shows the sky colour. The sky's outline
# moves as the player walks and not with the sun.
view() {
    frames 2
    import -window root -crop "${WIN_W}x$((WIN_H - 70))+${WIN_X}+$((WIN_Y + 70))" +repage "$work/$1.png"
    convert "$work/$1.png" -fuzz 3% -fill black +opaque "rgb($SKY)" -fill white -opaque "rgb($SKY)" "$work/$1-sky.png"
}

# sky NAME: per mille of the view that shows the sky.
sky() {
    convert "$work/$1-sky.png" -colorspace gray -format "%[fx:round(1000*mean)]" info:
}

# change A B: per mille of the view whose sky outline differs.
change() {
    local differing status=0
    differing=$(compare -metric AE "$work/$1-sky.png" "$work/$2-sky.png" null: 2>&1) || status=$?
    [ $status -le 1 ] || fail "compare could not compare $1 with $2: $differing"
    differing=${differing%%.*}
    echo $((1000 * differing / (WIN_W * (WIN_H - 70))))
}
STILL_MOST=2    # a player standing: the outline stays, but for edge pixels
MOVED_LEAST=10  # a player walking

# look_at_horizon: turns the view until the sky fills a tenth to nine
# tenths of it.
look_at_horizon() {
    local deadline=$((SECONDS + SETTLE_SECONDS)) n=0 share
    while :; do
        n=$((n + 1))
        view "horizon-$n"
        share=$(sky "horizon-$n")
        if [ "$share" -ge 100 ] && [ "$share" -le 900 ]; then
            log "the sky fills $share per mille of horizon-$n.png"
            return
        fi
        [ $SECONDS -lt $deadline ] || fail "the view did not turn to the horizon (sky $share per mille in horizon-$n.png)"
        if [ "$share" -lt 100 ]; then
            xdotool mousemove_relative -- 0 -40
        else
            xdotool mousemove_relative -- 0 40
        fi
    done
}

# wait_still NAME: views NAME-1, NAME-2, ... until two in a row are the
# same; STILL is the last one's name.
STILL=""
wait_still() {
    local deadline=$((SECONDS + SETTLE_SECONDS)) n=1 difference
    view "$1-$n"
    while :; do
        n=$((n + 1))
        view "$1-$n"
        difference=$(change "$1-$((n - 1))" "$1-$n")
        if [ "$difference" -le $STILL_MOST ]; then
            STILL="$1-$n"
            return
        fi
        game_running || fail "the game ended while the view was still moving"
        [ $SECONDS -lt $deadline ] || fail "the view kept changing for $SETTLE_SECONDS s ($1-$n.png)"
    done
}

# walk NAME: from a still view, holds W down until the view has moved, and
# leaves it held; WALK_FRAMES is how many frames that took.
WALK_FRAMES=0
walk() {
    local deadline=$((SECONDS + WALK_SECONDS)) n=0 moved
    wait_still "$1-before"
    local before=$STILL
    focus "$WIN_ID"
    xdotool keydown w
    while :; do
        n=$((n + 1))
        view "$1-walking-$n"
        moved=$(change "$before" "$1-walking-$n")
        [ "$moved" -ge $MOVED_LEAST ] && break
        game_running || fail "the game ended while W was held"
        [ $SECONDS -lt $deadline ] || fail "W held did not move the view ($moved per mille in $1-walking-$n.png)"
    done
    WALK_FRAMES=$((2 * n))
    log "$1: W held, the view moved $moved per mille within about $WALK_FRAMES frames"
}

# stands NAME WHAT: the player stands: the view comes to rest (a fall or a
# slide from the walk may end first; a walk never does), and then stays
# over five times the frames the walk needed to move it (and at least two
# seconds' frames), in which a player still walking would move it several
# times MOVED_LEAST.
stands() {
    local span=$((5 * WALK_FRAMES)) difference deadline=$((SECONDS + SETTLE_SECONDS)) n=1
    [ $span -ge 120 ] || span=120
    view "$1-$n"
    while :; do
        n=$((n + 1))
        view "$1-$n"
        difference=$(change "$1-$((n - 1))" "$1-$n")
        [ "$difference" -le $STILL_MOST ] && break
        [ $SECONDS -lt $deadline ] ||
            fail "$2: the player kept walking (the view kept changing for $SETTLE_SECONDS s, $1-$n.png)"
    done
    frames $span
    view "$1-later"
    difference=$(change "$1-$n" "$1-later")
    [ "$difference" -le $STILL_MOST ] ||
        fail "$2: the player kept walking ($difference per mille of the view changed over $span frames, from $1-$n.png to $1-later.png)"
    log "$2: the player stands ($difference per mille changed over $span frames after $1-$n.png)"
}

log "starting $game in $data"
cd "$data"
if [ -n "$wine_prefix" ]; then
    /usr/lib/wine/wine64 "$game" >"$work/stdout.txt" 2>"$work/stderr.txt" &
else
    "$game" >"$work/stdout.txt" 2>"$work/stderr.txt" &
fi
game_pid=$!
cd - >/dev/null
WIN_ID=$(find_window Quarrytop)
eval "$(xwininfo -id "$WIN_ID" | awk '
    /Absolute upper-left X:/ {print "WIN_X=" $4}
    /Absolute upper-left Y:/ {print "WIN_Y=" $4}
    /Width:/ {print "WIN_W=" $2}
    /Height:/ {print "WIN_H=" $2}')"
log "window $WIN_ID: ${WIN_W}x${WIN_H} at $WIN_X,$WIN_Y"
focus "$WIN_ID"
if [ "$case_name" = turn ]; then
    # The first motion after the start, before anything else moves the
    # mouse: 4 counts turn the view by 0.008 radians.
    wait_still first-before
    first_before=$STILL
    # The game starts looking level, at the sky: without it the view has
    # turned before any motion, as a jump at the pointer's capture turns it.
    [ "$(sky "$first_before")" -ge 50 ] ||
        fail "no sky in view before any mouse motion ($first_before.png): the view turned by itself"
    xdotool mousemove_relative -- 4 0
    view first-after
    first=$(change "$first_before" first-after)
    [ "$first" -lt $MOVED_LEAST ] ||
        fail "the first small move turned the view far ($first per mille changed, $first_before.png to first-after.png)"
    log "the first small move changed $first per mille of the view"
fi
look_at_horizon

case "$case_name" in
alt)
    walk alt
    xdotool keydown alt
    xdotool keyup w
    xdotool keyup alt
    stands alt "W released with Alt held"
    ;;
elsewhere)
    # The player comes back with a right click (which swings nothing); a
    # player still walking would walk on whether or not the window is
    # active again (Wine without a window manager activates its window
    # only as a window manager tells it to).
    walk elsewhere
    xmessage -geometry 300x60+0+0 -title elsewhere "released here" &
    other_pid=$!
    other_id=$(find_window elsewhere)
    focus "$other_id"
    xdotool keyup w
    log "W released while xmessage has the focus"
    xdotool mousemove $((WIN_X + WIN_W / 2)) $((WIN_Y + WIN_H / 2)) click 3
    focus "$WIN_ID"
    stands elsewhere "W released in another window"
    ;;
turn)
    # 4,500 counts to the right in moves of 10, a look every 100: a full
    # turn is 3,142 counts (0.002 radians a count). The view moves away
    # from where it started and comes back; a view that stopped turning
    # (a pointer held at the edge of its clip) would stay away.
    wait_still turn-start
    start=$STILL
    away=0 back=1000 total=0
    for k in $(seq 1 45); do
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            xdotool mousemove_relative -- 10 0
        done
        total=$((total + 100))
        view "turn-$k"
        difference=$(change "$start" "turn-$k")
        if [ $total -le 2500 ]; then
            [ "$difference" -le $away ] || away=$difference
        elif [ "$difference" -lt $back ]; then
            back=$difference
        fi
        game_running || fail "the game ended while the view turned"
    done
    log "turning: up to $away per mille away from $start.png within 2,500 counts, back to $back after"
    [ $away -ge $((5 * MOVED_LEAST)) ] || fail "the view hardly turned ($away per mille at most, turn-*.png)"
    [ $((4 * back)) -le $away ] ||
        fail "the view did not come back after a full turn ($back per mille changed at the closest, $away at the farthest, turn-*.png)"
    ;;
*) fail "unknown case $case_name" ;;
esac

# A close request (as a window manager's close button makes) ends the game.
"$x_probe" close "$WIN_ID" || fail "x_probe could not ask the window to close"
deadline=$((SECONDS + EXIT_SECONDS))
while game_running; do
    [ $SECONDS -lt $deadline ] || fail "the game did not end within $EXIT_SECONDS s of the close request"
    sleep 0.2
done
status=0
wait "$game_pid" || status=$?
[ $status = 0 ] || fail "the close request ended the game with status $status, not 0"
log "passed"
