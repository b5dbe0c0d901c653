#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite.
set -uo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root" || exit 1

source scripts/writable-tree.sh
require_writable_tree "$root" || exit 1
bash scripts/install-deps.sh test || exit 1

suites=(scripts/lint.sh scripts/test-linux.sh scripts/test-windows.sh scripts/test-robustness.sh scripts/test-web.sh scripts/test-release.sh)
passed=0
failed=0
for suite in "${suites[@]}"; do
    echo "=== $suite"
    if bash "$suite"; then
        passed=$((passed + 1))
    else
        echo "=== $suite FAILED"
        failed=$((failed + 1))
    fi
done
echo "Test suites: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
