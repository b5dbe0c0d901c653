#!/usr/bin/env bash
# Takes docs/screenshot-windows.png (10 kg typed and calculated),
# docs/screenshot-windows-error.png (the error box for "abc") and docs/screenshot-windows-150.png
# (10 kg again, with the display at 150 %) of project1.exe under Wine, typing and clicking with
# real X events. Needs what test-windows.sh needs, plus xdotool and imagemagick.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows-env.sh"

build=$root/build-win
docs=$root/docs
mkdir -p "$docs"

win_build "$build" Release
trap stop_windows_env EXIT
start_xvfb
start_wine_prefix "$build/screenshot-prefix"

# await_window NAME: the X window id of the first visible window titled NAME.
await_window() {
    for _ in $(seq 200); do
        if id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [[ -n $id ]]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    echo "no window \"$1\" appeared" >&2
    return 1
}

# shoot FILE WINDOW...: the screen cropped to the box around the given windows.
shoot() {
    local file=$1 left=100000 top=100000 right=0 bottom=0
    shift
    for window in "$@"; do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        ((X < left)) && left=$X
        ((Y < top)) && top=$Y
        ((X + WIDTH > right)) && right=$((X + WIDTH))
        ((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
    done
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$file"
    echo "wrote $file"
}

# click X Y: a left click at point X,Y of Form1's client area, which the window description
# places at 432,119 on screen.
click() { xdotool mousemove "$((432 + $1))" "$((119 + $2))" click 1; }

env -u LC_ALL LANG=sk_SK.UTF-8 wine "$build/project1.exe" >/dev/null 2>&1 &
form=$(await_window Form1)
sleep 1  # let the first paint finish
click 540 176   # into the input box
xdotool type --delay 50 10
click 543 252   # Výsledok
sleep 1
shoot "$docs/screenshot-windows.png" "$form"

click 540 176
xdotool key --delay 30 End BackSpace BackSpace BackSpace
xdotool type --delay 50 abc
click 543 252
box=$(await_window project1)
sleep 1
shoot "$docs/screenshot-windows-error.png" "$form" "$box"

# At 150 %: Wine reads the display's DPI as its wineserver starts, on a screen the window fits at that
# scale. The focus starts in the input box; Tab and Space press the button wherever the window lies.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
restart_display 1920x1200x24
env -u LC_ALL LANG=sk_SK.UTF-8 wine "$build/project1.exe" >/dev/null 2>&1 &
form=$(await_window Form1)
sleep 1
xdotool type --delay 50 10
xdotool key --delay 50 Tab space
sleep 1
shoot "$docs/screenshot-windows-150.png" "$form"
