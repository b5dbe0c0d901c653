#!/usr/bin/env python3
"""Checks that every file, folder, script and build target the docs name in backticks exists:
a doc that names what was renamed or removed tells a newcomer to look for what is not there.

A name with a slash or a file's ending is looked for as a path from the tree's root, then as a
path's end (`asyncify_only.txt`, `backends/web/`); a glob (`tests/program/browser/*.test.mjs`)
must match a file. A name that is a built file (`project1.js`, `bench/desktop/frame_probe` from its `.cpp`, `sw.js`)
counts when the build defines its program or the tree holds its template. A name ending in
`_tests` or `_test` must be a program or test the build defines, or a test script of the tree.
Usage: check_doc_names.py DOC..."""
import fnmatch
import re
import subprocess
import sys

ENDINGS = (".cpp", ".h", ".c", ".js", ".mjs", ".sh", ".py", ".cmake", ".toml", ".md", ".txt", ".svg",
           ".jpg", ".png", ".html", ".json", ".in", ".rc", ".ico", ".xml", ".desktop", ".webmanifest")
# What the build or a run makes, or what a reader finds on the machine: not files of the tree.
# An installed program's paths (`bin/project1`, `share/…`) are the packages', `kuchtiklo-…` the release's files.
OUTSIDE_TREE = ("build", "out/", "/", "~", "$", "%", "C:", "HKCU", "HKLM", "http", "bin/", "share/", "kuchtiklo-")


def tree_files():
    return subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"],
                          capture_output=True, text=True, check=True).stdout.split()


def build_names(files):
    """Every executable, library and test the CMake files define."""
    names = set()
    for path in files:
        if path.endswith(("CMakeLists.txt", ".cmake")):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            names.update(re.findall(r"add_(?:executable|library|test)\(\s*(?:NAME\s+)?([\w.-]+)", text))
            names.update(re.findall(r"kuchtiklo_gtest\(NAME\s+([\w.-]+)", text))
    return names


# What names no file: a media type (`application/wasm`) or a bare ending (`.wasm`).
MEDIA_TYPE = re.compile(r"(application|text|image|font|audio|video)/[\w.+-]+")


def is_path(name):
    return (("/" in name or name.endswith(ENDINGS)) and " " not in name and not name.startswith(OUTSIDE_TREE)
            and not MEDIA_TYPE.fullmatch(name) and not re.fullmatch(r"\.\w+", name))


def exists(name, files, folders, targets):
    name = name.rstrip("/").removeprefix("./")
    base = name.rsplit("/", 1)[-1]
    if base.rsplit(".", 1)[0] in targets or any(path.endswith("/" + base + ".in") for path in files):
        return True
    if "." not in base and any(path.startswith(name + ".") for path in files):  # a program built from its source
        return True
    if any(c in name for c in "*?["):
        return any(fnmatch.fnmatch(path, name) or fnmatch.fnmatch(path, "*/" + name) for path in files)
    return (name in files or name in folders or any(path.endswith("/" + name) for path in files)
            or any(folder.endswith("/" + name) for folder in folders))


def main():
    files = tree_files()
    folders = {path.rsplit("/", 1)[0] for path in files if "/" in path}
    folders |= {"/".join(folder.split("/")[:i]) for folder in folders for i in range(1, folder.count("/") + 1)}
    targets = build_names(files)
    missing = []
    for doc in sys.argv[1:]:
        with open(doc, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                for name in re.findall(r"`([^`\s]+)`", line):
                    name = name.split(":")[0] if re.match(r"^[\w./-]+:\d", name) else name
                    if is_path(name) and not exists(name, files, folders, targets):
                        missing.append(f"{doc}:{number}: no file or folder {name}")
                    elif (re.fullmatch(r"\w+_tests?", name) and name not in targets
                          and not any(path.endswith("/" + name + ".py") for path in files)):
                        missing.append(f"{doc}:{number}: no program or test {name} in the build")
    for line in missing:
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
