#!/usr/bin/env bash
# Start-up benchmark: time to the first fully painted frame and peak resident memory of
# project1 against a baseline written straight against the window system, on Linux (Qt 6)
# and, when the Windows cross build is available, for project1.exe under Wine.
#
#   bench/startup.sh [--rounds N] [--cold-rounds N] [--warmup N] [--docs] [--no-wine]
#
# Rounds alternate project and baseline (A B A B ...) after the warm-up rounds, all on a
# private Xvfb. Under Wine there are two cases: a warm wineserver kept alive across the rounds,
# and a cold one, stopped before every single run, so that each run also pays for starting the
# wineserver and Wine's own services; that start-up varies much from run to run and weighs the
# same for both programs, so the cold case takes more rounds (--cold-rounds). --docs also writes docs/benchmark.md and
# docs/startup-benchmark.png.
set -euo pipefail

rounds=15
cold_rounds=25
warmup=3
docs=0
wine=1
while (($#)); do
    case "$1" in
        --rounds) rounds=$2; shift 2 ;;
        --cold-rounds) cold_rounds=$2; shift 2 ;;
        --warmup) warmup=$2; shift 2 ;;
        --docs) docs=1; shift ;;
        --no-wine) wine=0; shift ;;
        *) echo "usage: $0 [--rounds N] [--cold-rounds N] [--warmup N] [--docs] [--no-wine]" >&2; exit 2 ;;
    esac
done
((rounds >= 10 && cold_rounds >= 10)) || { echo "at least 10 rounds, for a meaningful median" >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
linux=build-bench
windows=build-bench-win
out=$linux/startup
mkdir -p "$out"

echo "== building (Release)"
cmake -S . -B $linux -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUCHTIKLO_BENCH=ON -DKUCHTIKLO_TESTS=OFF --no-warn-unused-cli >/dev/null
cmake --build $linux --target project1 baseline_qt frame_probe >/dev/null
if ((wine)); then
    if [[ ! -f cmake/mingw-w64-x86_64.cmake ]] || ! command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
        [[ ! -x /usr/lib/wine/wine64 ]]; then
        echo "no Windows cross toolchain or Wine here: measuring Linux only" >&2
        wine=0
    else
        cmake -S . -B $windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
            -DKUCHTIKLO_BENCH=ON -DKUCHTIKLO_TESTS=OFF --no-warn-unused-cli >/dev/null
        cmake --build $windows --target project1 baseline_win32 >/dev/null
    fi
fi

# A private X server on a free display.
exec {fd}<> <(:)
Xvfb -displayfd $fd -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 -u $fd display || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display
export XDG_RUNTIME_DIR=$out/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

if ((wine)); then
    export WINEPREFIX=$root/$windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export WINELOADER=/usr/lib/wine/wine64
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
fi
# Stops this prefix's wineserver and all its processes and waits, within bounds, until it is gone.
stop_wineserver() {
    timeout 30 "$wineserver" -k 2>/dev/null || true
    timeout 30 "$wineserver" -w || { echo "the wineserver of $WINEPREFIX did not stop within 30 s" >&2; return 1; }
}
cleanup() {
    if ((wine)); then stop_wineserver || true; fi
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

probe=$linux/bench/frame_probe
results=$out/results.tsv
: >"$results"

# name -> command; looks are learnt once per program, before any round.
declare -A command=(
    [project1]="$linux/project1"
    [baseline_qt]="$linux/bench/baseline_qt"
)
if ((wine)); then
    [[ -f $WINEPREFIX/system.reg ]] || "$WINELOADER" wineboot -i >/dev/null 2>&1
    command[project1.exe]="$WINELOADER $windows/project1.exe"
    command[baseline_win32.exe]="$WINELOADER $windows/bench/baseline_win32.exe"
fi
for name in "${!command[@]}"; do
    # shellcheck disable=SC2086
    $probe learn "$out/$name.looks" -- ${command[$name]} 2>>"$out/probe.log"
done
# A fair baseline settles to the very pixels of the project's window.
same_look() {
    [[ -n $(comm -12 <(sort "$out/$1.looks") <(sort "$out/$2.looks")) ]] ||
        { echo "$2 no longer settles to the same picture as $1: bring the baseline up to date" >&2; exit 1; }
}
same_look project1 baseline_qt
if ((wine)); then same_look project1.exe baseline_win32.exe; fi

# run CASE NAME ROUND: one measurement appended to the results.
run() {
    local measured
    # shellcheck disable=SC2086
    measured=$($probe measure "$out/$2.looks" -- ${command[$2]} 2>>"$out/probe.log")
    printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "${measured/ /$'\t'}" >>"$results"
}

# alternate CASE A B ROUNDS [BEFORE]: warm-up rounds (not kept), then ROUNDS times A B; the
# command BEFORE, when given, runs before every single run and is not timed.
alternate() {
    local i rounds=$4 before=${5:-:}
    echo "== $1: $2 vs $3, $warmup warm-up + $rounds rounds"
    for ((i = 0; i < warmup; i++)); do
        $before
        $probe measure "$out/$2.looks" -- ${command[$2]} >/dev/null 2>>"$out/probe.log"
        $before
        $probe measure "$out/$3.looks" -- ${command[$3]} >/dev/null 2>>"$out/probe.log"
    done
    for ((i = 1; i <= rounds; i++)); do
        $before
        run "$1" "$2" $i
        $before
        run "$1" "$3" $i
    done
}

alternate linux project1 baseline_qt "$rounds"
if ((wine)); then
    "$wineserver" -p  # keeps the wineserver alive between rounds
    alternate wine-warm project1.exe baseline_win32.exe "$rounds"
    alternate wine-cold project1.exe baseline_win32.exe "$cold_rounds" stop_wineserver
fi

args=("$results")
((docs)) && mkdir -p docs && args+=(--markdown docs/benchmark.md --chart docs/startup-benchmark.png)
python3 bench/summarize.py "${args[@]}"

# The browser, measured by its own script after the desktops (its section of docs/benchmark.md
# is added after the one written above).
web_args=()
((docs)) && web_args+=(--docs)
bench/web-startup.sh "${web_args[@]}"
