#!/usr/bin/env python3
"""Breaks the program on purpose, one small fault at a time, and reports
whether the tests notice.

Each mutant of the list (tests/mutants.txt) names a file, a text that occurs
in it exactly once, the text to put in its place, and the test expected to
catch it. The tree is copied once; each mutant is applied to the copy, built
incrementally in one debug build directory, and the unit tests run. Only
when they all pass are the window tests run too, to decide. A mutant whose
text is not in its file exactly once, or that does not build, is an error,
never "caught".

Usage: tools/mutants.py [--list FILE] [--work DIR] [--jobs N] [NAME ...]
Exit status: 0 when every mutant was caught, 1 otherwise.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def parse_list(path):
    """Blocks of 'key: value' lines separated by blank lines; # comments."""
    mutants, current = [], {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines + [""], 1):
        if line.startswith("#"):
            continue
        if not line.strip():
            if current:
                mutants.append(current)
                current = {}
            continue
        key, sep, value = line.partition(":")
        if not sep or key not in ("name", "file", "find", "replace", "caught by"):
            sys.exit(f"{path}:{number}: not a 'key: value' line of a mutant: {line}")
        if key in current:
            sys.exit(f"{path}:{number}: a second '{key}' in one mutant")
        # One blank after the colon belongs to the syntax; \n stands for a line break.
        current[key] = value[1:].replace("\\n", "\n") if value.startswith(" ") else value.replace("\\n", "\n")
    for m in mutants:
        missing = [k for k in ("name", "file", "find", "replace", "caught by") if k not in m]
        if missing:
            sys.exit(f"{path}: mutant {m.get('name', '?')} lacks {', '.join(missing)}")
    return mutants


def run(cmd, cwd, log):
    with open(log, "w", encoding="utf-8") as out:
        return subprocess.run(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT).returncode


def copy_tree(work):
    tree = os.path.join(work, "tree")
    os.makedirs(tree, exist_ok=True)
    files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=ROOT, check=True,
                           capture_output=True, text=True).stdout.split("\n")
    wanted = {f for f in files if f and os.path.isfile(os.path.join(ROOT, f))}
    for f in wanted:
        src, dst = os.path.join(ROOT, f), os.path.join(tree, f)
        # Unchanged files keep their times, so the build stays incremental
        # from one run of the list to the next; a changed one is written
        # now, newer than anything built from its old text.
        if os.path.exists(dst) and open(src, "rb").read() == open(dst, "rb").read():
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(src, dst)
        shutil.copymode(src, dst)
    # Files gone from the tree go from the copy too (the build globs sources).
    for folder, dirs, names in os.walk(tree):
        if folder == tree:
            dirs[:] = [d for d in dirs if d != "build"]
        for n in names:
            rel = os.path.relpath(os.path.join(folder, n), tree)
            if rel not in wanted:
                os.remove(os.path.join(folder, n))
    return tree


def failed_tests(log):
    names = []
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"\[  FAILED  \] ([^ ,\n]+)", line)
            if m and m.group(1) not in names and "listed below" not in line:
                names.append(m.group(1))
            m = re.search(r"Test +#\d+: (window\.\S+) .*\*\*\*Failed", line)
            if m:
                names.append(m.group(1))
    return names


def catchers(names, expected):
    """The failing tests, the expected one first, at most three named."""
    names = sorted(names, key=lambda n: expected not in n)
    shown = " ".join(names[:3])
    return shown + (f" (+{len(names) - 3} more)" if len(names) > 3 else "")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--list", default=os.path.join(ROOT, "tests", "mutants.txt"))
    parser.add_argument("--work", default="/tmp/trigcourse-mutants")
    parser.add_argument("--jobs", default=os.environ.get("JOBS", "6"))
    parser.add_argument("names", nargs="*", help="run only these mutants")
    args = parser.parse_args()

    mutants = parse_list(args.list)
    if args.names:
        mutants = [m for m in mutants if m["name"] in args.names]
    tree = copy_tree(args.work)
    build = os.path.join(tree, "build", "debug")
    logs = os.path.join(args.work, "logs")
    os.makedirs(logs, exist_ok=True)

    start = time.time()
    if run(["cmake", "--preset", "debug"], tree, os.path.join(logs, "configure.log")) != 0 or \
            run(["cmake", "--build", "--preset", "debug", "-j", args.jobs], tree,
                os.path.join(logs, "build.log")) != 0:
        sys.exit(f"the unchanged tree does not build: see {logs}")
    tests = os.path.join(build, "trigcourse_tests")
    if run([tests], tree, os.path.join(logs, "unchanged.log")) != 0:
        sys.exit(f"the unchanged tree fails its tests: see {logs}/unchanged.log")

    results = []
    for m in mutants:
        path = os.path.join(tree, m["file"])
        name = m["name"]
        log = os.path.join(logs, re.sub(r"[^A-Za-z0-9_.-]", "_", name) + ".log")
        try:
            with open(path, encoding="utf-8") as f:
                original = f.read()
        except OSError as e:
            results.append((name, "ERROR", f"cannot read {m['file']}: {e.strerror}", m))
            continue
        count = original.count(m["find"])
        if count != 1:
            results.append((name, "ERROR", f"its text occurs {count} times in {m['file']}", m))
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(original.replace(m["find"], m["replace"]))
        try:
            # A mutant that does not compile tests nothing.
            if run(["cmake", "--build", "--preset", "debug", "-j", args.jobs], tree, log) != 0:
                results.append((name, "ERROR", f"it does not build: see {log}", m))
                continue
            if run([tests], tree, log) != 0:
                results.append((name, "caught", catchers(failed_tests(log), m["caught by"]) or "the unit tests fail", m))
                continue
            if run(["ctest", "--preset", "debug", "-R", r"^window\."], tree, log) != 0:
                results.append((name, "caught", catchers(failed_tests(log), m["caught by"]) or "a window test fails", m))
                continue
            results.append((name, "UNCAUGHT", "every test passes", m))
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)

    width = max((len(r[0]) for r in results), default=0)
    for name, verdict, detail, m in results:
        note = ""
        if verdict == "caught" and m["caught by"] not in detail.split(" (+")[0]:
            note = f"  (expected {m['caught by']})"
        print(f"{name:<{width}}  {verdict:<8}  {detail}{note}")
    caught = sum(r[1] == "caught" for r in results)
    print(f"{caught} of {len(results)} mutants caught in {time.time() - start:.0f} s")
    # The unchanged tree is built again, so the next run starts from it.
    run(["cmake", "--build", "--preset", "debug", "-j", args.jobs], tree, os.path.join(logs, "build.log"))
    return 0 if caught == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
