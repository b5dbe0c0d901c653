#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a bounded time.
#   fuzz/run.sh [seconds per target, default 60]
# New inputs go to build-fuzz/corpus/ (the committed seeds in fuzz/corpus/ stay as they are);
# a failing input is written to build-fuzz/findings/ and the script exits non-zero.
set -euo pipefail

seconds=${1:-60}
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
build=$root/build-fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKUCHTIKLO_FUZZ=ON -DKUCHTIKLO_TESTS=OFF >/dev/null
cmake --build "$build" --target strtoint_fuzz description_fuzz >/dev/null

status=0
for target in strtoint description; do
    corpus=$build/corpus/$target
    mkdir -p "$corpus" "$build/findings"
    options=(-max_total_time="$seconds" -max_len=4096 -print_final_stats=1 -artifact_prefix="$build/findings/$target-")
    [[ -f $root/fuzz/$target.dict ]] && options+=(-dict="$root/fuzz/$target.dict")
    echo "== $target: $seconds s"
    if "$build/fuzz/${target}_fuzz" "${options[@]}" "$corpus" "$root/fuzz/corpus/$target" >"$build/$target.log" 2>&1; then
        grep -E '^stat::number_of_executed_units' "$build/$target.log" || true
    else
        status=1
        grep -E -A12 'ERROR|runtime error|^(accepted|refused|wrong|round|negative|positive|rewritten)' "$build/$target.log" | head -40
        echo "$target: FAILED, see $build/$target.log and $build/findings/"
    fi
done
exit $status
