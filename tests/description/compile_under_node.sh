#!/usr/bin/env bash
# The page's build runs the description compiler under Node.js: its exit code is what stops that
# build on a faulty description, so it must be the tool's own, and it must leave no source behind.
#   tests/description/compile_under_node.sh BUILD_WEB_DIR
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
tool=$1/platform/compile_description.js
fixtures=$here/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/checks.sh
source "$here/../checks.sh"

sound() {
    node "$tool" "$fixtures/every_setting.toml" TEverySettingForm "$work/sound.cpp" &&
        grep -qF 'const CompiledDescription registration("TEverySettingForm"sv, Describe);' "$work/sound.cpp"
}
faulty() {
    local said
    if said=$(node "$tool" "$fixtures/fault_on_line_7.toml" TFaultForm "$work/faulty.cpp" 2>&1); then
        echo "exited 0"
        return 1
    fi
    grep -qF 'TFaultForm window description, line 7: form.ClientWidth: expected a whole number' <<<"$said" &&
        [[ ! -e $work/faulty.cpp ]]
}

check "a sound description is written as code" sound
check "a faulty one fails with the line and the setting, and leaves no file" faulty
finish
