#!/usr/bin/env bash
# The game end to end, as a player meets it: started in a folder, on its own
# X server (Xvfb), driven with xdotool and looked at with ImageMagick. The
# Windows build runs the real .exe under Wine, in a Wine prefix of its own.
#
# usage: end_to_end.sh CASE GAME DATA WORK [--wine PREFIX DESKTOP_PROBE]
#   CASE   play            the window, the first frames, walking, Escape
#          resize          the Linux window resized from outside: each new
#                          size filled by the frames, and back; Escape
#          close           a close request from the window system
#          missing-texture the game started without tex/
#          focus-elsewhere W released while another window has the focus,
#          focus-alt       or with Alt held: the player stands afterwards
#          focus-turn      mouse look: no jump at the first move, and
#                          more than a full turn
#          audio-disk      (Linux) SDL's disk driver: standing is near
#                          silence, walking and swinging well above it
#          audio-no-device (Linux) no sound device: the game plays on
#          full-screen     F11 and Alt+Enter (on Linux under openbox)
#          scale           (Wine) the client area at 144 and 96 dots per inch
#          pad             (Linux) GAME is virtual_pad_game: stick, button,
#                          Start and Back
#          first-frame     prints the seconds from start to the first frame
#                          (a measurement for people, not a test)
#          Each case is e2e/CASE.sh, which says more.
#   GAME   the game executable (quarrytop or quarrytop.exe)
#   DATA   the folder holding tex/ and mdl/
#   WORK   a folder for this run's screenshots and output (emptied first)
#   --wine PREFIX DESKTOP_PROBE
#          run GAME under Wine in PREFIX, a prefix made beforehand by
#          make_wine_prefix.sh, once DESKTOP_PROBE (wine_desktop_probe.exe)
#          shows that windows can be made (see with_wine.sh)
# The cases that count frames or send a close request (close, first-frame,
# play, resize, focus-*) need QUARRYTOP_X_PROBE, the path of the Linux
# build's x_probe.
#
# Waiting for the game is bounded by generous deadlines so that a broken
# build fails instead of hanging; no test here depends on speed: every wait
# polls until what it waits for is seen. Every failure says why and shows
# the game's standard output and standard error.
#
# What the cases share: e2e/game_constants.sh (what the game draws where,
# checked against the game's headers by a unit test), e2e/process.sh (the
# game process, failing, deadlines) and e2e/screen.sh (windows, shots, and
# judging views). A new case is a new e2e/CASE.sh and a line in
# tests/platform/CMakeLists.txt.
set -euo pipefail

if [ $# -ne 4 ] && ! { [ $# -eq 7 ] && [ "$5" = "--wine" ]; }; then
    sed -n '2,45p' "$0" >&2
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

# Each run gets an X server of its own, so runs never share a keyboard focus
# or a screen; under Wine, the Wine server and desktop are up on it before
# the script goes on.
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

# shellcheck source=e2e/game_constants.sh
source "$here/e2e/game_constants.sh"
# shellcheck source=e2e/process.sh
source "$here/e2e/process.sh"
# shellcheck source=e2e/screen.sh
source "$here/e2e/screen.sh"
[ -f "$here/e2e/$case_name.sh" ] || fail "unknown case $case_name (no $here/e2e/$case_name.sh)"
# shellcheck disable=SC1090
source "$here/e2e/$case_name.sh"
run_case
log "passed: $case_name"
