# shellcheck shell=bash
# Shared by the release scripts (sourced, not run): what makes two builds of one commit give the
# same bytes, and the packing of artefacts. Every time an artefact carries is the last commit's
# (SOURCE_DATE_EPOCH, which compilers, CPack and Debian's tools read), in UTC.

root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || {
        echo "no git history in $root: set SOURCE_DATE_EPOCH to the time the artefacts should carry" >&2
        exit 1
    }
fi
export SOURCE_DATE_EPOCH TZ=UTC

# project_version BUILD_DIR: the version CMake's project() gave that build.
project_version() { sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"; }

# pack_zip ARCHIVE DIR: a zip of DIR's files, in a fixed order, each dated SOURCE_DATE_EPOCH and with
# no owners or extra times; the files are dated in a scratch copy, not where the build left them.
pack_zip() {
    local archive=$1 stage
    stage=$(mktemp -d)
    cp -r "$2/." "$stage"
    find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    rm -f "$archive"
    (cd "$stage" && find . -type f | LC_ALL=C sort | sed 's|^\./||' | zip -X -D -q "$archive" -@)
    rm -rf "$stage"
}

# build_msi EXE VERSION OUTPUT [SCOPE]: the Windows installer of packaging/windows/kuchtiklo.wxs for EXE,
# for the current user (SCOPE perUser, the default) or for every user of the machine (perMachine).
# wixl stamps the package with the clock and a random package code: it runs at SOURCE_DATE_EPOCH's
# time under faketime, and msibuild then sets the package code, which is derived from what the
# package holds, as Windows asks of two different packages. Each version has a product code of its
# own, derived from the version and the scope, so that a newer one upgrades an older one in place.
build_msi() {
    local exe=$1 version=$2 scope=${4:-perUser} output stage when product package
    output=$(realpath -m "$3")
    stage=$(mktemp -d)
    cp "$exe" "$stage/project1.exe"
    cp "$root/resources/project1.ico" "$stage/project1.ico"
    cp "$root/packaging/copyright" "$stage/copyright.txt"
    touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
    # The per-user product keeps the codes it has always had; the per-machine one's name its scope.
    local named=$version
    [[ $scope == perUser ]] || named="$scope $version"
    product=$(msi_code "product $named")
    package=$(msi_code "package $named $(cat "$stage"/* | sha256sum | cut -d' ' -f1)")
    when=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')
    rm -f "$output"
    mkdir -p "$(dirname "$output")"
    (cd "$stage" &&
        faketime -f "$when" wixl --arch x64 -D Scope="$scope" -D Version="$version" -D ProductCode="$product" \
            -o "$output" "$root/packaging/windows/kuchtiklo.wxs" &&
        faketime -f "$when" msibuild "$output" -s "Kuchtiklo: how much does meat weigh once cooked?" \
            "The Kuchtiklo developers" "x64;1033" "{$package}" &&
        test -s "$output")  # wixl reports a file it cannot write, but still ends with success
    local status=$?
    rm -rf "$stage"
    return $status
}

# msi_code TEXT: a GUID that is always the same for TEXT (a name-based UUID in Kuchtiklo's own namespace).
msi_code() {
    python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID("6d7c1e2a-4b1f-4c56-9e0a-3f1b2c8d5a71"), sys.argv[1])).upper())' "$1"
}
