#!/usr/bin/env bash
# Robustness checks beyond the unit tests:
#   1. libFuzzer on StrToInt and on the window description reader (FUZZ_SECONDS each, default 20);
#   2. the unit tests built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the program's arithmetic over a stride of the int32 range (RANGE_STRIDE, default 9973).
# Ends with "N passed, M failed" and exits non-zero if any check failed.
set -euo pipefail

root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root"
fuzz_seconds=${FUZZ_SECONDS:-20}
stride=${RANGE_STRIDE:-9973}
passed=0
failed=0

check() {
    local name=$1
    shift
    echo "== $name"
    if "$@"; then
        passed=$((passed + 1))
        echo "-- $name: passed"
    else
        failed=$((failed + 1))
        echo "-- $name: FAILED"
    fi
}

# Sanitizers: any report ends the test process with an error.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
# GCC 12's LeakSanitizer can crash ("Tracer caught signal 11") on a stale entry of the dynamic
# thread-local storage that the window tests leave behind on some machines. It therefore does not
# scan thread-local storage, which can only add reports, never hide one; what GLib keeps per thread
# is then reported and suppressed as GLib's own.
export LSAN_OPTIONS=use_tls=0:suppressions=$root/scripts/leak-suppressions.txt
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

sanitized_tests() {
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null &&
        cmake --build build-asan --target rtl_tests description_tests gui_tests window_tests qt_backend_tests >/dev/null &&
        (cd build-asan && ctest --output-on-failure -R '^(rtl_tests|description_tests|gui_tests|window_tests_.*|qt_backend_tests)$')
}

range() {
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build build-bench --target range_check >/dev/null &&
        build-bench/range_check "$stride"
}

check "fuzzing, ${fuzz_seconds} s per target" fuzz/run.sh "$fuzz_seconds"
check "unit tests under ASan and UBSan" sanitized_tests
check "3A/4 over every ${stride}th int32" range

echo "$passed passed, $failed failed"
((failed == 0))
