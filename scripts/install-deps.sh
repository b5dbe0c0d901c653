#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian 12's packages; run as root.
# Packages already present are left alone, so a second run costs a second.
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
    clang-14 libclang-rt-14-dev                    # libFuzzer and its runtime for the fuzz targets
    openbox x11-utils                              # a real window manager for the small-screen and lost-display tests, and xprop to await it
    weston qt6-wayland                             # the window in a Wayland session
    qt6-gtk-platformtheme gnome-themes-extra       # a dark desktop theme (Adwaita-dark) for the readability test
)
web_packages=(
    emscripten                                     # the page: the program compiled to WebAssembly
    python3-fonttools python3-brotli               # the page's narrowed web font, as WOFF2
    zip                                            # the page's release archive
)
browser_test_packages=(
    chromium                                       # the browser the page's suite drives
    webkit2gtk-driver firefox-esr                  # the other engines phones use: WebKit (MiniBrowser) and Firefox
)
bench_packages=(
    libx11-dev libxdamage-dev                      # the first-frame probe watches the X server
    libxtst-dev                                    # the click probe plays the user through XTEST
    valgrind                                       # counting the instructions a click costs (callgrind)
    gnuplot-nox                                    # the benchmark chart
)

wanted=("${run_packages[@]}")
case "$purpose" in
    run) ;;
    web) wanted+=("${web_packages[@]}") ;;
    test) wanted+=("${test_packages[@]}" "${web_packages[@]}" "${browser_test_packages[@]}") ;;
    bench) wanted+=("${test_packages[@]}" "${web_packages[@]}" "${browser_test_packages[@]}" "${bench_packages[@]}") ;;
    *) echo "usage: $0 [run|web|test|bench]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ "$purpose" != run ] && [ "$purpose" != web ]; then
    for locale in sk_SK.UTF-8 en_US.UTF-8; do
        if ! locale -a 2>/dev/null | grep -qix "${locale/UTF-8/utf8}"; then
            sed -i "s/^# *\(${locale} UTF-8\)/\1/" /etc/locale.gen
            grep -q "^${locale} UTF-8" /etc/locale.gen || echo "${locale} UTF-8" >>/etc/locale.gen
            locale-gen >/dev/null
        fi
    done
fi
