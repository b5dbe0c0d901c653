#!/usr/bin/env bash
# Builds the page and packs it as out/kuchtiklo-web.zip: a folder of static files for any web server.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/release-env.sh"
cd "$release_root"

bash scripts/build-web.sh
mkdir -p out
pack_zip "$release_root/out/kuchtiklo-web.zip" build-web/site
echo "$release_root/out/kuchtiklo-web.zip"
