#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
# Without a display it runs on a virtual one, saves a screenshot and says where.
set -euo pipefail
top=$(dirname "$(realpath "$0")")/..
cd "$top"

bash scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUCHTIKLO_TESTS=OFF >/dev/null
cmake --build build --target project1

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/project1
fi

echo "No display is available: starting Kuchtiklo on a virtual one to photograph it."
bash scripts/screenshot-linux.sh build/project1 build/screenshot.png
echo "The window as it started: $top/build/screenshot.png"
echo "On a desktop, run build/project1 to use it."
