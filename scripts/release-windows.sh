#!/usr/bin/env bash
# Builds the Windows release: build/quarrytop-windows.zip, a folder
# quarrytop/ holding quarrytop.exe, the modding tools quarrytop-model.exe
# and quarrytop-check.exe, tex/, mdl/, snd/ and the modding guide. Unpacked
# anywhere on 64-bit Windows it runs as it is (the C and C++ runtimes are
# linked in; it needs only the system's own DLLs and an OpenGL 2.0 driver).
# Built without the tests (the windows-release preset), so no GoogleTest.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release --target quarrytop quarrytop-model quarrytop-check

stage=build/release/quarrytop
rm -rf build/release build/quarrytop-windows.zip
mkdir -p "$stage"
# The debugging information stays in the build; the player gets the program.
x86_64-w64-mingw32-strip -o "$stage/quarrytop.exe" build/windows-release/src/platform/win32/quarrytop.exe
for tool in model check; do
    x86_64-w64-mingw32-strip -o "$stage/quarrytop-$tool.exe" "build/windows-release/tools/$tool/quarrytop-$tool.exe"
done
cp -r tex mdl snd "$stage/"
cp docs/modding.md "$stage/modding.md"
(cd build/release && zip -qr ../quarrytop-windows.zip quarrytop)
echo "build/quarrytop-windows.zip:"
unzip -l build/quarrytop-windows.zip
