#!/usr/bin/env bash
# Runs COMMAND while Orca listens, as a blind user runs it: on a private virtual X server with
# openbox, accessibility bus and speech, its debug log (at $KUCHTIKLO_ORCA_LOG) as the ear. Speech
# goes to ALSA's null device, so that nothing waits for a sound card. Nothing of the caller's
# desktop is touched.
# Usage: orca_session.sh COMMAND [ARGUMENT...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")

if [ -z "${KUCHTIKLO_SR_INNER:-}" ]; then
    exec env KUCHTIKLO_SR_INNER=1 XDG_RUNTIME_DIR="$(mktemp -d)" HOME="$(mktemp -d)" timeout 400 \
        dbus-run-session -- "$0" "$@"
fi

source "$here/../../../scripts/xvfb.sh"
servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true; stop_xvfb; rm -rf "$XDG_RUNTIME_DIR" "$HOME"' EXIT
start_xvfb

mkdir -p "$HOME/.config/speech-dispatcher"
printf 'AudioOutputMethod "alsa"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultModule espeak-ng\n' \
    >"$HOME/.config/speech-dispatcher/speechd.conf"
printf 'pcm.!default { type null }\nctl.!default { type null }\n' >"$HOME/.asoundrc"

openbox >/dev/null 2>&1 &
servers+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done

# Accessibility is on before any program starts, as on a blind user's desktop: the accessibility
# bus says so to whoever asks (IsEnabled, ScreenReaderEnabled: what GNOME's settings turn on), and
# the session's environment says so too (GNOME_ACCESSIBILITY=1, as distributions made for blind
# users set it). Firefox asks once, as its first window opens, and waits a second at most for the
# bus's answer: on a busy machine its start outlasted that second, and it then built no
# accessibility tree for its whole life, so that Orca heard nothing of the page.
for property in IsEnabled ScreenReaderEnabled; do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status "string:$property" variant:boolean:true >/dev/null
    if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Get \
        string:org.a11y.Status "string:$property" | grep -q 'boolean true'; then
        echo "the accessibility bus did not keep $property on" >&2
        exit 1
    fi
done
export GNOME_ACCESSIBILITY=1

export KUCHTIKLO_ORCA_LOG=$HOME/orca.log
# Orca writes its debug log through a block buffer, minutes behind what it says; opened line by
# line instead, the log tells each step's words as they come.
/usr/bin/python3 - --replace --debug-file="$KUCHTIKLO_ORCA_LOG" >"$HOME/orca.out" 2>&1 <<'ORCA' &
import builtins, runpy, sys
plain_open = builtins.open
def line_buffered_log(file, mode="r", *args, **kwargs):
    if file == sys.argv[-1].split("=", 1)[1] and "w" in mode:
        kwargs["buffering"] = 1
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_log
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
ORCA
servers+=($!)
status=0
"$@" || status=$?
# Orca's own account of a failed run is the way to its cause: kept where the caller can read it.
if [ "$status" -ne 0 ]; then
    kept=$(mktemp "${TMPDIR:-/tmp}/kuchtiklo-orca-XXXXXX.log")
    cp "$KUCHTIKLO_ORCA_LOG" "$kept" && echo "Orca's debug log of this run: $kept" >&2
fi
exit "$status"
