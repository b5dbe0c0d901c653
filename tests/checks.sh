# shellcheck shell=bash
# Shared by the shell check scripts (sourced, not run): each check prints one PASS or FAIL line,
# a failing one followed by what its command said; `finish` prints the "N passed, M failed" line
# that the suites add up, and fails when any check did.
passed=0
failed=0

# check NAME COMMAND...: passes when the command succeeds.
check() {
    local name=$1 output
    shift
    if output=$("$@" 2>&1); then
        passed=$((passed + 1))
        echo "PASS $name"
    else
        failed=$((failed + 1))
        echo "FAIL $name"
        # shellcheck disable=SC2001  # every line indented, which a parameter expansion cannot do
        if [[ -n $output ]]; then sed 's/^/    /' <<<"$output"; fi
    fi
}

finish() {
    echo "$passed passed, $failed failed"
    ((failed == 0))
}
