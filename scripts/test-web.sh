#!/usr/bin/env bash
# Builds the page and runs the browser suite in Debian's headless chromium (tests/program/browser/*.test.mjs).
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root"

bash scripts/build-web.sh --tests
bash tools/browser/install.sh
# Every wait inside has its own guard; these stop a test, and the whole suite, that hangs anyway.
cd tests/program/browser
timeout --kill-after=10 900 node --test --test-concurrency=1 --test-timeout=180000 ./*.test.mjs
