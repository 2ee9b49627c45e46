# The end-to-end tests' game process: starting it in a folder (under Wine
# when end_to_end.sh was given a prefix), waiting for it to end, and failing
# with the reason and the game's output. Sourced by end_to_end.sh, which
# sets game, data, work, wine_prefix and here.

log() { echo "[$(date +%T)] $*"; }

# The game's own output, for whoever reads a failure.
show_game_output() {
    local file name
    [ -n "${game_pid:-}" ] || return 0
    for file in stdout stderr; do
        name="standard output"
        [ $file = stdout ] || name="standard error"
        if [ -s "$work/$file.txt" ]; then
            echo "--- the game's $name ($work/$file.txt):"
            tail -n 100 "$work/$file.txt" | tr -d '\r'
        else
            echo "--- the game's $name ($work/$file.txt): empty"
        fi
    done
}
# fail REASON: says why, shows the game's output, ends the test. Also called
# in a command substitution's subshell, so it writes to standard error and
# leaves a mark that the output has been shown.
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
# Any other command that fails ends the test too, saying which one.
trap 'fail "line $LINENO: \"$BASH_COMMAND\" ended with status $?"' ERR
set -o errtrace

# A game still running when the test ends is stopped, and so are the other
# programs a case started beside it (stop_at_end PID), so that the X server
# (and under Wine the Wine server) can end.
other_pids=()
stop_at_end() { other_pids+=("$1"); }
stop_game() {
    local pid
    for pid in "${game_pid:-}" "${other_pids[@]}"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true  # it may have ended meanwhile
        fi
    done
}
trap stop_game EXIT

x_probe=${QUARRYTOP_X_PROBE:-}
need_x_probe() {
    [ -n "$x_probe" ] && [ -x "$x_probe" ] ||
        fail "this case needs x_probe: set QUARRYTOP_X_PROBE to the Linux build's tests/platform/x_probe (now \"$x_probe\")"
}


# Under Wine, with_wine.sh has set up the prefix's environment, and its
# server and desktop are up on this display.
# The game's standard input is STDIN (a pipe that drives a test build), or
# nothing.
game_pid=""
start_game() {  # start_game FOLDER [STDIN]
    log "starting $game in $1"
    cd "$1"
    if [ -n "$wine_prefix" ]; then
        [ "${WINEPREFIX:-}" = "$wine_prefix" ] || fail "not run by with_wine.sh for $wine_prefix"
        /usr/lib/wine/wine64 "$game" <"${2:-/dev/null}" >"$work/stdout.txt" 2>"$work/stderr.txt" &
    else
        "$game" <"${2:-/dev/null}" >"$work/stdout.txt" 2>"$work/stderr.txt" &
    fi
    game_pid=$!
    cd - >/dev/null
}

game_running() { kill -0 "$game_pid" 2>/dev/null; }

# wait_for_exit SECONDS: the game's exit status, or a failure if it does not
# end in time.
exit_status=""
wait_for_exit() {
    local deadline=$((SECONDS + $1))
    while game_running; do
        [ $SECONDS -lt $deadline ] || fail "the game did not end within $1 s"
        sleep 0.2
    done
    exit_status=0
    wait "$game_pid" || exit_status=$?
    log "the game ended with status $exit_status"
}

# How long the waits may last. Wine needs longer to start than a native
# process, and a sanitizer build on a busy machine longer still; these only
# keep a broken build from hanging.
START_SECONDS=300
CHANGE_SECONDS=120
SETTLE_SECONDS=180
NIGHT_SECONDS=300
WALK_SECONDS=480
EXIT_SECONDS=60
