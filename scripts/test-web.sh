#!/usr/bin/env bash
# Builds the page, checks its list of the frames that may wait and its description compiler under Node.js, and runs the browser suite in Debian's headless chromium (tests/program/browser/*.test.mjs),
# runs the page's diagnostics once each, then the cross-engine suite in WebKitGTK (on a private virtual X server) and Firefox ESR
# (tests/program/browser/engines/), then what Orca says of the page in Chromium and in Firefox ESR
# (tests/program/browser/screen_reader_test.py).
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root"

bash scripts/build-web.sh --tests
# The frames that may wait, named by pattern, against the functions the build defines.
/usr/bin/python3 tests/backends/web/asyncify_list_test.py platform/backends/web/asyncify_only.txt build-web
# The description compiler as the page's build runs it, under Node.js.
bash tests/description/compile_under_node.sh build-web
bash tools/browser/install.sh
# Every wait inside has its own guard; these stop a test, and the whole suite, that hangs anyway.
# Node.js 18 (Debian 12) has no per-test limit; there the suite's limit alone stops a hang.
node_test=(node --test --test-concurrency=1)
[[ $(node --help) == *--test-timeout* ]] && node_test+=(--test-timeout=180000)
cd tests/program/browser
timeout --kill-after=10 900 "${node_test[@]}" ./*.test.mjs
cd "$root"
# The page's diagnostics (bench/web/diagnose/), each run once on the built page so that they keep working.
node bench/web/diagnose/wasm_sizes.mjs build-web/site/project1.wasm --libraries >/dev/null
timeout 300 node bench/web/diagnose/timeline.mjs build-web/site --visits 1 --trace --type >/dev/null
timeout 300 node bench/web/diagnose/answer_cost.mjs build-web/site --answers 5 >/dev/null
echo "The page's diagnostics ran."

source "$root/scripts/xvfb.sh"
trap stop_xvfb EXIT
start_xvfb
cd tests/program/browser/engines
timeout --kill-after=10 900 "${node_test[@]}" ./*.test.mjs
cd "$root"
stop_xvfb
# One Orca per browser (why: the suite's own words); both are heard even when the first fails.
failed=0
for browser in chromium firefox; do
    bash tests/program/orca/orca_session.sh /usr/bin/python3 tests/program/browser/screen_reader_test.py build-web/site "$browser" || failed=1
done
exit "$failed"
