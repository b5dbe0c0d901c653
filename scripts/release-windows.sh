#!/usr/bin/env bash
# Builds a stripped Release project1.exe for 64-bit Windows and packs it alone into
# out/project1-windows-x64.zip. Needs: g++-mingw-w64-x86-64-posix, binutils-mingw-w64-x86-64, zip.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows-env.sh"

build=$root/build-win-release
out=$root/out
win_build "$build" Release -DKUCHTIKLO_TESTS=OFF

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
x86_64-w64-mingw32-strip -o "$stage/project1.exe" "$build/project1.exe"
mkdir -p "$out"
rm -f "$out/project1-windows-x64.zip"
# -j: the exe alone at the top of the archive; -X: no Unix owners or times beyond the basics.
zip -j -X -q "$out/project1-windows-x64.zip" "$stage/project1.exe"
echo "$out/project1-windows-x64.zip: $(stat -c %s "$out/project1-windows-x64.zip") bytes"
