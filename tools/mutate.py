#!/usr/bin/env python3
"""Mutation run: makes one small change at a time to the layer's and the program's C++ (a bound
moved by one, a comparison or a condition turned, a check deleted), rebuilds a copy of the tree and
runs the googletest suites on it. A change no test notices is a survivor: a fault a slip of the hand
could bring in unseen. Survivors judged unable to change what a user sees are listed, with the
reason, in tools/mutation-equivalents.txt and counted apart.

    tools/mutate.py [--only PATH[:LINE]]... [--commit COMMIT] [--again REPORT] [--report FILE] [--jobs N]
                    [--timeout SECONDS] [FOLDER_OR_FILE...]

Without folders it walks platform/rtl, platform/description, platform/gui and unit1.cpp. The copy
and its build live in build-mutation/; the checkout itself is never written to. Prints one line a
survivor and a table per folder: made, killed, survived, equivalent, not compiled."""

import argparse
import collections
import json
import os
import re
import signal
import subprocess
import sys
import time

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
WORK = os.path.join(ROOT, "build-mutation")
COPY = BUILD = ""  # the copy changed and its build: one pair for the checkout, one for each commit
DEFAULT_SCOPE = ["platform/rtl", "platform/description", "platform/gui", "unit1.cpp"]
EQUIVALENTS = os.path.join(ROOT, "tools", "mutation-equivalents.txt")
# Built only for Windows, or only for the browser: no Linux test can reach them.
NOT_BUILT_HERE = {"platform/rtl/resources_win32.cpp"}

# Each rule: a pattern over a line's code (comments and texts blanked) and what to put instead.
# Binary operators stand between blanks in this tree (clang-format), which tells a comparison
# from a template's angle brackets.
SWAPS = [
    (r" <= ", " < "), (r" < ", " <= "), (r" >= ", " > "), (r" > ", " >= "),
    (r" == ", " != "), (r" != ", " == "), (r" && ", " || "), (r" \|\| ", " && "),
    (r" \+ ", " - "), (r" - ", " + "), (r" \* ", " / "),
    (r"\+\+", "--"), (r"(?<![-\w])--(?=\w)|(?<=\w)--(?![-\w])", "++"),
    (r"\btrue\b", "false"), (r"\bfalse\b", "true"),
    (r"!(?=[\w(])", ""),
]
NUMBER = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")
CHARACTER = re.compile(r"'([0-9A-Za-z])'")
# A whole check on one line: `if (...) statement;`, deleted.
ONE_LINE_CHECK = re.compile(r"^\s*if \(.*\) [^{]*;\s*$")


def code_of(line):
    """The line with its comment cut and the insides of its texts blanked, so that no rule
    changes a message or a comment; character literals stay, for the character rule."""
    out, i, quote = [], 0, None
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            out.append(c if c == quote else " ")
            quote = None if c == quote else quote
        elif c == '"':
            quote = c
            out.append(c)
        elif c == "'":
            end = line.find("'", i + (3 if line.startswith("\\", i + 1) else 2))
            end = len(line) - 1 if end < 0 else end
            out.append(line[i:end + 1])
            i = end + 1
            continue
        elif line.startswith("//", i):
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)


def mutants_of(path, lines):
    """Every single change of the file, as (line number, new line, what was changed)."""
    found = []
    in_block_comment = False
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if in_block_comment:
            in_block_comment = "*/" not in stripped
            continue
        if stripped.startswith("/*"):
            in_block_comment = "*/" not in stripped
            continue
        if stripped.startswith("#") or not stripped:
            continue
        code = code_of(line)
        for pattern, replacement in SWAPS:
            for match in re.finditer(pattern, code):
                new = line[:match.start()] + replacement + line[match.end():]
                found.append((number, new, f"{match.group(0).strip()} -> {replacement.strip() or '(removed)'}"))
        for match in NUMBER.finditer(code):
            value = int(match.group(1))
            for other in (value + 1, value - 1):
                if other >= 0:
                    new = line[:match.start()] + str(other) + line[match.end():]
                    found.append((number, new, f"{value} -> {other}"))
        for match in CHARACTER.finditer(code):
            other = chr(ord(match.group(1)) + 1)
            new = line[:match.start(1)] + other + line[match.end(1):]
            found.append((number, new, f"'{match.group(1)}' -> '{other}'"))
        if ONE_LINE_CHECK.match(code):
            found.append((number, "\n", "check deleted"))
    return found


def files_of(commit):
    """The tree's files and their contents: a commit's, or the checkout's as it is now."""
    if commit:
        names = subprocess.run(["git", "-C", ROOT, "ls-tree", "-r", "-z", "--name-only", commit],
                               check=True, capture_output=True).stdout.decode().split("\0")
        for name in filter(None, names):
            yield name, subprocess.run(["git", "-C", ROOT, "show", f"{commit}:{name}"],
                                       check=True, capture_output=True).stdout
        return
    listed = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            check=True, capture_output=True).stdout
    for name in filter(None, listed.decode().split("\0")):
        if os.path.isfile(os.path.join(ROOT, name)):
            with open(os.path.join(ROOT, name), "rb") as f:
                yield name, f.read()


def refresh_copy(commit):
    """The copy holds the tree's files; a file that differs is written anew, with a new time, so that
    the build redoes it (a change left by an interrupted run included), and the others are left alone."""
    for name, content in files_of(commit):
        target = os.path.join(COPY, name)
        if os.path.exists(target):
            with open(target, "rb") as f:
                if f.read() == content:
                    continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(content)
        os.chmod(target, 0o755 if name.endswith((".sh", ".py")) else 0o644)


def googletest_programs():
    """Each quick test's name and the programs it runs: a program of the build, run as it is or
    through tests/run_to_end.sh (the end-to-end tests are scripts of the source and take minutes),
    and the build's programs it runs in turn, which its REQUIRED_FILES name."""
    listed = subprocess.run(["ctest", "--test-dir", BUILD, "--show-only=json-v1"],
                            check=True, capture_output=True, text=True).stdout
    programs = {}
    for test in json.loads(listed)["tests"]:
        command = test.get("command") or [""]
        if not command[-1].startswith(BUILD + os.sep) or any(os.path.basename(word) != "run_to_end.sh"
                                                             for word in command[:-1]):
            continue
        required = [path for prop in test.get("properties", []) if prop["name"] == "REQUIRED_FILES"
                    for path in prop["value"] if path.startswith(BUILD + os.sep)]
        programs[test["name"]] = [command[-1], *required]
    return programs


def build(programs, jobs):
    """Builds the test programs; returns whether it worked and the tests one of whose programs was
    made anew, which are the tests that reach the changed file."""
    every = {program for runs in programs.values() for program in runs}
    before = {program: os.stat(program).st_mtime_ns if os.path.exists(program) else 0 for program in every}
    targets = sorted({os.path.basename(program) for program in every})
    # A change to the build's own description compiler can make it write broken UTF-8, which the
    # compiler then quotes in its errors.
    result = subprocess.run(["cmake", "--build", BUILD, "--parallel", str(jobs), "--target", *targets],
                            capture_output=True, text=True, errors="replace")
    remade = {p for p in before if os.path.exists(p) and os.stat(p).st_mtime_ns != before[p]}
    reached = sorted(test for test, runs in programs.items() if any(program in remade for program in runs))
    return result.returncode == 0, reached, result.stdout + result.stderr


def test_passes(test, timeout):
    return subprocess.run(["ctest", "--test-dir", BUILD, "-R", f"^{re.escape(test)}$", "--timeout", str(timeout)],
                          capture_output=True).returncode == 0


def tests_pass(tests, durations, timeout):
    """Runs the tests one at a time, the quickest first, up to the first that fails."""
    return all(test_passes(test, timeout) for test in sorted(tests, key=lambda t: durations.get(t, 0)))


def load_equivalents():
    """Lines `PATH: the changed line  # why no user can tell` (a deleted line: `(deleted) ` and the
    line): named by the line as changed, not by its number, so that an entry holds while the code
    around it moves."""
    equivalents = {}
    if os.path.exists(EQUIVALENTS):
        with open(EQUIVALENTS, encoding="utf-8") as f:
            for entry in f:
                key, _, reason = entry.rstrip("\n").partition("  # ")
                if key.strip() and not key.startswith("#"):
                    equivalents[key.strip()] = reason.strip()
    return equivalents


def files_in(scope):
    chosen = []
    for item in scope:
        path = os.path.join(COPY, item)
        names = [item] if os.path.isfile(path) else sorted(
            os.path.relpath(os.path.join(d, f), COPY) for d, _, files in os.walk(path) for f in files)
        chosen += [n for n in names if n.endswith((".cpp", ".h")) and n not in NOT_BUILT_HERE]
    return chosen


def folder_of(name):
    return os.path.dirname(name) or name


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("scope", nargs="*", default=DEFAULT_SCOPE)
    parser.add_argument("--only", action="append", default=[], help="PATH or PATH:LINE; may be repeated")
    parser.add_argument("--commit", help="change this commit's tree, with its own tests, instead of the checkout's")
    parser.add_argument("--again", help="try only the changes that survived in this earlier report")
    parser.add_argument("--report", help="write every change and its fate to this JSON file")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--timeout", type=int, default=30,
                        help="seconds a test may take: a change that makes a loop endless is killed by this")
    options = parser.parse_args()

    # Stopped from outside, the changed file is still put back (the `finally` below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    global COPY, BUILD
    tree = options.commit or "checkout"
    COPY, BUILD = os.path.join(WORK, f"src-{tree}"), os.path.join(WORK, f"build-{tree}")
    refresh_copy(options.commit)
    subprocess.run(["cmake", "-S", COPY, "-B", BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                    "-DKUCHTIKLO_TESTS=ON"], check=True, stdout=subprocess.DEVNULL)
    # ctest names a test's program only once it is built.
    whole = subprocess.run(["cmake", "--build", BUILD, "--parallel", str(options.jobs)], capture_output=True, text=True)
    ok, output = whole.returncode == 0, whole.stdout + whole.stderr
    programs = googletest_programs()
    durations = {}
    for test in programs:
        began = time.monotonic()
        if not ok or not test_passes(test, options.timeout):
            sys.exit(f"the unchanged tree does not build or pass {test}; nothing to compare with\n{output[-3000:]}")
        durations[test] = time.monotonic() - began

    equivalents = load_equivalents()
    again = None
    if options.again:
        # A change is known again by its file and the line it made, which tells apart two changes
        # of the same kind on one line; a deleted line by its place.
        with open(options.again, encoding="utf-8") as f:
            again = {(fate["change"].split(":")[0], fate["line"].strip()) if fate["line"].strip() else fate["change"]
                     for fate in json.load(f) if fate["fate"] in ("survived", "equivalent")}
    tally = collections.defaultdict(collections.Counter)
    fates = []
    started = time.monotonic()
    for name in files_in(options.scope):
        path = os.path.join(COPY, name)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            original = f.read()
        lines = original.splitlines(keepends=True)
        for number, new_line, change in mutants_of(name, lines):
            if options.only and not any(o in (name, f"{name}:{number}") for o in options.only):
                continue
            key = f"{name}:{number}: {change}"
            shown = new_line.strip() or "(deleted) " + lines[number - 1].strip()
            if again is not None and (name, shown) not in again and key not in again:
                continue
            mutated = lines[:]
            mutated[number - 1] = new_line if new_line.endswith("\n") else new_line + "\n"
            try:
                with open(path, "w", encoding="utf-8") as f:
                    f.write("".join(mutated))
                began = time.monotonic()
                compiled, tests, _ = build(programs, options.jobs)
                fate = "not compiled" if not compiled else "killed" if not tests_pass(tests, durations, options.timeout) else "survived"
            finally:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(original)
            if fate == "survived" and f"{name}: {shown}" in equivalents:
                fate = "equivalent"
            print(f"{fate.upper() if fate == 'survived' else fate:12} {key} ({time.monotonic() - began:.0f} s)", flush=True)
            if fate == "survived":
                print(f"    {shown}", flush=True)
            tally[folder_of(name)][fate] += 1
            fates.append({"change": key, "line": shown, "fate": fate})
    build(programs, options.jobs)  # the copy's build left as the tree is

    columns = ["made", "killed", "survived", "equivalent", "not compiled"]
    print("\n| folder | " + " | ".join(columns) + " |\n|---|" + "---:|" * len(columns))
    for folder, counts in sorted(tally.items()):
        made = sum(counts[c] for c in columns[1:])
        print(f"| {folder} | {made} | " + " | ".join(str(counts[c]) for c in columns[1:]) + " |")
    print(f"\n{len(fates)} changes in {time.monotonic() - started:.0f} s")
    if options.report:
        with open(options.report, "w", encoding="utf-8") as f:
            json.dump(fates, f, indent=1, ensure_ascii=False)
    sys.exit(1 if any(f["fate"] == "survived" for f in fates) else 0)


main()
