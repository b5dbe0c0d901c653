#!/usr/bin/env bash
# Builds every release artefact twice, from two copies of this tree in two different folders, one
# after the other, and checks that both builds gave the same bytes: the source tarball, the Linux
# program, the .deb, project1.exe, the Windows archive and installer, the page's archive and
# SHA256SUMS. Then builds the source tarball as a distribution would, with no git, runs its tests
# and installs it into a staging folder.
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
    # Each copy knows its files as git does here, for the source tarball.
    git -C "$tree" init -q && git -C "$tree" add -A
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

# The source tarball in an empty folder, built with CMake's defaults and Debian's packages alone: a
# git that fails stands in for git, so any use of it fails the build.
source_tarball=$(ls "$first"/out/kuchtiklo-*.tar.gz)
unpacked=$scratch/distribution
mkdir -p "$unpacked/no-git"
printf '#!/bin/sh\necho "the source release ran git $*" >&2\nexit 1\n' >"$unpacked/no-git/git"
chmod +x "$unpacked/no-git/git"
source_dir=$(basename "$source_tarball" .tar.gz)
as_distribution() { (cd "$unpacked" && PATH="$unpacked/no-git:$PATH" "$@"); }
check "the source tarball unpacks into $source_dir/" as_distribution tar -xzf "$source_tarball"
check "it builds with CMake's defaults and no git" \
    as_distribution bash -c "cmake -S $source_dir -B build >/dev/null && cmake --build build --parallel >/dev/null"
check "its tests pass" as_distribution ctest --test-dir build --output-on-failure
staged_as_debian_does() {
    as_distribution env DESTDIR="$unpacked/stage" cmake --install build --prefix /usr >/dev/null &&
        for file in bin/project1 share/applications/sk.kuchtiklo.Kuchtiklo.desktop share/man/man1/project1.1.gz \
            share/doc/kuchtiklo/copyright; do
            [ -f "$unpacked/stage/usr/$file" ] || { echo "missing: /usr/$file" >&2; return 1; }
        done
}
check "it installs into DESTDIR under the GNU folders" staged_as_debian_does
finish
