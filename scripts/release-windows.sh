#!/usr/bin/env bash
# Builds a stripped Release project1.exe for 64-bit Windows and packs it three times: alone into
# out/project1-windows-x64.zip, as the installer for one user out/kuchtiklo-<version>-x64.msi, and as
# the installer for every user of a machine out/kuchtiklo-<version>-x64-per-machine.msi.
# Needs: g++-mingw-w64-x86-64-posix, binutils-mingw-w64-x86-64, zip, wixl, msitools, faketime.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/release-env.sh"

build=$root/build-win-release
out=$root/out
win_build "$build" Release -DKUCHTIKLO_TESTS=OFF
version=$(project_version "$build")

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
x86_64-w64-mingw32-strip -o "$stage/project1.exe" "$build/project1.exe"
mkdir -p "$out"
pack_zip "$out/project1-windows-x64.zip" "$stage"
build_msi "$stage/project1.exe" "$version" "$out/kuchtiklo-$version-x64.msi"
build_msi "$stage/project1.exe" "$version" "$out/kuchtiklo-$version-x64-per-machine.msi" perMachine
for artefact in "$out/project1-windows-x64.zip" "$out/kuchtiklo-$version-x64.msi" "$out/kuchtiklo-$version-x64-per-machine.msi"; do
    echo "$artefact: $(stat -c %s "$artefact") bytes"
done
