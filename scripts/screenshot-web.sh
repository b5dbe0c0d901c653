#!/usr/bin/env bash
# Photographs the page in headless Chromium, on a desktop and on a phone (390 x 844, touch),
# in Slovak, after computing `input` when given. Without arguments it builds the page and
# makes the README's pictures, docs/screenshot-web.png and docs/screenshot-web-phone.png, for 10 kg.
# Usage: screenshot-web.sh [SITE_DIR DESKTOP.png PHONE.png [input]]
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
if (($# == 0)); then
    bash "$root/scripts/build-web.sh" >/dev/null
    set -- "$root/build-web/site" "$root/docs/screenshot-web.png" "$root/docs/screenshot-web-phone.png" 10
fi
(($# >= 3)) || { echo "usage: $0 [SITE_DIR DESKTOP.png PHONE.png [input]]" >&2; exit 2; }
site=$(realpath "$1")
desktop=$(realpath -m "$2")
phone=$(realpath -m "$3")
input=${4:-}

bash "$root/tools/browser/install.sh"

address=$(mktemp)
node "$root/tools/browser/serve.mjs" "$site" 0 >"$address" &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$address"' EXIT
for _ in $(seq 100); do grep -q 'http://' "$address" && break; sleep 0.1; done
url=$(grep -o -m1 'http://[^ ]*' "$address") || { echo "the page server did not start" >&2; exit 1; }

timeout 120 node "$root/scripts/screenshot-web.mjs" "$url" "$desktop" "$phone" "$input"
