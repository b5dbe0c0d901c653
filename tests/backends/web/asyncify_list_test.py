#!/usr/bin/python3
"""The frames that may be on the stack when the page's program waits (platform/backends/web/
asyncify_only.txt) are named by pattern; a pattern that names nothing is only a warning to the
linker, and the program then stops at its first wait in the browser. Each pattern that names the
program's own code (not the C++ library's or Emscripten's start) must match a function defined in
the page's build.

Usage: asyncify_list_test.py LIST BUILD_DIR
"""
import fnmatch
import pathlib
import subprocess
import sys

# The C++ library's and Emscripten's own frames, which the program's objects do not define.
TOOLCHAIN_PREFIXES = ("std::", "__", "*__value_func", "dynCall_")


def defined_functions(build_dir):
    objects = [str(path) for path in pathlib.Path(build_dir).rglob("*.o") if "carried_window" not in str(path)]
    listing = subprocess.run(["emnm", "--demangle", "--defined-only", *objects],
                             capture_output=True, text=True, check=True).stdout
    names = set()
    for line in listing.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "TtWw":
            names.add(parts[2])
    return names


def main():
    list_path, build_dir = sys.argv[1:3]
    patterns = [line.strip() for line in open(list_path, encoding="utf-8") if line.strip()]
    names = defined_functions(build_dir)
    passed = failed = 0
    for pattern in patterns:
        if pattern.startswith(TOOLCHAIN_PREFIXES):
            continue
        if any(fnmatch.fnmatchcase(name, pattern) for name in names):
            passed += 1
        else:
            failed += 1
            print(f"FAIL {pattern}: names no function of the page's build (renamed or removed?)")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
