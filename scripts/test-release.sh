#!/usr/bin/env bash
# Builds every release artefact twice, from two copies of this tree in two different folders, one
# after the other, and checks that both builds gave the same bytes: the Linux program, the .deb,
# project1.exe, the Windows archive and installer, the page's archive and SHA256SUMS.
# Ends with "N passed, M failed".
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/release-env.sh"
cd "$root" || exit 1

bash scripts/install-deps.sh test || exit 1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Two folders of different names and depths, each with the tree's files as they are now.
trees=("$scratch/first/kuchtiklo" "$scratch/second/elsewhere/checkout")
for tree in "${trees[@]}"; do
    mkdir -p "$tree"
    git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$tree"
done

for tree in "${trees[@]}"; do
    echo "== building every artefact in $tree"
    if ! bash "$tree/scripts/release.sh" >"$tree.log" 2>&1; then
        tail -n 30 "$tree.log"
        echo "0 passed, 1 failed"
        exit 1
    fi
done

source tests/checks.sh
first=${trees[0]}
second=${trees[1]}
artefacts=(build-release/project1 build-win-release/project1.exe)
for file in "$first"/out/*; do artefacts+=("out/${file##*/}"); done
for artefact in "${artefacts[@]}"; do
    check "$artefact is the same in both builds" cmp "$first/$artefact" "$second/$artefact"
done
finish
