#!/usr/bin/env bash
# Tries the README's set-up as a new user would, on a stock Debian made only from Debian's
# packages: builds a minimal RELEASE with mmdebstrap from the mirror this machine's apt uses,
# clones the current commit into it and, inside it,
#   1. an ordinary user without sudo runs run.sh and is told what to run as root;
#   2. root runs the README's two commands (run.sh, then test.sh);
#   3. the ordinary user runs run.sh in a clone of their own;
#   4. root installs the .deb built on Debian 12 (DEB, or one built here when this is Debian 12)
#      and starts it.
# Says per step what passed; mounts and folders are removed whatever happens. Needs root.
# Usage: test-fresh-debian.sh RELEASE [DEB]    (RELEASE: bookworm or trixie)
set -uo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
release=${1:?usage: test-fresh-debian.sh bookworm|trixie [kuchtiklo.deb]}
deb=${2:+$(realpath "$2")}

[ "$(id -u)" = 0 ] || { echo "test-fresh-debian.sh builds and enters a chroot: run it as root" >&2; exit 1; }
case $release in bookworm | trixie) ;; *) echo "RELEASE is bookworm or trixie" >&2; exit 2 ;; esac
command -v mmdebstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq mmdebstrap >/dev/null

work=$(mktemp -d /var/tmp/kuchtiklo-fresh-XXXXXX)
system=$work/$release
cleanup() {
    if [ -d "$system" ]; then
        umount --recursive --lazy "$system/proc" "$system/sys" "$system/dev" 2>/dev/null
    fi
    # Never delete through a mount that is still there: it would reach the host's /dev or /sys.
    if findmnt --list --noheadings --output TARGET | grep -q "^$work"; then
        echo "Mounts under $work remain; remove it by hand once they are gone." >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

results=()
step() {
    local name=$1
    shift
    echo "=== $name"
    local started=$SECONDS
    if "$@"; then
        results+=("passed  $name ($((SECONDS - started)) s)")
    else
        results+=("FAILED  $name ($((SECONDS - started)) s)")
    fi
}
report() {
    echo
    echo "Fresh Debian $release:"
    printf '  %s\n' "${results[@]}"
    ! printf '%s\n' "${results[@]}" | grep -q '^FAILED'
}

# The mirrors this machine's apt already reads, for the archive and for security updates.
# shellcheck disable=SC2016  # $(REPO_URI) is apt-get's own field, not the shell's
mirror_of() { apt-get indextargets --format '$(REPO_URI)' "Identifier: Packages" | grep -E "$1" | sort -u | head -n1; }
archive=$(mirror_of '/debian/?$')
security=$(mirror_of '/debian-security/?$')
[ -n "$archive" ] || { echo "no Debian mirror found in this machine's apt sources" >&2; exit 1; }
sources=("deb $archive $release main" "deb $archive $release-updates main")
[ -n "$security" ] && sources+=("deb $security $release-security main")

in_system() { chroot "$system" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb HOME=/root "$@"; }
as_cook() { chroot "$system" runuser -u cook -- env -i PATH=/usr/bin:/bin HOME=/home/cook "$@"; }

# Where this machine reaches the npm registry through a proxy of its network, it trusts that
# proxy's certificate authority, added locally; the stock system is given the same, as its owner
# on such a network would add it.
trust_what_this_machine_trusts() {
    compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null || return 0
    cp /usr/local/share/ca-certificates/*.crt "$system/usr/local/share/ca-certificates/" &&
        in_system update-ca-certificates >/dev/null
}

make_system() {
    # git: the user cloned the project, so they have it; passwd (useradd), which every installed
    # Debian has (Priority: required), for the ordinary user.
    mmdebstrap --quiet --variant=apt --include=git,ca-certificates,passwd "$release" "$system" \
        "$(printf '%s\n' "${sources[@]}")" &&
        cp /etc/resolv.conf "$system/etc/resolv.conf" &&
        trust_what_this_machine_trusts &&
        for place in proc sys dev; do
            mount --rbind "/$place" "$system/$place" && mount --make-rslave "$system/$place" || return 1
        done &&
        in_system useradd --create-home --shell /bin/bash cook &&
        git clone --quiet "$root" "$system/root/kuchtiklo" &&
        git clone --quiet "$root" "$system/home/cook/kuchtiklo" &&
        in_system chown -R cook:cook /home/cook/kuchtiklo
}

user_without_sudo_is_told() {
    local said
    said=$(as_cook bash -c 'cd ~/kuchtiklo && bash scripts/run.sh' 2>&1)
    local status=$?
    echo "$said" | tail -n 4
    [ $status -ne 0 ] && grep -q "As root, run: bash .*install-deps.sh run" <<<"$said"
}

root_runs() { in_system bash -c "cd /root/kuchtiklo && bash scripts/$1"; }

screenshot_saved() { [ -s "$system/$1" ] && file -b "$system/$1" | grep -q '^PNG image data, 7[0-9][0-9] x'; }

root_starts_the_program() { root_runs run.sh && screenshot_saved root/kuchtiklo/build-release/screenshot.png; }

user_starts_the_program() {
    as_cook bash -c 'cd ~/kuchtiklo && bash scripts/run.sh' &&
        screenshot_saved home/cook/kuchtiklo/build-release/screenshot.png
}

deb_from_debian_12() {
    [ -n "$deb" ] && return 0
    . /etc/os-release
    [ "$VERSION_ID" = 12 ] || { echo "this machine is not Debian 12: pass the .deb built there" >&2; return 1; }
    cmake -S "$root" -B "$work/deb-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUCHTIKLO_TESTS=OFF >/dev/null &&
        cmake --build "$work/deb-build" >/dev/null &&
        (cd "$work/deb-build" && cpack >/dev/null) &&
        deb=$(ls "$work"/deb-build/kuchtiklo_*_amd64.deb)
}

package_installs_and_starts() {
    deb_from_debian_12 || return 1
    cp "$deb" "$system/tmp/kuchtiklo.deb" &&
        in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/kuchtiklo.deb >/dev/null &&
        in_system dpkg-query -W kuchtiklo &&
        in_system bash /root/kuchtiklo/scripts/screenshot-linux.sh /usr/bin/project1 /tmp/package.png &&
        screenshot_saved tmp/package.png
}

step "a minimal Debian $release from Debian's packages, with this commit cloned into it" make_system
if printf '%s\n' "${results[@]}" | grep -q '^FAILED'; then report; exit 1; fi
step "an ordinary user without sudo is told what to run as root" user_without_sudo_is_told
step "root: bash scripts/run.sh" root_starts_the_program
step "root: bash scripts/test.sh" root_runs test.sh
step "an ordinary user: bash scripts/run.sh" user_starts_the_program
step "the .deb built on Debian 12 installs and starts" package_installs_and_starts
report
