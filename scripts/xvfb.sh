# shellcheck shell=bash
# Shared by the scripts and tests that need a display (sourced, not run): a private virtual X
# server. start_xvfb [SIZE] starts one with one screen of SIZE (default 1280x1024x24) on a display
# it picks itself, exports DISPLAY once it is ready and keeps its process in xvfb_pid; stop_xvfb
# ends it. Every wait is bounded.
xvfb_pid=

start_xvfb() {
    local ready
    ready=$(mktemp)
    # -noreset: by default the server resets when its last client leaves. A poll (xprop waiting for
    # openbox) that came and went before openbox got in reset it under openbox, which then failed
    # to open the display, about once in thirty starts.
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3>"$ready" >/dev/null 2>&1 &
    xvfb_pid=$!
    # On a busy machine the server may take seconds to come up.
    for _ in $(seq 300); do
        [[ -s $ready ]] && break
        sleep 0.1
    done
    if [[ ! -s $ready ]]; then
        echo "Xvfb did not start" >&2
        rm -f "$ready"
        return 1
    fi
    DISPLAY=:$(head -n1 "$ready")
    export DISPLAY
    rm -f "$ready"
}

stop_xvfb() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=
}
