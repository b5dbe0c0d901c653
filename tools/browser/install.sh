#!/usr/bin/env bash
# Installs the browser tooling's pinned packages (playwright-core, which drives Debian's chromium)
# from its lockfile, without any browser download; a second run costs little.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
if ! command -v npm >/dev/null; then
    echo "tools/browser/install.sh: npm is missing; the browser tooling needs Node.js 20 or newer with npm" >&2
    exit 1
fi
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null
