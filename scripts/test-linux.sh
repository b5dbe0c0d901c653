#!/usr/bin/env bash
# Builds the Linux program with its tests and the benchmark's programs (so that they keep building),
# and runs the tests (unit, offscreen window, end-to-end).
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUCHTIKLO_TESTS=ON -DKUCHTIKLO_BENCH=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure
