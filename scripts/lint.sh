#!/usr/bin/env bash
# The field's linters over the whole tree, each at zero findings: shellcheck (.shellcheckrc), eslint
# (eslint.config.mjs), html-validate on the built page (.htmlvalidate.mjs), pyflakes and cppcheck;
# and the docs' names of files, scripts and tests, each of which must exist (tools/check_doc_names.py).
# Each takes seconds. clang-tidy takes many minutes, so it is run by hand (docs/testing.md).
set -uo pipefail
root=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
cd "$root" || exit 1

bash scripts/build-web.sh --tests >/dev/null || exit 1
bash tools/browser/install.sh || exit 1

passed=0
failed=0
lint() {
    local name=$1
    shift
    if "$@"; then
        echo "PASS $name"
        passed=$((passed + 1))
    else
        echo "FAIL $name"
        failed=$((failed + 1))
    fi
}

mapfile -t shell_scripts < <(git ls-files '*.sh' .ci/run)
mapfile -t python_files < <(git ls-files '*.py')
mapfile -t cpp_files < <(git ls-files '*.cpp' '*.h' '*.c')
bin=tools/browser/node_modules/.bin

lint shellcheck shellcheck "${shell_scripts[@]}"
# The tree's scripts, and the service worker as the build fills it in (build-web is left out else).
eslint_all() { "$bin/eslint" . && "$bin/eslint" --no-ignore build-web/site/sw.js; }
lint eslint eslint_all
lint html-validate "$bin/html-validate" build-web/site/index.html build-web/site-without-description/index.html
lint pyflakes pyflakes3 "${python_files[@]}"
mapfile -t docs < <(git ls-files README.md 'docs/*.md')
lint "docs' names" /usr/bin/python3 tools/check_doc_names.py "${docs[@]}"
# Every configuration of each file, the Linux, Windows and browser code alike; the toolkits'
# headers are not read, only what googletest's and Qt's macros mean. Every branch is followed where
# cppcheck would else stop early (2.11 and later, Debian 13's), which it reports as a finding.
# The help is read whole: with pipefail, "| grep -q" can end cppcheck by SIGPIPE mid-help and
# so take the option away at random.
cppcheck_depth=()
[[ $(cppcheck --help) == *--check-level* ]] && cppcheck_depth=(--check-level=exhaustive)
lint cppcheck cppcheck --quiet --error-exitcode=1 "${cppcheck_depth[@]}" --enable=warning,performance,portability --std=c++20 \
    --language=c++ --library=googletest --library=qt --inline-suppr --suppress=missingIncludeSystem \
    -I platform -I . "${cpp_files[@]}"

echo "Linters: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
