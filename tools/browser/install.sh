#!/usr/bin/env bash
# Installs the browser tooling's pinned packages (playwright-core, which drives Debian's chromium, and the other drivers)
# from its lockfile, without any browser download; a second run costs little.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
if ! command -v npm >/dev/null; then
    echo "tools/browser/install.sh: npm is missing; the browser tooling needs Node.js 18 or newer with npm (bash scripts/install-deps.sh installs both)" >&2
    exit 1
fi
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null
