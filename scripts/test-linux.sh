#!/usr/bin/env bash
# Builds the Linux program with its tests and runs them all (unit, offscreen window, end-to-end).
set -euo pipefail
top=$(dirname "$(realpath "$0")")/..
cd "$top"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUCHTIKLO_TESTS=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure
