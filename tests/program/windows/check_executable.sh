#!/usr/bin/env bash
# Reads the headers of a Windows executable as it ships and checks what keeps it safe and
# self-contained: address space layout randomisation with high-entropy addresses, data execution
# prevention, the stack protector's runtime linked in, imports of Windows' own DLLs alone, and no
# time stamp of the build.
# Usage: check_executable.sh path/to/project1.exe
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/release-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../checks.sh"
exe=$1

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
has_flag() { grep -qxE "[[:space:]]+$1" <<<"$headers"; }
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
# The DLLs every Windows since 7 has in System32; anything else (libstdc++-6.dll, libssp-0.dll,
# libwinpthread-1.dll) would be missing on a user's machine.
windows_dlls='^(advapi32|comctl32|comdlg32|gdi32|gdiplus|kernel32|msvcrt|ole32|oleacc|oleaut32|shell32|shlwapi|user32|uxtheme|version)\.dll$'

check "it is a 64-bit executable" grep -q 'file format pei-x86-64' <<<"$headers"
check "its addresses are randomised (DYNAMIC_BASE)" has_flag DYNAMIC_BASE
check "with high-entropy addresses (HIGH_ENTROPY_VA)" has_flag HIGH_ENTROPY_VA
check "its data cannot be run (NX_COMPAT)" has_flag NX_COMPAT
# libssp's report is in the executable only when code calls the stack protector's failure path.
check "the stack protector is linked in" grep -qa 'stack smashing detected' "$exe"
check "it imports some DLLs" test -n "$imports"
check "it imports Windows' own DLLs alone" sh -c "! grep -vE '$windows_dlls' <<'EOF'
$imports
EOF"
# The linker writes no time stamp; strip writes the last commit's time, as it reads SOURCE_DATE_EPOCH.
stamp=$(sed -n -E 's/^Time\/Date[[:space:]]+//p' <<<"$headers")
check "its time stamp is the last commit's or none, not the build's" \
    grep -qxE "$(date -d "@$SOURCE_DATE_EPOCH" '+%a %b %e %H:%M:%S %Y')|Thu Jan  1 00:00:00 1970" <<<"$stamp"

if ((failed)); then
    echo "imports: $(tr '\n' ' ' <<<"$imports")"
fi
finish
