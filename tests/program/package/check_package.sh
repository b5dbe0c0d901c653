#!/usr/bin/env bash
# Builds the .deb from a build tree, unpacks it into a scratch folder and checks what a
# desktop needs of it: the program, a valid menu entry, its icon at every size, valid
# AppStream data, and the packages it declares it needs; and what Debian asks of a package:
# lintian's verdict, the hardening of the program, its copyright file, changelog and manual page.
# Usage: check_package.sh path/to/build-dir ICON-SIZE...
set -uo pipefail
build=$(realpath "$1")
shift
icon_sizes=("$@")
((${#icon_sizes[@]})) || { echo "usage: $0 BUILD-DIR ICON-SIZE..." >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../../checks.sh"

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "0 passed, 1 failed"
    exit 1
fi
debs=("$scratch"/out/*.deb)
deb=${debs[0]}
root=$scratch/root
dpkg-deb -x "$deb" "$root"
id=sk.kuchtiklo.Kuchtiklo
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
icons=$root/usr/share/icons/hicolor

field() { dpkg-deb -f "$deb" "$1"; }
# `lists FIELD PACKAGE`: the control field names the package, with or without a version.
lists() { field "$1" | tr ',' '\n' | sed 's/^ *//; s/ *(.*//' | grep -qx "$2"; }
entry() { sed -n "s/^$1=//p" "$desktop"; }
is_png() { file -b "$1" | grep -q "^PNG image data, $2 x $2,"; }

check "one package is built" test ${#debs[@]} -eq 1
check "the program is in /usr/bin" test -x "$root/usr/bin/project1"
check "the program is a stripped executable" sh -c "file -b '$root/usr/bin/project1' | grep -q 'ELF.*executable.*, stripped'"
check "the menu entry is valid" desktop-file-validate "$desktop"
check "the menu entry starts the program" test "$(entry Exec)" = project1
check "the menu entry names its icon" test "$(entry Icon)" = "$id"
check "the menu entry is called Kuchtiklo" test "$(entry Name)" = Kuchtiklo
check "the menu entry explains itself in Slovak" test -n "$(entry 'Comment\[sk\]')"
check "the menu entry explains itself in English" test -n "$(entry Comment)"
check "the menu entry is filed under Education" sh -c "grep -qx 'Categories=Education;Math;' '$desktop'"
for size in "${icon_sizes[@]}"; do
    check "the icon at ${size}x${size}" is_png "$icons/${size}x${size}/apps/$(entry Icon).png" "$size"
done
check "the scalable icon" sh -c "file -b '$icons/scalable/apps/$id.svg' | grep -q 'SVG'"
# Kuchtiklo has no homepage. AppStream 1.0 (Debian 13) warns of a missing one and lets a component
# that truly has none lower that warning; AppStream 0.16 (Debian 12) has no such check to lower.
validate_appstream() {
    local said
    said=$(appstreamcli validate --no-net --override=url-homepage-missing=info "$1" 2>&1) && return 0
    grep -q "url-homepage-missing' is not recognized" <<<"$said" || { echo "$said"; return 1; }
    appstreamcli validate --no-net "$1"
}
check "the AppStream data is valid" validate_appstream "$metainfo"
check "the AppStream data launches the menu entry" grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
check "the package is kuchtiklo" test "$(field Package)" = kuchtiklo
# The package that holds a library, by this release's name: Debian 13 renamed the Qt libraries'
# packages for 64-bit time (libqt6core6t64), which still provide the old names, so a .deb built on
# Debian 12 installs there too.
holder() { dpkg -S "*/$1" 2>/dev/null | sed -n '1s/:.*//p'; }
for package in libc6 libstdc++6 "$(holder libQt6Core.so.6)" "$(holder libQt6Gui.so.6)" \
    "$(holder libQt6Widgets.so.6)" qt6-qpa-plugins; do
    check "it depends on ${package:-the package of a Qt library (not found on this system)}" lists Depends "$package"
done
check "it recommends the fallback face" lists Recommends fonts-comic-neue
check "it recommends Qt's translations of its own texts" lists Recommends qt6-translations-l10n
check "it recommends the Wayland plugin" lists Recommends qt6-wayland
check "it installs nothing outside /usr" sh -c "cd '$root' && test \"\$(ls -A)\" = usr"

# What a Debian maintainer checks before a package goes out.
doc=$root/usr/share/doc/kuchtiklo
# Lintian 2.122 (Debian 13) runs AppStream 1.0's validator, which fails for the missing homepage
# alone (see validate_appstream); it cannot lower that warning, and an override shipped in the
# package would be an unknown tag, so an error, to Debian 12's lintian, where releases are built.
# The AppStream data is checked above with only that warning lowered.
# shellcheck disable=SC2054  # lintian's own list, one argument
lintian_options=(--fail-on error,warning)
lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1 &&
    lintian_options+=(--suppress-tags appstream-metadata-validation-failed)
check "lintian finds no error and no warning" lintian "${lintian_options[@]}" "$deb"
# Debian 12's C start files carry no control flow protection marks, so the linker cannot mark the
# executable as a whole even though every object of the program is built with -fcf-protection.
# Branch protection is the arm64 counterpart of control flow protection; x86-64 has no such
# instructions, yet Debian 13's hardening-check asks for them on every architecture.
not_on_x86_64=()
[[ $(hardening-check --help) == *--nobranchprotection* ]] && not_on_x86_64+=(--nobranchprotection)
check "the program is hardened as Debian builds packages" hardening-check --nocfprotection "${not_on_x86_64[@]}" "$root/usr/bin/project1"
check "the copyright file is machine-readable" grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright"
for licence in Expat SIL-OFL-1.1; do
    check "the copyright file gives the $licence licence's text" grep -qx "License: $licence" "$doc/copyright"
done
check "the copyright file says where the picture comes from" grep -q '^Files: .*resources/meat.jpg' "$doc/copyright"
check "the copyright file says where the icon comes from" grep -q '^Files: .*resources/icon.svg' "$doc/copyright"
check "the changelog names this version" sh -c "zcat '$doc/changelog.gz' | head -n1 | grep -qF 'kuchtiklo ($(field Version))'"
check "the manual page reads without warnings" sh -c "man --warnings -E UTF-8 -l '$root/usr/share/man/man1/project1.1.gz' 2>&1 >/dev/null | (! grep .)"

finish
