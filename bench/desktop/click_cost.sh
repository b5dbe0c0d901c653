#!/usr/bin/env bash
# Instructions that project1 and the bare Qt baseline run from a click on the button to their
# settled outcome (the result, or the error box), counted by callgrind. Unlike times, these
# counts do not depend on what else the machine is doing, so they show where the time goes.
#
#   bench/desktop/click_cost.sh BUILD_DIR OUT_TSV BUTTON_X,BUTTON_Y
#
# Appends "outcome<TAB>program<TAB>instructions" lines to OUT_TSV. Runs on the X display in DISPLAY
# (bench/desktop/startup.sh's private one) and clicks the button at BUTTON_X,BUTTON_Y of the window's
# client area; every wait is bounded.
set -Eeuo pipefail
trap 'echo "bench/desktop/click_cost.sh: failed (status $?) at line $LINENO: $BASH_COMMAND" >&2' ERR

build=$1
tsv=$2
button=$3
[[ -n ${DISPLAY:-} ]] || { echo "bench/desktop/click_cost.sh: no X display (DISPLAY is not set)" >&2; exit 1; }
out=$(mktemp -d)
program=
cleanup() {
    if [[ -n $program ]]; then kill "$program" 2>/dev/null || true; fi
    rm -rf "$out"
}
trap cleanup EXIT

# count OUTCOME TEXT NAME COMMAND: types TEXT, then counts from the click until the outcome has
# long settled (callgrind runs the program some fifty times slower).
count() {
    valgrind --tool=callgrind --callgrind-out-file="$out/$3.$1" "$4" 2>"$out/$3.$1.log" &
    program=$!
    local window
    window=$(timeout 120 xdotool search --sync --name '^Form1$' | head -n1)
    sleep 8  # the first frame, painted under callgrind
    xdotool mousemove --window "$window" "${button%,*}" "${button#*,}"
    sleep 1
    xdotool type "$2"
    sleep 3
    timeout 30 callgrind_control -z "$program" >/dev/null 2>&1
    xdotool click 1
    sleep 15
    timeout 30 callgrind_control -d "$program" >/dev/null 2>&1
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
    printf '%s\t%s\t%s\n' "$1" "$3" "$(sed -n 's/^summary: //p' "$out/$3.$1".*)" >>"$tsv"
}

for outcome in result:8 error:x; do
    count "${outcome%%:*}" "${outcome#*:}" project1 "$build/project1"
    count "${outcome%%:*}" "${outcome#*:}" baseline_qt "$build/bench/desktop/baseline_qt"
done
