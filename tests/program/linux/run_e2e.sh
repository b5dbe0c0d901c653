#!/usr/bin/env bash
# Runs the end-to-end checks of the real executable on a private virtual X server and
# accessibility bus, so that nothing of the caller's desktop is touched. With `wayland`, a private
# weston runs on that X server as its screen and keyboard, and the program talks Wayland to it.
# Usage: run_e2e.sh checks.py path/to/project1 [wayland]
set -euo pipefail
checks=$(realpath "$1")
program=$(realpath "$2")
system=${3:-x11}

if [ -z "${KUCHTIKLO_E2E_INNER:-}" ]; then
    # A runtime folder of its own, known to the session bus and all it starts: the accessibility
    # bus and the compositor put their sockets there, out of reach of any other run.
    exec env KUCHTIKLO_E2E_INNER=1 XDG_RUNTIME_DIR="$(mktemp -d)" timeout 300 dbus-run-session -- "$0" "$@"
fi

source "$(dirname "$(realpath "$0")")/../../../scripts/xvfb.sh"
runtime=$XDG_RUNTIME_DIR
servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true; stop_xvfb; rm -rf "$runtime"' EXIT
start_xvfb

# Qt publishes its accessibility tree only where it finds the bus.
# The bus starts on the first request for its address; wait until it answers, so that the
# program does not come up before it and decide that nobody listens.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
# Then the checks say on the bus that a screen reader runs, as Orca does when it starts; Qt
# publishes its tree for that alone (it is the test of what a blind user's screen reader finds).
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null
export QT_QPA_PLATFORM=xcb

if [ "$system" = wayland ]; then
    # Drawn in software, so no GPU is needed. The compositor's own input devices are its X
    # window's: keys typed there reach the focused Wayland client as a real keyboard's would.
    export WAYLAND_DISPLAY=kuchtiklo-e2e XDG_SESSION_TYPE=wayland
    weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --idle-time=0 --width=1200 --height=900 \
        >"$runtime/weston.log" 2>&1 &
    servers+=($!)
    for _ in $(seq 100); do timeout 10 wayland-info >/dev/null 2>&1 && break; sleep 0.1; done
    timeout 10 wayland-info >/dev/null 2>&1 || { cat "$runtime/weston.log" >&2; echo "weston did not start" >&2; exit 1; }
    # Qt finds Wayland by itself, as in a desktop session; the checks hide the X server from it.
    unset QT_QPA_PLATFORM
fi

/usr/bin/python3 "$checks" "$program"
