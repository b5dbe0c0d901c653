#!/usr/bin/env bash
# Start-up benchmark in the browser: the program's page against a hand-written static page with
# the same ten controls, in headless Chromium (see bench/web/startup.mjs for what is measured).
#
#   bench/web/startup.sh [--rounds N] [--warmup N] [--docs] [--site DIR]
#
# Builds the page with scripts/build-web.sh (build-web/site, Release) unless --site names an
# already built one; build-bench-web holds the static page and the results.
# The static page gets the very font file and picture the program's page serves, so that both
# download and draw the same face. --docs also writes the browser section of docs/benchmark.md
# and docs/web-startup-benchmark.png.
set -euo pipefail

rounds=25
warmup=3
docs=0
site=
while (($#)); do
    case "$1" in
        --rounds) rounds=$2; shift 2 ;;
        --warmup) warmup=$2; shift 2 ;;
        --docs) docs=1; shift ;;
        --site) site=$(realpath "$2"); shift 2 ;;
        *) echo "usage: $0 [--rounds N] [--warmup N] [--docs] [--site DIR]" >&2; exit 2 ;;
    esac
done

root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
cd "$root"
build="build-bench-web"

if [[ -z $site ]]; then
    if ! command -v emcmake >/dev/null || [[ ! -d platform/backends/web ]]; then
        echo "no Emscripten or no browser backend here: the browser is not measured" >&2
        exit 0
    fi
    echo "== building the page (Release)"
    bash scripts/build-web.sh >/dev/null
    site=$root/build-web/site
fi
[[ -f $site/index.html ]] || { echo "$site has no index.html" >&2; exit 1; }

# The static page, with the program's own font file and picture beside it.
baseline=$build/baseline
rm -rf "$baseline"
mkdir -p "$baseline"
cp bench/web/baseline/index.html resources/meat.svg "$baseline/"
mapfile -t fonts < <(find "$site" -name '*.woff2')
((${#fonts[@]} == 1)) || { echo "expected one .woff2 font in $site, found ${#fonts[@]}" >&2; exit 1; }
cp "${fonts[0]}" "$baseline/font.woff2"

bash tools/browser/install.sh

echo "== browser: program's page vs static page, $warmup warm-up + $rounds rounds"
results=$build/startup.json
node bench/web/startup.mjs --program "$site" --baseline "$baseline" --rounds "$rounds" --warmup "$warmup" \
    --looks $build/looks --out "$results"

# Lighthouse's audit, mobile and desktop presets: slow, so only its five runs, for their medians.
echo "== Lighthouse: the program's page, mobile and desktop presets"
node bench/web/lighthouse.mjs "$site" --out "$build/lighthouse.json" >/dev/null

args=("$results" --lighthouse "$build/lighthouse.json")
((docs)) && mkdir -p docs && args+=(--markdown docs/benchmark.md --chart docs/web-startup-benchmark.png)
python3 bench/summarize.py web "${args[@]}"
