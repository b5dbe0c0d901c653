#!/usr/bin/env bash
# The Windows installer end to end under Wine, as a user runs it with msiexec: an older version
# installed first, this one upgrading it in place, the installed program answering, and the
# uninstall leaving nothing of it behind. Runs in the Wine prefix and on the display its caller
# exported (WINEPREFIX, DISPLAY).
# Usage: check_installer.sh INSTALLER.msi DRIVER.exe FONT_PROBE.dll EXPECTED_RESULT
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/release-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../checks.sh"
msi=$(realpath "$1")
driver=$2
probe=$3
expected=$4
version=$(basename "$msi" | sed -n -E 's/^kuchtiklo-(.+)-x64\.msi$/\1/p')
older_version=0.9.0
# Wine would otherwise copy the shortcut into this machine's own menus.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

user_folder() { winepath -u "$(timeout 60 wine cmd /c echo "%$1%" | tr -d '\r')"; }
local_app_data=$(user_folder LOCALAPPDATA)
app_data=$(user_folder APPDATA)
folder=$local_app_data/Programs/Kuchtiklo
shortcut="$app_data/Microsoft/Windows/Start Menu/Programs/Kuchtiklo.lnk"

msiexec() { timeout 180 wine msiexec "$@" /qn; }
registry() { timeout 60 wine reg query "$@" 2>/dev/null | tr -d '\r'; }
# entries: the keys of the installed programs list named Kuchtiklo, per user or per machine.
entries() {
    local list
    for list in 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
        'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'; do
        registry "$list" /s | awk '/^HKEY_/ { key = $0 } /^ +DisplayName +REG_SZ +Kuchtiklo$/ { print key }'
    done
}
# value KEY NAME: a registry value's data.
value() { registry "$1" /v "$2" | sed -n -E "s/^ +$2 +REG_[A-Z_]+ +(.*)$/\1/p"; }
one_entry_of() { [[ $(entries | wc -l) == 1 && $(value "$(entries)" DisplayVersion) == "$1" ]]; }

# The summary's word count (msiinfo calls it Source): its bit 8 says that no elevation is needed.
word_count=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
check "the installer asks for no administrator" test $((${word_count:-0} & 8)) = 8
check "the installer names no machine-wide install (ALLUSERS)" sh -c "! msiinfo export '$msi' Property | grep -q '^ALLUSERS'"

older=$scratch/kuchtiklo-$older_version-x64.msi
unpacked=$scratch/unpacked
mkdir -p "$unpacked"
msiextract -C "$unpacked" "$msi" >/dev/null
exe=$(find "$unpacked" -name project1.exe | head -n1)
check "an older installer of the same program is made" build_msi "$exe" "$older_version" "$older"
check "the older version installs" msiexec /i "$(winepath -w "$older")"
check "it is listed once, as $older_version" one_entry_of "$older_version"

check "this version installs over it" msiexec /i "$(winepath -w "$msi")"
check "it is listed once, as $version: the older one was replaced" one_entry_of "$version"
entry=$(entries | head -n1)
check "the entry is called Kuchtiklo" test "$(value "$entry" DisplayName)" = Kuchtiklo
check "the entry names its publisher" test "$(value "$entry" Publisher)" = "The Kuchtiklo developers"
uninstall=$(value "$entry" UninstallString)
check "the entry has an uninstall command" grep -qiE '^msiexec(\.exe)? /x\{[0-9A-F-]{36}\}$' <<<"$uninstall"
product=${entry##*\\}
check "the entry's icon is the program's" cmp "$app_data/Microsoft/Installer/$product/kuchtiklo.ico" \
    "$root/resources/project1.ico"
check "the program is in a folder of its own" test -f "$folder/project1.exe"
check "the installed program is the one the installer carries" cmp "$folder/project1.exe" "$exe"
check "the Start menu has the shortcut Kuchtiklo" test -f "$shortcut"
# A shortcut holds its target's path in the ANSI code page and its icon's in UTF-16.
shortcut_paths=$({ strings -a "$shortcut"; strings -a -el "$shortcut"; } 2>/dev/null)
check "the shortcut starts the installed program" grep -qiF 'Kuchtiklo\project1.exe' <<<"$shortcut_paths"
check "the shortcut shows the program's icon" grep -qiF "$product\\kuchtiklo.ico" <<<"$shortcut_paths"
output=$(timeout 300 wine "$driver" --answer "$(winepath -w "$folder/project1.exe")" "$(winepath -w "$probe")" "$expected" 2>&1 | tr -d '\r')
check "the installed program answers 10 with $expected" grep -qx '[1-9][0-9]* passed, 0 failed' <<<"$output"
grep '^FAIL' <<<"$output"

check "it uninstalls" msiexec /x "$(winepath -w "$msi")"
check "the installed programs list no longer has it" test -z "$(entries)"
check "its folder is gone" test ! -e "$folder"
check "the shortcut is gone" test ! -e "$shortcut"
check "its icon is gone" test ! -e "$app_data/Microsoft/Installer/$product"
check "its registry settings are gone" sh -c "! timeout 60 wine reg query 'HKCU\\Software\\Kuchtiklo'"

finish
