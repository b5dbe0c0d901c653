#!/usr/bin/env bash
# Installs what building, running and testing need, from the packages of Debian 12 or 13.
# Packages already present are left alone, so a second run costs a second. Run as yourself: only
# the installing goes through sudo, and only when something is missing.
# Usage: install-deps.sh [run|web|test|bench]   (default: test; each takes in the ones before it)
set -euo pipefail

purpose=${1:-test}

run_packages=(
    build-essential cmake ninja-build pkg-config  # the compiler and build tools
    qt6-base-dev qt6-qpa-plugins                   # the Linux window system backend
    libtomlplusplus-dev                            # the window description parser
    fonts-dejavu-core                              # a font for the window system to fall back on
    fonts-comic-neue                               # the window's face where Balloon Bd AT is not installed
    xvfb xauth xdotool imagemagick                 # showing and photographing the window without a display
    qt6-translations-l10n                          # Qt's own texts (box buttons, input menu) in the user's language
)
test_packages=(
    libgtest-dev googletest                        # the unit test framework, and its sources for Windows
    locales                                        # Slovak and English locales for the tests
    at-spi2-core dbus python3 python3-pyatspi python3-xlib xclip  # driving the real window from outside
    file desktop-file-utils appstream              # building the .deb (cpack asks file) and validating its menu entry and AppStream data
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 zip  # the Windows executable
    unzip                                          # unpacking the Windows archive to test the copy that ships
    fontconfig                                     # fc-list: keeping the host's Comic Neue out of Wine's sight
    wine wine64                                    # running the Windows executable
    wixl msitools faketime                         # the Windows installer, made reproducibly
    lintian devscripts                             # checking the .deb as Debian does (lintian, hardening-check)
    clang libclang-rt-dev                          # libFuzzer and its runtime for the fuzz targets (the release's own clang)
    openbox x11-utils                              # a real window manager for the small-screen and lost-display tests, and xprop to await it
    weston qt6-wayland wayland-utils               # the window in a Wayland session, and wayland-info to await the compositor
    qt6-gtk-platformtheme gnome-themes-extra       # a dark desktop theme (Adwaita-dark) for the readability test
    orca speech-dispatcher speech-dispatcher-audio-plugins speech-dispatcher-espeak-ng espeak-ng  # what a blind user hears (Orca)
    shellcheck cppcheck pyflakes3                  # three of the linters (scripts/lint.sh); eslint and html-validate come from npm
    libx11-dev libxdamage-dev libxtst-dev          # the benchmark's probes, built with the tests: the first frame (X damage) and a click (XTEST)
)
web_packages=(
    emscripten                                     # the page: the program compiled to WebAssembly
    python3-fonttools python3-brotli               # the page's narrowed web font, as WOFF2
    zip                                            # the page's release archive
)
browser_test_packages=(
    chromium                                       # the browser the page's suite drives
    webkit2gtk-driver firefox-esr                  # the other engines phones use: WebKit (MiniBrowser) and Firefox
    nginx libnginx-mod-http-brotli-static          # the page on a web server set up as docs/hosting.md says (the suite runs its own)
)
bench_packages=(
    valgrind                                       # counting the instructions a click costs (callgrind)
    gnuplot-nox                                    # the benchmark chart
    python3-jinja2                                 # the benchmark page's prose, from its templates
)

# The browser tooling (tools/browser) runs on the Node.js of either release, 18 or 20. A Node.js
# with its npm installed from elsewhere (NodeSource's conflicts with Debian's npm) is used as it is.
command -v npm >/dev/null || browser_test_packages+=(nodejs npm)

wanted=("${run_packages[@]}")
case "$purpose" in
    run) ;;
    web) wanted+=("${web_packages[@]}") ;;
    test) wanted+=("${test_packages[@]}" "${web_packages[@]}" "${browser_test_packages[@]}") ;;
    bench) wanted+=("${test_packages[@]}" "${web_packages[@]}" "${browser_test_packages[@]}" "${bench_packages[@]}") ;;
    *) echo "usage: $0 [run|web|test|bench]" >&2; exit 2 ;;
esac

# Debian 12 is where releases are built; 13 is what a new machine gets today. Package names above
# exist in both.
. /etc/os-release 2>/dev/null || true
if [ "${ID:-}" != debian ] || { [ "${VERSION_ID:-}" != 12 ] && [ "${VERSION_ID:-}" != 13 ]; }; then
    echo "install-deps.sh supports Debian 12 and 13 only; this is ${PRETTY_NAME:-an unknown system}" >&2
    exit 1
fi

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

missing_locales=()
if [ "$purpose" != run ] && [ "$purpose" != web ]; then
    for locale in sk_SK.UTF-8 en_US.UTF-8; do
        locale -a 2>/dev/null | grep -qix "${locale/UTF-8/utf8}" || missing_locales+=("$locale")
    done
fi

[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

# Everything but the installing runs as the user; root needs no sudo (a container, CI).
as_root=()
if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing: ${missing[*]} ${missing_locales[*]}" >&2
        echo "There is no sudo here. As root, run: bash $(realpath "$0") $purpose" >&2
        echo "then run this command again as yourself." >&2
        exit 1
    fi
    echo "Installing what is missing needs root; sudo asks for your password."
    as_root=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

for locale in "${missing_locales[@]}"; do
    "${as_root[@]}" sed -i "s/^# *\(${locale} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${locale} UTF-8" /etc/locale.gen || echo "${locale} UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
done
[ ${#missing_locales[@]} -eq 0 ] || "${as_root[@]}" locale-gen >/dev/null
