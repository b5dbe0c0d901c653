#!/usr/bin/env bash
# Photographs the window on a private virtual X server, after computing `input` when given.
# Usage: screenshot-linux.sh path/to/project1 output.png [input]
set -euo pipefail
program=$(realpath "$1")
output=$2
input=${3:-}

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
trap stop_xvfb EXIT
start_xvfb

LANG=${LANG_FOR_SCREENSHOT:-sk_SK.UTF-8} "$program" 2>/dev/null &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" --name Form1 | head -n1)
if [ -n "$input" ]; then
    xdotool windowfocus --sync "$window" type --delay 30 "$input"
    # The button is at 488,224 and 111 x 57 in the window.
    xdotool mousemove --window "$window" --sync 543 252 click 1
fi
sleep 0.5
import -window "$window" "$output"
kill "$app"
wait "$app" 2>/dev/null || true
