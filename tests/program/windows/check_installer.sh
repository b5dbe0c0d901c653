#!/usr/bin/env bash
# A Windows installer end to end under Wine, as a user or an administrator runs it with msiexec,
# silently: an older version of the same scope installed first, this one upgrading it in place,
# the installed program answering, and the uninstall leaving nothing of it behind. The per-user
# package (kuchtiklo-VERSION-x64.msi) installs below the user's programs with entries under HKCU;
# the per-machine one (…-per-machine.msi) into Program Files, the all-users Start menu and HKLM.
# With OTHER, the installer of the other scope, both are installed side by side and removing
# that one leaves this one whole. Runs in the Wine prefix and on the display its caller exported
# (WINEPREFIX, DISPLAY).
# Usage: check_installer.sh INSTALLER.msi DRIVER.exe FONT_PROBE.dll EXPECTED_RESULT [OTHER.msi]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/release-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../checks.sh"
msi=$(realpath "$1")
driver=$2
probe=$3
expected=$4
other=${5:+$(realpath "$5")}
version=$(basename "$msi" | sed -n -E 's/^kuchtiklo-(.+)-x64(-per-machine)?\.msi$/\1/p')
scope=perUser
[[ $msi == *-per-machine.msi ]] && scope=perMachine
older_version=0.9.0
# Wine would otherwise copy the shortcut into this machine's own menus.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

user_folder() { winepath -u "$(timeout 60 wine cmd /c echo "%$1%" | tr -d '\r')"; }
start_menu="Microsoft/Windows/Start Menu/Programs"
if [[ $scope == perUser ]]; then
    folder=$(user_folder LOCALAPPDATA)/Programs/Kuchtiklo
    shortcut="$(user_folder APPDATA)/$start_menu/Kuchtiklo.lnk"
    icons=$(user_folder APPDATA)/Microsoft/Installer  # the products' icons, one folder each
    root_key=HKCU
else
    folder=$(user_folder ProgramW6432)/Kuchtiklo
    # Windows puts the Start menu folder of a package with ALLUSERS in the all-users menu
    # (%ProgramData%); Wine's msi always takes the user's ("FIXME: set to AllUsers profile path if
    # ALLUSERS is set"), so the shortcut is looked for there, and the package is checked for what
    # makes Windows choose the all-users menu.
    shortcut="$(user_folder APPDATA)/$start_menu/Kuchtiklo.lnk"
    icons=$(user_folder SystemRoot)/Installer
    root_key=HKLM
fi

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
if [[ $scope == perUser ]]; then
    check "the installer asks for no administrator" test $((${word_count:-0} & 8)) = 8
    check "the installer names no machine-wide install (ALLUSERS)" sh -c "! msiinfo export '$msi' Property | grep -q '^ALLUSERS'"
else
    # table NAME: the package's table of that name, a row a line, its fields apart by tabs.
    table() { msiinfo export "$msi" "$1" | tr -d '\r'; }
    all_users() { table Property | grep -qx $'ALLUSERS\t1'; }
    in_start_menu_folder() { table Shortcut | grep -q $'^KuchtikloShortcut\tProgramMenuFolder\t'; }
    check "the installer installs for every user (ALLUSERS 1)" all_users
    check "the installer needs an administrator, as Group Policy's machine install is" test $((${word_count:-0} & 8)) = 0
    check "its shortcut goes into the Start menu folder, the all-users one for ALLUSERS" in_start_menu_folder
fi

older=$scratch/kuchtiklo-$older_version-x64.msi
unpacked=$scratch/unpacked
mkdir -p "$unpacked"
msiextract -C "$unpacked" "$msi" >/dev/null
exe=$(find "$unpacked" -name project1.exe | head -n1)
check "an older installer of the same program is made" build_msi "$exe" "$older_version" "$older" "$scope"
check "the older version installs" msiexec /i "$(winepath -w "$older")"
check "it is listed once, as $older_version" one_entry_of "$older_version"

check "this version installs over it" msiexec /i "$(winepath -w "$msi")"
check "it is listed once, as $version: the older one was replaced" one_entry_of "$version"
entry=$(entries | head -n1)
# Wine lists a per-user product under HKLM as well, so only the machine's entry is checked for its root.
[[ $scope == perMachine ]] && check "the entry is under HKLM" test "${entry%%\\*}" = HKEY_LOCAL_MACHINE
check "the entry is called Kuchtiklo" test "$(value "$entry" DisplayName)" = Kuchtiklo
check "the entry names its publisher" test "$(value "$entry" Publisher)" = "The Kuchtiklo developers"
uninstall=$(value "$entry" UninstallString)
check "the entry has an uninstall command" grep -qiE '^msiexec(\.exe)? /x\{[0-9A-F-]{36}\}$' <<<"$uninstall"
product=${entry##*\\}
check "the entry's icon is the program's" cmp "$icons/$product/kuchtiklo.ico" "$root/resources/project1.ico"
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

if [[ -n $other ]]; then
    check "the other scope's installer installs beside it" msiexec /i "$(winepath -w "$other")"
    check "both are listed, each once" test "$(entries | wc -l)" = 2
    check "the other scope's installer uninstalls" msiexec /x "$(winepath -w "$other")"
    check "this one is still listed, once" one_entry_of "$version"
    check "its program is still there" test -f "$folder/project1.exe"
    # Under Wine both shortcuts are the one file of the user's menu (above); on Windows each has its own.
fi

check "it uninstalls" msiexec /x "$(winepath -w "$msi")"
check "the installed programs list no longer has it" test -z "$(entries)"
check "its folder is gone" test ! -e "$folder"
check "the shortcut is gone" test ! -e "$shortcut"
check "its icon is gone" test ! -e "$icons/$product"
check "its registry settings are gone" sh -c "! timeout 60 wine reg query '$root_key\\Software\\Kuchtiklo'"

finish
