#!/bin/sh
# Runs a googletest program for ctest and fails it unless it ran to its end, whatever its exit code:
# googletest removes the file named by TEST_PREMATURE_EXIT_FILE once its last test is done, so a
# file still there means the program stopped on the way (an OK that ends the process with _Exit(0)
# halfway through the window tests, or an exit before the first test).
# Usage: run_to_end.sh PROGRAM [ARGUMENT...]
marker=$(mktemp "${TMPDIR:-/tmp}/kuchtiklo-running-XXXXXX") || exit 1
TEST_PREMATURE_EXIT_FILE=$marker "$@"
status=$?
if [ -e "$marker" ]; then
    rm -f "$marker"
    echo "FAILED $(basename "$1") stopped before its last test ended (exit code $status)" >&2
    exit 1
fi
exit "$status"
