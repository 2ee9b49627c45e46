#!/usr/bin/env bash
# Plays the game on Linux: installs what building and running it needs (and
# nothing of the test toolchain), builds the game alone and starts it from
# a data folder that holds tex/, mdl/ and snd/: the one named (a mod,
# "scripts/play.sh ~/my-mod"), else this repository. Escape ends it.
set -euo pipefail
if [ $# -gt 1 ]; then
    echo "usage: scripts/play.sh [DATA_FOLDER]" >&2
    exit 2
fi
repository=$(cd "$(dirname "$0")/.." && pwd)
data=${1:-$repository}
if [ ! -d "$data/tex" ] || [ ! -d "$data/mdl" ]; then
    echo "scripts/play.sh: $data is not a game data folder: it needs the folders tex/ and mdl/" >&2
    exit 2
fi
data=$(cd "$data" && pwd)

cd "$repository"
scripts/install-deps.sh play
cmake --preset play >/dev/null
cmake --build --preset play --target quarrytop
cd "$data"
exec "$repository/build/play/src/platform/sdl/quarrytop"
