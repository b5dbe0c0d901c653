#!/usr/bin/env bash
# Installs what is missing and builds every artefact of a release into out/: the source tarball, the
# Debian package, the Windows archive and installer, and the page's archive, with SHA256SUMS beside them. Two runs
# on one commit give the same bytes, wherever the tree lies (scripts/test-release.sh checks it).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/release-env.sh"
cd "$root"

bash scripts/install-deps.sh test
rm -rf out
mkdir -p out

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUCHTIKLO_TESTS=OFF >/dev/null
bash scripts/release-source.sh "$(project_version build-release)"
cmake --build build-release
(cd build-release && cpack >/dev/null)
cp build-release/kuchtiklo_"$(project_version build-release)"_amd64.deb out/
bash scripts/release-windows.sh
bash scripts/release-web.sh

(cd out && sha256sum -- *.tar.gz *.deb *.zip *.msi >SHA256SUMS)
echo "== out/"
cat out/SHA256SUMS
