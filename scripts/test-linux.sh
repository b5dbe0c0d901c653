#!/usr/bin/env bash
# Builds the Linux program with its tests and runs them all (unit, offscreen window, end-to-end).
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUCHTIKLO_TESTS=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure
