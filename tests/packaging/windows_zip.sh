#!/usr/bin/env bash
# The Windows zip as a modder gets it: its listing holds the game, the two
# modding tools and the guide; unpacked, the tools run under Wine from the
# unpacked folder: the checker finds the zip's data playable, and the
# guide's worked example (export, edit, import, info, check; the frame tool
# is Linux only) gives the very pickaxe the Linux tools give.
#
# usage: windows_zip.sh ZIP WORK LINUX_TOOLS_PATH
#   ZIP               the zip (scripts/release-windows.sh writes it)
#   WORK              a folder for this check (emptied first)
#   LINUX_TOOLS_PATH  the Linux build's tool folders, joined with ":"
# Runs the programs with /usr/lib/wine/wine64 in the Wine prefix WINEPREFIX
# names (with_wine.sh sets it up).
set -euo pipefail

if [ $# -ne 3 ]; then
    sed -n '2,13p' "$0" >&2
    exit 2
fi
zip=$(realpath "$1")
work=$2
linux_tools=$3
repository=$(realpath "$(dirname "$0")/../..")
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
log() { echo "[$(date +%T)] $*"; }
fail() {
    log "FAIL: $*"
    exit 1
}

log "listing $zip"
unzip -l "$zip" >"$work/listing.txt"
for file in quarrytop.exe quarrytop-model.exe quarrytop-check.exe modding.md tex/icon.png mdl/pickaxe.bmf snd/strike.wav; do
    grep -q " quarrytop/$file\$" "$work/listing.txt" || fail "the zip has no quarrytop/$file (see $work/listing.txt)"
done
(cd "$work" && unzip -q "$zip")
game=$work/quarrytop

# The guide's commands with the tools of the unpacked zip, run in a copy of
# its folder, and again with the Linux tools: the same files come out.
guide_commands() {
    local folder=$1 model=$2 check=$3
    cd "$folder"
    awk -v marker="<!-- worked example: bigger-head.awk -->" '
        $0 == marker { found = 1; next }
        found && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' "$repository/docs/modding.md" >bigger-head.awk
    $model export mdl/pickaxe.bmf pickaxe.obj
    awk -f bigger-head.awk pickaxe.obj pickaxe.obj >pickaxe-edited.obj
    $model import pickaxe-edited.obj mdl/pickaxe.bmf
    $model info mdl/pickaxe.bmf
    $check
}
log "the worked example with the zip's tools under Wine"
mkdir -p "$work/windows" "$work/linux"
cp -r "$game/tex" "$game/mdl" "$game/snd" "$work/windows/"
cp -r "$game/tex" "$game/mdl" "$game/snd" "$work/linux/"
wine=/usr/lib/wine/wine64
(guide_commands "$work/windows" "$wine $game/quarrytop-model.exe" "$wine $game/quarrytop-check.exe") \
    >"$work/windows.txt" 2>&1 || fail "the worked example under Wine: $(cat "$work/windows.txt")"
tr -d '\r' <"$work/windows.txt" | grep -qx '.: playable' ||
    fail "the zip's checker did not find the modded folder playable: $(cat "$work/windows.txt")"
(PATH="$linux_tools:$PATH" guide_commands "$work/linux" quarrytop-model quarrytop-check) \
    >"$work/linux.txt" 2>&1 || fail "the worked example with the Linux tools: $(cat "$work/linux.txt")"
cmp -s "$game/mdl/pickaxe.bmf" "$work/windows/mdl/pickaxe.bmf" && fail "the pickaxe did not change"
cmp "$work/windows/mdl/pickaxe.bmf" "$work/linux/mdl/pickaxe.bmf" ||
    fail "the zip's tools made another pickaxe than the Linux tools"
cat "$work/windows.txt"
log "passed: the zip $zip"
