#!/usr/bin/env bash
# Installs what is missing, builds the page and serves it on 127.0.0.1 until interrupted.
# Usage: run-web.sh [PORT]
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root"

bash scripts/install-deps.sh web
bash scripts/build-web.sh
echo "Kuchtiklo in the browser: open the address below (Ctrl+C stops the server)."
exec node tools/browser/serve.mjs build-web/site "${1:-8080}"
