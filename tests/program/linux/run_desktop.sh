#!/usr/bin/env bash
# Shows the real program on virtual screens of the sizes people have, each under a real window
# manager (openbox), and checks where the window lands; on one, under a dark GTK theme, checks
# that its labels stay readable.
# Usage: run_desktop.sh path/to/project1
set -euo pipefail
here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")

if [ -z "${KUCHTIKLO_DESKTOP_INNER:-}" ]; then
    exec env KUCHTIKLO_DESKTOP_INNER=1 timeout 600 dbus-run-session -- "$0" "$@"
fi

source "$here/../../../scripts/xvfb.sh"
wm='' status=0
wm_log=$(mktemp)
stop() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    wm=
    stop_xvfb
}
trap 'stop; rm -f "$wm_log"' EXIT

# desktop SIZE: a virtual screen of SIZE (WxHxDEPTH) with openbox managing it, as DISPLAY.
desktop() {
    start_xvfb "$1"
    openbox --sm-disable >"$wm_log" 2>&1 &
    wm=$!
    # Ready once it announces itself on the root window; on a busy machine that may take a while.
    for _ in $(seq 300); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start:" >&2; cat "$wm_log" >&2; return 1; }
}

export QT_QPA_PLATFORM=xcb LANG=sk_SK.UTF-8 LC_ALL=
for size in 1024x600x24 1366x768x24 1280x1024x24; do
    echo "== $size under openbox"
    desktop "$size"
    /usr/bin/python3 "$here/desktop_check.py" -- "$program" || status=1
    stop
done

echo "== 1366x768x24 under openbox, with a panel along the top"
desktop 1366x768x24
/usr/bin/python3 "$here/desktop_check.py" --panel 32 -- "$program" || status=1
stop

echo "== 1280x1024x24 under openbox, dark GTK theme"
desktop 1280x1024x24
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark /usr/bin/python3 "$here/desktop_check.py" --contrast -- "$program" || status=1
stop
exit $status
