#!/usr/bin/env bash
# Builds the page and packs it as out/kuchtiklo-web.zip: a folder of static files for any web server.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/release-env.sh"
cd "$root"

bash scripts/build-web.sh
mkdir -p out
pack_zip "$root/out/kuchtiklo-web.zip" build-web/site
echo "$root/out/kuchtiklo-web.zip"
