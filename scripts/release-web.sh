#!/usr/bin/env bash
# Builds the page and packs it as out/kuchtiklo-web.zip: a folder of static files for any web server.
set -euo pipefail
top=$(realpath "$(dirname "$(realpath "$0")")/..")
cd "$top"

bash scripts/build-web.sh
mkdir -p out
rm -f out/kuchtiklo-web.zip
(cd build-web/site && zip -q -X -r "$top/out/kuchtiklo-web.zip" .)
echo "$top/out/kuchtiklo-web.zip"
