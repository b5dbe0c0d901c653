#!/usr/bin/env bash
# Builds the page with Debian's Emscripten: build-web/site (and, with --tests, the page without
# the window description that the browser suite needs, build-web/site-without-description).
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root"

# Debian's emcc runs its JavaScript tools with the machine's node, which must find Debian's modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
targets=(web_site)
[ "${1:-}" = --tests ] && targets+=(web_site_without_description)
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUCHTIKLO_TESTS=OFF >/dev/null
cmake --build build-web --target "${targets[@]}"
