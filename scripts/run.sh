#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
# Without a display it runs on a virtual one, saves a screenshot and says where.
set -euo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root"

source scripts/writable-tree.sh
require_writable_tree "$root" || exit 1
bash scripts/install-deps.sh run
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUCHTIKLO_TESTS=OFF >/dev/null
cmake --build build-release --target project1

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build-release/project1
fi

echo "No display is available: starting Kuchtiklo on a virtual one to photograph it."
bash scripts/screenshot-linux.sh build-release/project1 build-release/screenshot.png
echo "The window as it started: $root/build-release/screenshot.png"
echo "On a desktop, run $root/build-release/project1 to use it."
