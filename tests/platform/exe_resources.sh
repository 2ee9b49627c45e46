#!/usr/bin/env bash
# The Windows executable's resources, as Explorer reads them: the game's icon
# at 16 to 256 pixels, the version information carrying the version of
# packaging/changelog, and the manifest that declares each monitor's scale
# known to the program. Read with mingw-w64's objdump.
#
# usage: exe_resources.sh GAME.EXE CHANGELOG
set -euo pipefail
if [ $# -ne 2 ]; then
    sed -n '2,7p' "$0" >&2
    exit 2
fi
exe=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
listing=$(x86_64-w64-mingw32-objdump -p "$exe") || fail "objdump could not read $exe"
resources=$(sed -n '/The .rsrc Resource Directory section/,$p' <<<"$listing")
[ -n "$resources" ] || fail "$exe has no resource section"

# The first level of the resource tree: one entry a type.
# (objdump indents each level by one more space: "010   Entry: ID: 0x000003, ...")
types=$(sed -n 's/^[0-9a-f]\{3\}   Entry: ID: \(0x[0-9a-f]*\),.*/\1/p' <<<"$resources")
for type in "0x000003 icon images" "0x00000e icon group" "0x000010 version information" "0x000018 manifest"; do
    id=${type%% *}
    grep -qx "$id" <<<"$types" || fail "$exe carries no ${type#* } (resource type $id); types: $(tr '\n' ' ' <<<"$types")"
done

# The icon images: one a size, 16 to 256 pixels (seven sizes).
images=$(awk '/^[0-9a-f]+   Entry: ID: 0x000003,/ {found = 1} found && /Name Table/ {print; exit}' <<<"$resources")
[[ "$images" == *"IDs: 7"* ]] || fail "the icon has not its seven sizes: $images"

# The version, in the version information's UTF-16 text.
version=$(sed -n '1s/^quarrytop (\([0-9.]*\)).*/\1/p' "$2")
[ -n "$version" ] || fail "no version on the first line of $2"
strings -a -el "$exe" | grep -x "$version" >/dev/null || fail "the version information does not carry $version"

# The manifest, in plain text within the executable.
grep -a -q "PerMonitorV2" "$exe" || fail "the manifest does not declare per-monitor scale awareness"
echo "$exe: icon (7 sizes), version $version, manifest with per-monitor scale awareness"
