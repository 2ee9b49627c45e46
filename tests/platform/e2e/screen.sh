# The end-to-end tests' eyes and hands on the X server: finding the game's
# window, shots of it, what a view shows (the sky's outline, darkness, the
# counters' ink), waiting for new frames, still views, the keyboard focus,
# a window manager, the frame over a given area, and held keys judged by
# the sky's outline. Sourced by end_to_end.sh after process.sh.

# The X server's screen, as with_xvfb.sh makes it.
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024


# find_window TITLE SECONDS: prints the id of the X window with that title.
# (A window that goes away while the tree is read makes xwininfo fail; the
# next look tries again.)
find_window() {
    local deadline=$((SECONDS + $2)) tree id
    while :; do
        if tree=$(xwininfo -root -tree 2>"$work/xwininfo.err"); then
            id=$(awk -v title="\"$1\":" '$2 == title {print $1; exit}' <<<"$tree")
            [ -n "$id" ] && { echo "$id"; return; }
        fi
        game_running || fail "the game ended before a window \"$1\" appeared"
        if [ $SECONDS -ge $deadline ]; then
            show_windows_and_game_stack "$tree" >&2
            fail "no window \"$1\" within $2 s (xwininfo: $(cat "$work/xwininfo.err"))"
        fi
        sleep 0.2
    done
}

# show_windows_and_game_stack TREE: when a window never comes, the titles the
# X server does have and where the game's threads are, so that a failure on
# a busy machine can be told from a hang.
show_windows_and_game_stack() {
    echo "--- the X server's top-level windows:"
    awk '/^     0x/ {print}' <<<"$1" | head -n 20
    echo "--- the game's process: $(grep -E '^(State|Threads)' "/proc/$game_pid/status" 2>/dev/null | tr '\n' ' ')"
    if command -v gdb >/dev/null && [ -z "${wine_prefix:-}" ]; then
        echo "--- the game's threads:"
        timeout 60 gdb -batch -ex "thread apply all bt 12" -p "$game_pid" 2>/dev/null | grep -E '^(Thread|#)' | head -n 80
    fi
}

# window_geometry ID: sets WIN_X WIN_Y WIN_W WIN_H (absolute, in pixels).
window_geometry() {
    local info
    info=$(xwininfo -id "$1") || fail "xwininfo could not read the window $1"
    WIN_X="" WIN_Y="" WIN_W="" WIN_H=""
    eval "$(awk '
        /Absolute upper-left X:/ {print "WIN_X=" $4}
        /Absolute upper-left Y:/ {print "WIN_Y=" $4}
        /Width:/ {print "WIN_W=" $2}
        /Height:/ {print "WIN_H=" $2}' <<<"$info")"
    [ -n "$WIN_X" ] && [ -n "$WIN_Y" ] && [ -n "$WIN_W" ] && [ -n "$WIN_H" ] ||
        fail "no geometry for the window $1 in: $info"
}

# Starts the game in the data folder and waits for its window: WIN_ID, and
# its geometry in WIN_X, WIN_Y, WIN_W and WIN_H.
open_game_window() {
    need_x_probe
    start_game "$data"
    WIN_ID=$(find_window Quarrytop $START_SECONDS)
    window_geometry "$WIN_ID"
}

# shot NAME: the whole screen into WORK/NAME.png and the window's client area
# into WORK/NAME-client.png.
shot() {
    import -window root "$work/$1.png"
    convert "$work/$1.png" -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$work/$1-client.png"
}

# pixel FILE X Y: "r g b" in bytes.
pixel() {
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:
}

is_sky() {  # is_sky "r g b"
    local r g b sr sg sb
    read -r r g b <<<"$1"
    read -r sr sg sb <<<"$SKY"
    [ $((r - sr)) -le 2 ] && [ $((sr - r)) -le 2 ] && [ $((g - sg)) -le 2 ] && [ $((sg - g)) -le 2 ] &&
        [ $((b - sb)) -le 2 ] && [ $((sb - b)) -le 2 ]
}

# ink FILE GEOMETRY: per mille of the area's pixels that are near white (the
# counter text is white on a grey shadow).
ink() {
    convert "$1" -crop "$2" +repage -fuzz 8% -fill black +opaque white -colorspace gray \
        -format "%[fx:round(1000*mean)]" info:
}

# counter_boxes W H: TICKS_BOX and FRAMES_BOX, the geometry of each counter
# line with a pixel to spare on each side (5 on the left) in a client area
# of W x H.
counter_boxes() {
    local left=$(($1 / 2 + COUNTERS_LEFT - 5)) width=200 height=$((LINE_PIXELS + 2))
    TICKS_BOX="${width}x${height}+${left}+$(($2 / 2 + TICKS_TOP - 1))"
    FRAMES_BOX="${width}x${height}+${left}+$(($2 / 2 + FRAMES_TOP - 1))"
}

# The scene below the counter lines, where the view shows, in the window as
# it opens.
SCENE_TOP=$((START_HEIGHT / 2 + FRAMES_TOP + LINE_PIXELS + 10))
scene() {  # scene NAME: WORK/NAME-scene.png from a fresh shot
    # A name taken again (the views looked at before each walk) must not
    # be judged by the sky outline of its earlier shot.
    rm -f "$work/$1-sky.png"
    shot "$1"
    convert "$work/$1-client.png" -crop "${WIN_W}x$((WIN_H - SCENE_TOP))+0+${SCENE_TOP}" +repage "$work/$1-scene.png"
}

# differ FUZZ A B: per mille of the pixels that differ by more than FUZZ
# between the pictures WORK/A.png and WORK/B.png (of the scene's size).
differ() {
    local differing status=0
    # compare ends with 1 when the pictures differ, 2 when it could not compare.
    differing=$(compare -metric AE -fuzz "$1" "$work/$2.png" "$work/$3.png" null: 2>&1) || status=$?
    [ $status -le 1 ] || fail "compare could not compare $2 with $3: $differing"
    differing=${differing%%.*}
    [[ "$differing" =~ ^[0-9]+$ ]] || fail "compare printed \"$differing\" for $2 and $3"
    echo $((1000 * differing / (WIN_W * (WIN_H - SCENE_TOP))))
}

# The sun turns (a day is about 105 s of game time, which runs with the
# clock), so the shading of the ground changes between two frames the more
# the slower the game draws, and at night the ground shows black. Where the
# view shows the sky, a view is judged by its outline against the sky,
# which the sun does not change; elsewhere by its colours, and only while
# the ground is lit.

# sky NAME: per mille of the scene that shows the sky colour; WORK/NAME-sky.png
# is the scene in white where it does, black elsewhere.
sky_outline() {  # sky_outline NAME: makes WORK/NAME-sky.png once
    if [ ! -e "$work/$1-sky.png" ]; then
        convert "$work/$1-scene.png" -fuzz 3% -fill black +opaque "rgb(${SKY// /,})" \
            -fill white -opaque "rgb(${SKY// /,})" "$work/$1-sky.png"
    fi
}
sky() {
    sky_outline "$1"
    convert "$work/$1-sky.png" -colorspace gray -format "%[fx:round(1000*mean)]" info:
}
SKY_ENOUGH=50

# dark NAME: per mille of the scene's pixels that are near black.
dark() {
    convert "$work/$1-scene.png" -fuzz 6% -fill white -opaque black -fill black +opaque white \
        -colorspace gray -format "%[fx:round(1000*mean)]" info:
}
DARK_LIMIT=200

# judgeable A [B]: whether the views can be compared: both show the sky, or
# both have their ground lit.
judgeable() {
    local name all_sky=1 all_lit=1
    for name in "$@"; do
        [ "$(sky "$name")" -ge $SKY_ENOUGH ] || all_sky=0
        [ "$(dark "$name")" -le $DARK_LIMIT ] || all_lit=0
    done
    [ $all_sky = 1 ] || [ $all_lit = 1 ]
}

# view_change A B: "sky N" (per mille of the scene whose sky outline
# changed) when both show the sky, else "colours N" (per mille of the
# scene's pixels whose colour changed clearly; small shifts in shading do
# not count, while a view that moves changes most of the picture).
view_change() {
    if [ "$(sky "$1")" -ge $SKY_ENOUGH ] && [ "$(sky "$2")" -ge $SKY_ENOUGH ]; then
        echo "sky $(differ 0 "$1-sky" "$2-sky")"
    else
        echo "colours $(differ 10% "$1-scene" "$2-scene")"
    fi
}
is_still() {  # is_still METRIC VALUE
    if [ "$1" = sky ]; then [ "$2" -le 2 ]; else [ "$2" -le 5 ]; fi
}
has_moved() {  # has_moved METRIC VALUE
    if [ "$1" = sky ]; then [ "$2" -ge 10 ]; else [ "$2" -ge 100 ]; fi
}
# What a walk in progress must reach before W is let go: three times what
# counts as moved, so that the view it settles to, a little short of the
# farthest frame or not, stays clear of the line.
has_walked() {  # has_walked METRIC VALUE
    if [ "$1" = sky ]; then [ "$2" -ge 30 ]; else [ "$2" -ge 300 ]; fi
}

# frames N: waits until the game has drawn into its window N more times.
# new_frame: twice, so that the next shot shows a frame drawn wholly after
# this call began (the game may take seconds a frame on a busy machine).
FRAME_SECONDS=300
frames() {
    "$x_probe" frames "$WIN_ID" "$1" $FRAME_SECONDS >"$work/x_probe.err" 2>&1 ||
        fail "fewer than $1 new frames within $FRAME_SECONDS s: $(cat "$work/x_probe.err")"
}
new_frame() { frames 2; }

# wait_for_still_view PREFIX SECONDS: shots PREFIX-1, PREFIX-2, ..., each of
# a new frame, until two in a row show the same view; sets STILL to the
# last one's name.
STILL=""
wait_for_still_view() {
    local deadline=$((SECONDS + $2)) n=1 metric difference
    new_frame
    scene "$1-$n"
    while :; do
        new_frame
        n=$((n + 1))
        scene "$1-$n"
        read -r metric difference <<<"$(view_change "$1-$((n - 1))" "$1-$n")"
        if is_still "$metric" "$difference"; then
            STILL="$1-$n"
            log "the view is still at $STILL ($metric: $difference per mille changed)"
            return
        fi
        game_running || fail "the game ended while the view was still moving"
        [ $SECONDS -lt $deadline ] ||
            fail "the view kept changing for $2 s ($metric: $difference per mille in the last shots, $1-$n.png)"
    done
}

# wait_for_judgeable_view SECONDS: new frames until the view shows the sky or
# the ground is lit.
wait_for_judgeable_view() {
    local deadline=$((SECONDS + $1)) n=0
    while :; do
        new_frame
        n=$((n + 1))
        scene "looking-$n"
        judgeable "looking-$n" && return
        game_running || fail "the game ended while waiting for daylight"
        [ $SECONDS -lt $deadline ] ||
            fail "no sky in view and the ground dark for $1 s ($(dark "looking-$n") per mille near black in looking-$n.png)"
    done
}

# look_at_horizon SECONDS: turns the view up or down by mouse motion until
# the sky fills a tenth to nine tenths of the scene, so that views are judged
# by their outline against the sky, which the turning sun does not change.
# (Under Wine the window's activation can turn the view to the ground.)
look_at_horizon() {
    local deadline=$((SECONDS + $1)) n=0 share
    while :; do
        new_frame
        n=$((n + 1))
        scene "horizon-$n"
        share=$(sky "horizon-$n")
        if [ "$share" -ge 100 ] && [ "$share" -le 900 ]; then
            log "the sky fills $share per mille of horizon-$n.png"
            return
        fi
        game_running || fail "the game ended while turning the view to the horizon"
        [ $SECONDS -lt $deadline ] ||
            fail "the view did not turn to the horizon within $1 s (sky $share per mille in horizon-$n.png)"
        # Up moves the pointer up, and the view with it.
        if [ "$share" -lt 100 ]; then
            xdotool mousemove_relative -- 0 -40
        else
            xdotool mousemove_relative -- 0 40
        fi
    done
}

# wait_for_first_frame SECONDS: polls the client area's top centre until the
# sky colour shows there.
wait_for_first_frame() {
    local deadline=$((SECONDS + $1)) colour
    while :; do
        import -window root -crop "1x1+$((WIN_X + WIN_W / 2))+$((WIN_Y + 5))" +repage "$work/probe.png"
        colour=$(pixel "$work/probe.png" 0 0)
        is_sky "$colour" && return
        game_running || fail "the game ended before drawing a frame"
        [ $SECONDS -lt $deadline ] || fail "no frame with the sky colour within $1 s (the top centre is $colour)"
        sleep 0.1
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

# focus ID: gives the window the keyboard focus (with no window manager,
# directly; under one, by asking it to activate the window) and waits until
# the X server says it has it; the request is made again while it has not,
# as the window may not have been ready.
FOCUS_SECONDS=60
focus() {
    local deadline=$((SECONDS + FOCUS_SECONDS))
    until has_focus "$1"; do
        game_running || fail "the game ended while waiting for the keyboard focus"
        [ $SECONDS -lt $deadline ] ||
            fail "the window $1 did not get the keyboard focus within $FOCUS_SECONDS s (xdotool: $(cat "$work/xdotool.err"))"
        if [ -n "$window_manager_pid" ]; then
            xdotool windowactivate "$1" 2>"$work/xdotool.err" ||
                xdotool windowfocus "$1" 2>"$work/xdotool.err" || true  # retried until the deadline
        else
            xdotool windowraise "$1" windowfocus "$1" 2>"$work/xdotool.err" || true  # retried until the deadline
        fi
        sleep 0.2
    done
}

# start_window_manager: openbox on this display, as on a desktop, once it
# says it manages the screen.
window_manager_pid=""
start_window_manager() {
    openbox --sm-disable >"$work/openbox.txt" 2>&1 &
    window_manager_pid=$!
    stop_at_end "$window_manager_pid"
    local deadline=$((SECONDS + 60))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        [ $SECONDS -lt $deadline ] || fail "openbox did not start within 60 s: $(cat "$work/openbox.txt")"
        sleep 0.2
    done
}

# close_by_request ID: what the close button of a window manager sends; the
# game must end with status 0.
close_by_request() {
    need_x_probe
    "$x_probe" close "$1" || fail "x_probe could not ask the window $1 to close"
    wait_for_exit $EXIT_SECONDS
    [ "$exit_status" = 0 ] || fail "the close request ended the game with status $exit_status, not 0"
}


# --- The frame over a given area (the full-screen and scale cases) ---------

# geometry_now ID: "X Y W H" of the window, absolute.
geometry_now() {
    window_geometry "$1"
    echo "$WIN_X $WIN_Y $WIN_W $WIN_H"
}

# wait_for_geometry ID "X Y W H" WHAT: polls until the window has it.
wait_for_geometry() {
    local deadline=$((SECONDS + CHANGE_SECONDS)) now
    while :; do
        now=$(geometry_now "$1")
        [ "$now" = "$2" ] && return
        game_running || fail "the game ended while waiting for $3"
        [ $SECONDS -lt $deadline ] || fail "$3: the window is at \"$now\" (x y width height), not \"$2\", after $CHANGE_SECONDS s"
        sleep 0.2
    done
}

# filled NAME X Y W H: shots of the screen until the frame fills the area
# X Y W H: all four corners drawn (not the black of an undrawn screen: the
# sky, or ground by day, which a pass over a whole day finds), and the two
# counter lines in their place (game_constants.sh; white text: 2 % of their
# boxes or more, as the play case asks).
DAY_SECONDS=240  # over two of the game's days
is_drawn() {
    local r g b
    read -r r g b <<<"$1"
    [ "$r" -gt 24 ] || [ "$g" -gt 24 ] || [ "$b" -gt 24 ]
}
filled() {
    local name=$1 x=$2 y=$3 w=$4 h=$5 n=0 corners corner ticks frames deadline=$((SECONDS + DAY_SECONDS))
    while :; do
        n=$((n + 1))
        import -window root "$work/$name-$n.png"
        corners=""
        for corner in "$x $y" "$((x + w - 1)) $y" "$x $((y + h - 1))" "$((x + w - 1)) $((y + h - 1))"; do
            corners="$corners ($(pixel "$work/$name-$n.png" $corner))"
        done
        # The counter boxes of a client area of W x H, moved to X Y.
        counter_boxes "$w" "$h"
        ticks=$(ink "$work/$name-$n.png" "$(box_at "$TICKS_BOX" "$x" "$y")")
        frames=$(ink "$work/$name-$n.png" "$(box_at "$FRAMES_BOX" "$x" "$y")")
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
box_at() {  # box_at WxH+L+T X Y: the box moved by X across and Y down
    local size=${1%%+*} offset=${1#*+}
    echo "$size+$((${offset%+*} + $2))+$((${offset#*+} + $3))"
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
    window=$(geometry_now "$1")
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

# --- Held keys and the player standing (the focus cases) -------------------
# These judge a view only by its sky outline, which moves as the player
# walks or turns and not with the sun.

# view NAME: WORK/NAME-scene.png and WORK/NAME-sky.png from a shot of a new
# frame.
view() {
    new_frame
    scene "$1"
    sky_outline "$1"
}

# outline_change A B: per mille of the scene whose sky outline differs.
outline_change() { differ 0 "$1-sky" "$2-sky"; }
STILL_MOST=2    # a player standing: the outline stays, but for edge pixels
MOVED_LEAST=10  # a player walking

# wait_still NAME: views NAME-1, NAME-2, ... until two in a row are the
# same; STILL is the last one's name.
wait_still() {
    local deadline=$((SECONDS + SETTLE_SECONDS)) n=1 difference
    view "$1-$n"
    while :; do
        n=$((n + 1))
        view "$1-$n"
        difference=$(outline_change "$1-$((n - 1))" "$1-$n")
        if [ "$difference" -le $STILL_MOST ]; then
            STILL="$1-$n"
            return
        fi
        game_running || fail "the game ended while the view was still moving"
        [ $SECONDS -lt $deadline ] || fail "the view kept changing for $SETTLE_SECONDS s ($1-$n-scene.png)"
    done
}

# walk NAME: from a still view, holds W down until the view has moved, and
# leaves it held; WALK_FRAMES is how many frames that took.
WALK_FRAMES=0
walk() {
    local deadline=$((SECONDS + WALK_SECONDS)) n=0 moved before
    wait_still "$1-before"
    before=$STILL
    focus "$WIN_ID"
    xdotool keydown w
    while :; do
        n=$((n + 1))
        view "$1-walking-$n"
        moved=$(outline_change "$before" "$1-walking-$n")
        [ "$moved" -ge $MOVED_LEAST ] && break
        game_running || fail "the game ended while W was held"
        [ $SECONDS -lt $deadline ] || fail "W held did not move the view ($moved per mille in $1-walking-$n-scene.png)"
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
        difference=$(outline_change "$1-$((n - 1))" "$1-$n")
        [ "$difference" -le $STILL_MOST ] && break
        [ $SECONDS -lt $deadline ] ||
            fail "$2: the player kept walking (the view kept changing for $SETTLE_SECONDS s, $1-$n-scene.png)"
    done
    frames $span
    view "$1-later"
    difference=$(outline_change "$1-$n" "$1-later")
    [ "$difference" -le $STILL_MOST ] ||
        fail "$2: the player kept walking ($difference per mille of the view changed over $span frames, from $1-$n-scene.png to $1-later-scene.png)"
    log "$2: the player stands ($difference per mille changed over $span frames after $1-$n-scene.png)"
}

# start_focus_case: the game started and its window given the focus at
# once, before anything moves the mouse.
start_focus_case() {
    open_game_window
    log "window $WIN_ID: ${WIN_W}x${WIN_H} at $WIN_X,$WIN_Y"
    focus "$WIN_ID"
}
