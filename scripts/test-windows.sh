#!/usr/bin/env bash
# Cross-builds project1.exe for 64-bit Windows and tests it under Wine: the portable unit tests,
# then the release archive as users get it, unpacked: its headers, and the black-box driver on that
# copy once under a Slovak and once under an English user locale; then the installer, from an
# older version's through an upgrade to the uninstall.
# Needs: g++-mingw-w64-x86-64-posix, wine64, xvfb, locales (and root to generate the locales once),
# zip, unzip, fontconfig, wixl, msitools and faketime.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows-env.sh"

build=$root/build-win
locales=(sk_SK.UTF-8 en_US.UTF-8)

# Wine takes the user locale from LANG, but only for a locale the C library has generated.
for name in "${locales[@]}"; do
    short=${name%.UTF-8}.utf8
    if ! locale -a | grep -qx "$short"; then
        [[ $(id -u) == 0 ]] || { echo "locale $name is missing; run as root once to generate it" >&2; exit 1; }
        grep -qx "$name UTF-8" /etc/locale.gen || sed -i -E "s/^# *($name UTF-8)$/\1/" /etc/locale.gen
        grep -qx "$name UTF-8" /etc/locale.gen || echo "$name UTF-8" >>/etc/locale.gen
        locale-gen >/dev/null
    fi
done

# The benchmark's Windows baseline is built too, so that it keeps building.
win_build "$build" Release -DKUCHTIKLO_BENCH=ON
# The archive release-windows.sh makes, unpacked alone into a scratch folder.
bash "$root/scripts/release-windows.sh"
unpacked=$(mktemp -d)
trap 'stop_windows_env; rm -rf "$unpacked"' EXIT
archive=$root/out/project1-windows-x64.zip
unzip -q "$archive" -d "$unpacked"

start_xvfb
start_wine_prefix "$build/wineprefix"

passed=0
failed=0

# check_package: the archive holds project1.exe and nothing else.
check_package() {
    local listed
    echo "== $(basename "$archive")"
    listed=$(unzip -Z1 "$archive")
    if [[ $listed == project1.exe && $(ls -A "$unpacked") == project1.exe ]]; then
        passed=$((passed + 1))
    else
        echo "FAILED the archive holds project1.exe alone; it holds:"
        printf '%s\n' "$listed"
        failed=$((failed + 1))
    fi
}

# run_gtest EXE: a googletest program; its summary lines carry the counts. Like ctest's runs
# (tests/run_to_end.sh), it fails when the program stopped before its last test, whatever its code.
run_gtest() {
    local output status=0 ok bad marker
    echo "== $(basename "$1")"
    marker=$(mktemp)
    output=$(TEST_PREMATURE_EXIT_FILE=$(win_path "$marker") timeout 300 wine "$1" 2>&1) || status=$?
    if [[ -e $marker ]]; then
        rm -f "$marker"
        echo "FAILED $(basename "$1") stopped before its last test ended (exit code $status)"
        failed=$((failed + 1))
    fi
    output=${output//$'\r'/}  # Wine's console ends lines with CR LF
    printf '%s\n' "$output" | grep -E '^\[  (FAILED|PASSED)  \]' || true
    ok=$(printf '%s\n' "$output" | sed -n -E 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' | tail -n1)
    bad=$(printf '%s\n' "$output" | sed -n -E 's/^\[  FAILED  \] ([0-9]+) tests?, listed below:.*/\1/p' | tail -n1)
    passed=$((passed + ${ok:-0}))
    failed=$((failed + ${bad:-0}))
    if [[ $status != 0 && -z $bad ]]; then
        echo "FAILED $(basename "$1") ended with status $status"
        failed=$((failed + 1))
    fi
}

# run_driver LANG EXPECTED: the black-box checks of the unpacked project1.exe under that user locale.
# The copy that ships is the one checked: stripped, and with nothing beside it.
run_driver() {
    local output status=0
    echo "== driver under LANG=$1"
    output=$(env -u LC_ALL -u LC_NUMERIC -u LC_MESSAGES LANG="$1" timeout 300 wine "$build/tests/program/windows/windows_driver.exe" \
        "$(win_path "$unpacked/project1.exe")" "$(win_path "$build/tests/program/windows/missing_description.exe")" \
        "$(win_path "$build/tests/program/windows/font_probe.dll")" "$2" 2>&1) || status=$?
    output=${output//$'\r'/}
    printf '%s\n' "$output" | grep -v '^ok ' || true
    tally "driver under LANG=$1" "$status" "$output"
}

# tally WHAT STATUS OUTPUT: adds the counts of OUTPUT's "N passed, M failed" summary.
tally() {
    local counts ok bad
    counts=$(printf '%s\n' "$3" | sed -n -E 's/^([0-9]+) passed, ([0-9]+) failed$/\1 \2/p' | tail -n1)
    if [[ -z $counts ]]; then
        echo "FAILED $1 ended with status $2 and no summary"
        failed=$((failed + 1))
        return
    fi
    read -r ok bad <<<"$counts"
    passed=$((passed + ok))
    failed=$((failed + bad))
}

# run_checks WHAT SCRIPT ARG...: a check script of tests/program/windows that ends with "N passed, M failed".
run_checks() {
    local what=$1 output status=0
    shift
    echo "== $what"
    output=$(bash "$@" 2>&1) || status=$?
    printf '%s\n' "$output" | grep -v '^PASS ' || true
    tally "$what" "$status" "$output"
}

# run_desktop [--contrast]: the window as it lands on the current screen, read from outside.
run_desktop() {
    local output status=0
    echo "== desktop check $*"
    output=$(env -u LC_ALL LANG=sk_SK.UTF-8 timeout 300 /usr/bin/python3 "$root/tests/program/linux/desktop_check.py" "$@" -- \
        wine "$unpacked/project1.exe" 2>&1) || status=$?
    printf '%s\n' "$output" | grep -E '^(PASS|FAIL|  )' || true
    tally "desktop check $*" "$status" "$output"
}

# A high-contrast scheme: white texts on black, as a user with low vision sets it; like Windows'
# own, it turns the visual styles off, whose colours would otherwise stand.
high_contrast() {
    local name
    timeout 60 wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /d 0 /f \
        >/dev/null 2>&1
    for name in WindowText ButtonText; do
        timeout 60 wine reg add 'HKCU\Control Panel\Colors' /v "$name" /d '255 255 255' /f >/dev/null 2>&1
    done
    for name in Window ButtonFace; do
        timeout 60 wine reg add 'HKCU\Control Panel\Colors' /v "$name" /d '0 0 0' /f >/dev/null 2>&1
    done
}

# display_dpi DPI: the display's DPI as Windows' display scale sets it; Wine reads it as its
# wineserver starts.
display_dpi() {
    timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

# run_scale DPI SCREEN: the scale check under a display of DPI (Wine reads LogPixels as its
# wineserver starts) on a screen of SCREEN, as a laptop or a 4K monitor at that scale has.
run_scale() {
    local output status=0
    echo "== the window at $1 DPI on $2"
    display_dpi "$1"
    restart_display "$2"
    output=$(env -u LC_ALL LANG=sk_SK.UTF-8 timeout 300 wine "$build/tests/program/windows/scale_check.exe" \
        "$(win_path "$unpacked/project1.exe")" "$(win_path "$build/tests/program/windows/font_probe.dll")" "$1" \
        2>&1) || status=$?
    output=${output//$'\r'/}
    printf '%s\n' "$output" | grep -v '^ok ' || true
    tally "the window at $1 DPI" "$status" "$output"
}

# Every googletest program the cross build makes, so that none is built and left unrun.
for program in "$build"/tests/*_tests.exe; do
    run_gtest "$program"
done
check_package
run_checks "the executable's headers" "$root/tests/program/windows/check_executable.sh" "$unpacked/project1.exe"
run_driver sk_SK.UTF-8 7,5
run_driver en_US.UTF-8 7.5
per_user=$(ls "$root"/out/kuchtiklo-*-x64.msi)
per_machine=$(ls "$root"/out/kuchtiklo-*-x64-per-machine.msi)
# Each installer's test starts a session of its own, under the Slovak user it checks: in the one the
# English run left behind, the installed program answered "7.5" on some machines.
check_installer() {
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
    LC_ALL='' LC_NUMERIC='' LANG=sk_SK.UTF-8 run_checks "$1" "$root/tests/program/windows/check_installer.sh" "$2" \
        "$build/tests/program/windows/windows_driver.exe" "$build/tests/program/windows/font_probe.dll" 7,5 "${@:3}"
}
check_installer "the installer for one user" "$per_user"
check_installer "the installer for every user of the machine" "$per_machine" "$per_user"
run_desktop
run_scale 96 1280x1024x24
run_scale 120 1920x1080x24
run_scale 144 1920x1200x24
run_scale 192 3840x2160x24
display_dpi 96
high_contrast
restart_display 1280x1024x24  # a new session reads the scheme, as after logging on again
run_desktop --contrast
for size in 1024x600x24 1366x768x24; do
    restart_display "$size"
    run_desktop
done

echo "$passed passed, $failed failed"
[[ $failed == 0 ]]
