#!/usr/bin/env bash
# A release as a player gets it: the zip unpacked into an empty folder
# elsewhere and played from there the way its build runs. What the zip holds
# says which build it is:
#   quarrytop/quarrytop.exe  the Windows release: started under Wine in a
#                            fresh prefix; it draws and closes on a close
#                            request (the end-to-end close case)
#   quarrytop-web/           the browser release: served and played in
#                            headless Chromium (tests/web/browser_test.js)
#
# usage: release_play.sh ZIP WORK
#   ZIP   build/quarrytop-windows.zip or build/quarrytop-web.zip, as
#         scripts/release-windows.sh and scripts/release-web.sh make them
#   WORK  a folder for this check (emptied first)
# The Windows release needs QUARRYTOP_X_PROBE (the Linux build's x_probe)
# and QUARRYTOP_DESKTOP_PROBE (the Windows build's wine_desktop_probe.exe);
# the browser release needs QUARRYTOP_WITHOUT_TEX_DIR (the browser build's
# data pack without tex/). Ends with status 77 (CTest's skip) when ZIP is
# not there (no release has been made), unless QUARRYTOP_RELEASE_MADE is set:
# then a missing zip fails.
set -euo pipefail

if [ $# -ne 2 ]; then
    sed -n '2,20p' "$0" >&2
    exit 2
fi
zip=$1
work=$2
here=$(dirname "$(realpath "$0")")
repository=$(realpath "$here/../..")
if [ ! -f "$zip" ]; then
    echo "release_play.sh: no $zip; the release script of its build makes it" >&2
    [ -n "${QUARRYTOP_RELEASE_MADE:-}" ] && exit 1
    exit 77
fi
zip=$(realpath "$zip")
fail() {
    echo "release_play.sh: FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
(cd "$work" && unzip -q "$zip") || fail "could not unpack $zip"

if [ -f "$work/quarrytop/quarrytop.exe" ]; then
    [ -n "${QUARRYTOP_DESKTOP_PROBE:-}" ] || fail "QUARRYTOP_DESKTOP_PROBE is not set"
    "$repository/tests/platform/make_wine_prefix.sh" "$work/wineprefix"
    "$repository/tests/platform/end_to_end.sh" close "$work/quarrytop/quarrytop.exe" "$work/quarrytop" \
        "$work/run" --wine "$work/wineprefix" "$QUARRYTOP_DESKTOP_PROBE"
elif [ -d "$work/quarrytop-web" ]; then
    [ -n "${QUARRYTOP_WITHOUT_TEX_DIR:-}" ] || fail "QUARRYTOP_WITHOUT_TEX_DIR is not set"
    QUARRYTOP_GAME_DIR="$work/quarrytop-web" QUARRYTOP_PICTURE_DIR="$work/pictures" \
        node --test "$repository/tests/web/browser_test.js"
else
    fail "$zip holds neither quarrytop/quarrytop.exe nor quarrytop-web/: $(unzip -l "$zip")"
fi
echo "release_play.sh: played $zip"
