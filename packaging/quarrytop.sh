#!/bin/sh
# Starts Quarrytop from a data folder, where it reads tex/, mdl/ and snd/: the
# folder named on the command line (a mod: "quarrytop ~/my-mod"), else the
# package's own. The package's folders are found beside this script's own
# place (usr/games), so the game runs installed and from a package merely
# unpacked somewhere. The game itself takes no command line.
set -e
usr=$(dirname "$(readlink -f "$0")")/..
case $# in
0) data="$usr/share/games/quarrytop" ;;
1) data=$1 ;;
*)
    echo "usage: quarrytop [DATA_FOLDER]" >&2
    exit 2
    ;;
esac
if [ ! -d "$data/tex" ] || [ ! -d "$data/mdl" ]; then
    echo "quarrytop: $data is not a game data folder: it needs the folders tex/ and mdl/" >&2
    exit 2
fi
cd "$data"
exec "$usr/lib/games/quarrytop/quarrytop"
