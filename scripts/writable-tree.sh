# shellcheck shell=bash
# Shared by run.sh and test.sh (sourced, not run): stops with what to do when a folder the build
# writes to was left by an earlier run as root, which an ordinary user cannot write to.
require_writable_tree() {
    local tree=$1 stuck=()
    local place
    [ "$(id -u)" = 0 ] && return 0  # root writes anywhere
    for place in "$tree"/build* "$tree"/out "$tree"/tools/browser/node_modules; do
        [ -e "$place" ] || continue
        # One file of root's inside is enough to make cmake or npm fail halfway.
        if [ ! -w "$place" ] || [ -n "$(find "$place" ! -user "$(id -u)" -print -quit 2>/dev/null)" ]; then
            stuck+=("$place")
        fi
    done
    [ ${#stuck[@]} -eq 0 ] && return 0
    echo "These folders were made by another user (an earlier run as root?) and cannot be rebuilt by you:" >&2
    printf '  %s\n' "${stuck[@]}" >&2
    echo "Remove them once, then run this again:  sudo rm -rf ${stuck[*]}" >&2
    return 1
}
