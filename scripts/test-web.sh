#!/usr/bin/env bash
# Builds the page and runs the browser suite in Debian's headless chromium (tests/web/*.test.mjs).
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root"

bash scripts/build-web.sh --tests
if ! command -v npm >/dev/null; then
    echo "test-web.sh: npm is missing; the browser suite needs Node.js 20 or newer with npm" >&2
    exit 1
fi
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
# Every wait inside has its own guard; these stop a test, and the whole suite, that hangs anyway.
cd tests/web
timeout --kill-after=10 900 node --test --test-concurrency=1 --test-timeout=180000 ./*.test.mjs
