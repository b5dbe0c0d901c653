# shellcheck shell=bash
# Shared by the Windows scripts (sourced, not run): the MinGW-w64 cross build, a private X server
# and a fresh Wine prefix. Every wait is bounded.

root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
toolchain=$root/cmake/mingw-w64-x86_64.cmake
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
wine_started=

# win_build DIR BUILD_TYPE [CMAKE_OPTION...]: configures and builds the Windows executables into DIR.
win_build() {
    local dir=$1 type=$2 generator=()
    shift 2
    command -v ninja >/dev/null && generator=(-G Ninja)
    cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" --parallel 2
}

# hide_host_fonts FAMILY CONFIG: Wine draws with the host's fonts, which a Windows machine does
# not have. Programs started from here on see every host font folder but those holding FAMILY,
# through the fontconfig file CONFIG.
hide_host_fonts() {
    local hidden
    hidden=$(fc-list -f '%{file}\n' ":family=$1" | sed 's|/[^/]*$||' | sort -u)
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        fc-list -f '%{file}\n' | sed 's|/[^/]*$||' | sort -u | grep -vxF -e "${hidden:-/nonexistent}" | sed 's|.*|  <dir>&</dir>|'
        echo "  <cachedir>$2.cache</cachedir>"
        echo '</fontconfig>'
    } >"$2"
    export FONTCONFIG_FILE=$2
}

# start_wine_prefix DIR: a new 64-bit prefix in DIR, quiet, with windows Wine draws itself.
# Comic Neue, the face project1.exe carries for where Balloon Bd AT is missing, is hidden from
# it, so that the program draws with its own copy, as on Windows.
start_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    rm -rf "$WINEPREFIX"
    hide_host_fonts "Comic Neue" "$WINEPREFIX.fonts.conf"
    wine_started=1
    # No Mono or Gecko: nothing here needs them, and their installers would wait for a download.
    WINEDLLOVERRIDES="mscoree,mshtml=" timeout 180 wine wineboot -i >"$WINEPREFIX.log" 2>&1 || {
        echo "wineboot failed, see $WINEPREFIX.log" >&2
        return 1
    }
    # Unmanaged windows: no 2 s waits for a window manager that is not there.
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

stop_windows_env() {
    if [[ -n $wine_started ]]; then timeout 30 wineserver -k 2>/dev/null || true; fi
    stop_xvfb
}

# restart_display SIZE: the Wine prefix's programs on a new X server with one screen of SIZE.
restart_display() {
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
    stop_xvfb
    start_xvfb "$1"
}

# A Windows path for a file of this machine, for programs that start other programs.
win_path() { winepath -w "$1" 2>/dev/null; }
