#!/usr/bin/env bash
# The game's icon, made from its own atlas: the grass tile with the strike
# marker over it (the atlas is 16 x 16 tiles of 32 pixels; the bottom row
# holds the terrain tiles and the marker), each atlas pixel drawn as a square
# block. The Debian package, the Linux window, the Windows executable and the
# browser tab all take it from here.
#
# usage: scripts/game-icon.sh ATLAS OUT SIZE...
#   ATLAS  tex/icon.png
#   OUT    the file to write; its ending chooses the format: .png, .ico (one
#          image for each SIZE) or .rgba (raw 8-bit RGBA rows, top row first)
#   SIZE   the width and height in pixels; several only for .ico
set -euo pipefail
if [ $# -lt 3 ]; then
    sed -n '8,13p' "$0" >&2
    exit 2
fi
atlas=$1
out=$2
shift 2
sizes=("$@")
case "$out" in
*.ico) ;;
*)
    if [ ${#sizes[@]} -ne 1 ]; then
        echo "game-icon.sh: one size for $out" >&2
        exit 2
    fi
    ;;
esac
scaled=()
for size in "${sizes[@]}"; do
    scaled+=(\( -clone 0 -filter point -resize "${size}x${size}" \))
done
format=""
[[ "$out" == *.rgba ]] && format="RGBA:"
convert "$atlas" \( -clone 0 -crop 32x32+96+480 +repage \) \( -clone 0 -crop 32x32+128+480 +repage \) \
    -delete 0 -composite "${scaled[@]}" -delete 0 -strip "$format$out"
