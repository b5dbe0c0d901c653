#!/usr/bin/env bash
# Start-up and interaction benchmark: time to the first fully painted frame and peak resident
# memory of project1 against a baseline written straight against the window system, and the time
# from a click on the button to the painted result and to the painted error box, on Linux (Qt 6)
# and, when the Windows cross build is available, for project1.exe under Wine.
#
#   bench/desktop/startup.sh [--rounds N] [--cold-rounds N] [--click-rounds N] [--warmup N] [--docs] [--no-wine]
#
# Rounds alternate project and baseline (A B A B ...) after the warm-up rounds, all on a
# private Xvfb. Under Wine there are two cases: a warm wineserver kept alive across the rounds,
# and a cold one, stopped before every single run, so that each run also pays for starting the
# wineserver and Wine's own services; that start-up varies much from run to run and weighs the
# same for both programs, so the cold case takes more rounds (--cold-rounds). A click is answered
# within milliseconds, so the interaction cases take more rounds too (--click-rounds); under Wine
# they run with the warm wineserver. --docs also writes the desktop section of docs/benchmark.md
# and its charts. The browser is measured by bench/web/startup.sh.
#
# Every step that fails says which step and which command failed, and every wait is bounded.
set -Eeuo pipefail

step="reading the command line"
# Reported once, by the script itself, not again by the command substitutions inside it.
report_failure() {
    ((BASH_SUBSHELL == 0)) || return 0
    echo "bench/desktop/startup.sh: $step failed (status $1) at line $2: $3" >&2
    if [[ -s ${out:-}/probe.log ]]; then
        echo "the probes' last words ($out/probe.log):" >&2
        tail -n 3 "$out/probe.log" >&2
    fi
    if [[ -n ${xvfb:-} ]] && ! kill -0 "$xvfb" 2>/dev/null; then
        echo "the private X server has ended; see $out/xvfb.log" >&2
    fi
}
trap 'report_failure $? $LINENO "$BASH_COMMAND"' ERR

rounds=15
cold_rounds=25
click_rounds=25
warmup=3
docs=0
wine=1
while (($#)); do
    case "$1" in
        --rounds) rounds=$2; shift 2 ;;
        --cold-rounds) cold_rounds=$2; shift 2 ;;
        --click-rounds) click_rounds=$2; shift 2 ;;
        --warmup) warmup=$2; shift 2 ;;
        --docs) docs=1; shift ;;
        --no-wine) wine=0; shift ;;
        *) echo "usage: $0 [--rounds N] [--cold-rounds N] [--click-rounds N] [--warmup N] [--docs] [--no-wine]" >&2; exit 2 ;;
    esac
done
((rounds >= 10 && cold_rounds >= 10 && click_rounds >= 10)) || { echo "at least 10 rounds, for a meaningful median" >&2; exit 2; }

root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../..")
cd "$root"
linux=build-bench
windows=build-bench-win
out=$linux/startup
mkdir -p "$out"

step="building (Release)"
echo "== $step"
cmake -S . -B $linux -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUCHTIKLO_BENCH=ON -DKUCHTIKLO_TESTS=OFF --no-warn-unused-cli >/dev/null
cmake --build $linux --target project1 baseline_qt frame_probe click_probe >/dev/null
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

# start_display SIZE: a private X server with one screen of SIZE, in place of the last one.
start_display() {
    step="starting a private X server ($1)"
    if [[ -n ${xvfb:-} ]]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    exec {fd}<> <(:)
    Xvfb -displayfd $fd -screen 0 "$1" -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb=$!
    read -r -t 20 -u $fd display || { echo "Xvfb did not start within 20 s; see $out/xvfb.log" >&2; exit 1; }
    export DISPLAY=:$display
}
start_display 1280x1024x24
export XDG_RUNTIME_DIR=$out/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

if ((wine)); then
    export WINEPREFIX=$root/$windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export WINELOADER=/usr/lib/wine/wine64
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
fi
# display_dpi DPI: the display's DPI as Windows' display scale sets it; Wine reads it as its
# wineserver starts, so the wineserver is stopped.
display_dpi() {
    timeout 60 "$WINELOADER" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    stop_wineserver
}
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

# No probe waits longer than this for a window or a look; the script gives each a little more.
export FRAME_PROBE_TIMEOUT=60
probe="timeout 90 $linux/bench/desktop/frame_probe"
click_probe="timeout 90 $linux/bench/desktop/click_probe"
results=$out/results.tsv
clicks=$out/interaction.tsv
: >"$results"
: >"$clicks"
: >"$out/probe.log"
# The user's click: on the middle of the button, after typing into the focused input box a number
# (the result) or a letter (the error box).
button=543,252
declare -A typed=([result]=8 [error]=x)

# name -> command; looks are learnt once per program, before any round.
declare -A command=(
    [project1]="$linux/project1"
    [baseline_qt]="$linux/bench/desktop/baseline_qt"
)
if ((wine)); then
    step="preparing the Wine prefix"
    [[ -f $WINEPREFIX/system.reg ]] || timeout 300 "$WINELOADER" wineboot -i >/dev/null 2>&1
    display_dpi 96
    command[project1.exe]="$WINELOADER $windows/project1.exe"
    command[baseline_win32.exe]="$WINELOADER $windows/bench/desktop/baseline_win32.exe"
fi
for name in "${!command[@]}"; do
    step="learning how $name looks"
    # shellcheck disable=SC2086
    $probe learn "$out/$name.looks" -- ${command[$name]} 2>>"$out/probe.log"
    for outcome in "${!typed[@]}"; do
        # shellcheck disable=SC2086
        $click_probe learn "$out/$name.looks" "$out/$name.$outcome" --type "${typed[$outcome]}" --at $button \
            -- ${command[$name]} 2>>"$out/probe.log"
    done
done
# A fair baseline settles to the very pixels of the project's window, and answers the click
# with the very pixels of the project's result and error box (or, given KIND..., those alone).
same_look() {
    local kind kinds=("${@:3}")
    ((${#kinds[@]})) || kinds=(looks "${!typed[@]}")
    for kind in "${kinds[@]}"; do
        [[ -n $(comm -12 <(sort "$out/$1.$kind") <(sort "$out/$2.$kind")) ]] ||
            { echo "$2 no longer shows the same picture as $1 ($kind): bring the baseline up to date" >&2; exit 1; }
    done
}
step="comparing the baselines' pictures"
same_look project1 baseline_qt
if ((wine)); then same_look project1.exe baseline_win32.exe; fi

# start_up NAME: prints one start-up measurement, "<ms> <KiB>".
start_up() {
    # shellcheck disable=SC2086
    $probe measure "$out/$1.looks" -- ${command[$1]} 2>>"$out/probe.log"
}

# click OUTCOME NAME: prints the milliseconds from the click to the painted OUTCOME.
click() {
    # shellcheck disable=SC2086
    $click_probe measure "$out/$2.looks" "$out/$2.$1" --type "${typed[$1]}" --at $button -- ${command[$2]} \
        2>>"$out/probe.log"
}

# alternate CASE A B ROUNDS MEASURE FILE [BEFORE]: warm-up rounds (not kept), then ROUNDS times
# A B, each run's figures from the command MEASURE appended to FILE; the command BEFORE, when
# given, runs before every single run and is not timed.
alternate() {
    local i name measured case=$1 rounds=$4 measure=$5 file=$6 before=${7:-:}
    step="measuring $case ($2 vs $3)"
    echo "== $case: $2 vs $3, $warmup warm-up + $rounds rounds"
    for ((i = 0; i < warmup; i++)); do
        for name in "$2" "$3"; do
            $before
            $measure "$name" >/dev/null
        done
    done
    for ((i = 1; i <= rounds; i++)); do
        for name in "$2" "$3"; do
            $before
            measured=$($measure "$name")
            printf '%s\t%s\t%s\t%s\n' "$case" "$name" $i "${measured/ /$'\t'}" >>"$file"
        done
    done
}

alternate linux project1 baseline_qt "$rounds" start_up "$results"
alternate linux-result project1 baseline_qt "$click_rounds" "click result" "$clicks"
alternate linux-error project1 baseline_qt "$click_rounds" "click error" "$clicks"
: >"$out/click-cost.tsv"
if command -v valgrind >/dev/null; then
    step="counting the instructions of a click"
    echo "== $step (callgrind)"
    bench/desktop/click_cost.sh "$linux" "$out/click-cost.tsv" "$button"
fi
if ((wine)); then
    # The learning runs may have left this prefix's wineserver running, and a second one cannot
    # start: the persistent one is started afresh.
    step="starting a persistent wineserver"
    stop_wineserver
    timeout 30 "$wineserver" -p  # keeps the wineserver alive between rounds
    alternate wine-warm project1.exe baseline_win32.exe "$rounds" start_up "$results"
    alternate wine-result project1.exe baseline_win32.exe "$click_rounds" "click result" "$clicks"
    alternate wine-error project1.exe baseline_win32.exe "$click_rounds" "click error" "$clicks"
    alternate wine-cold project1.exe baseline_win32.exe "$cold_rounds" start_up "$results" stop_wineserver

    # The warm start-up once more at 150 %, on a screen the window fits at its designed place at
    # that scale (a 16:10 laptop's). Both programs scale themselves, so their looks are learnt anew.
    start_display 2560x1600x24
    display_dpi 144
    for name in project1.exe baseline_win32.exe; do
        step="learning how $name looks at 144 DPI"
        command[$name@144]=${command[$name]}
        # shellcheck disable=SC2086
        $probe learn "$out/$name@144.looks" -- ${command[$name]} 2>>"$out/probe.log"
    done
    step="comparing the baselines' pictures at 144 DPI"
    same_look project1.exe@144 baseline_win32.exe@144 looks
    stop_wineserver
    timeout 30 "$wineserver" -p
    alternate wine-warm-144 project1.exe@144 baseline_win32.exe@144 "$rounds" start_up "$results"
    display_dpi 96
fi

step="summarising"
args=("$results" --interaction "$clicks" --click-cost "$out/click-cost.tsv")
((docs)) && mkdir -p docs && args+=(--markdown docs/benchmark.md --chart docs/startup-benchmark.png --interaction-chart docs/interaction-benchmark.png)
python3 bench/summarize.py desktop "${args[@]}"

