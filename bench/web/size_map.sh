#!/usr/bin/env bash
# The page's WebAssembly, function by function: builds the page's program once more with its
# functions' names kept (build-size-map, linked with --profiling-funcs; otherwise as released) and
# says what each library costs in it, and its largest groups of functions by name.
#
#   bench/web/size_map.sh [--depth N] [--top N]    (the options go to the by-name listing)
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
cd "$root"
build="build-size-map"

# Debian's emcc runs its JavaScript tools with the machine's node, which must find Debian's modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUCHTIKLO_TESTS=OFF \
    -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs >/dev/null 2>&1
cmake --build "$build" --target project1 >/dev/null 2>&1
wasm=$build/project1-linked/project1.wasm
echo "== $wasm: $(gzip -9 -c "$wasm" | wc -c) bytes after gzip -9, names included"
node bench/web/diagnose/wasm_sizes.mjs "$wasm" --libraries
node bench/web/diagnose/wasm_sizes.mjs "$wasm" "$@" | sed -n '/^code by name/,$p'
