#!/usr/bin/env python3
"""Breaks the program on purpose, one small fault at a time, and reports
whether the tests notice.

Each mutant of the list (tests/mutants.txt) names a file, a piece of code
that occurs in it exactly once, the code to put in its place, and the test
expected to catch it. The piece is found by its tokens, not its layout: any
run of blanks and line breaks in it matches any other, and blanks may come
or go beside punctuation, so reformatting a file does not lose a mutant.
Text inside quotes is matched exactly.

The tree is copied once; each mutant is applied to the copy, built
incrementally in one debug build directory, and its tests run: by default
the unit tests (in parallel shards) and, only when they all pass, the
window tests; a mutant with "tests: LABEL" runs the ctest tests of that
label instead. A mutant whose code is not in its file exactly once, or that
does not build, is an error, never "caught".

Usage: tools/mutants.py [--list FILE] [--work DIR] [--jobs N] [--every | --check] [NAME ...]
  --every  run every test of a mutant, the window tests even when unit
           tests fail, and count them all (to see what one test alone guards)
  --check  only find each mutant's code in the tree as it stands, at once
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
KEYS = ("name", "file", "find", "replace", "caught by", "tests")
REQUIRED = ("name", "file", "find", "replace", "caught by")


def parse_list(path):
    """Blocks of 'key: value' lines separated by blank lines; # comments.
    A line that begins with a blank continues the value above it."""
    mutants, current, key = [], {}, None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines + [""], 1):
        if line.startswith("#"):
            continue
        if not line.strip():
            if current:
                mutants.append(current)
                current, key = {}, None
            continue
        if line[0] in " \t":
            if key is None:
                sys.exit(f"{path}:{number}: a continued line with no value above it")
            current[key] += "\n" + line
            continue
        key, sep, value = line.partition(":")
        if not sep or key not in KEYS:
            sys.exit(f"{path}:{number}: not a 'key: value' line of a mutant: {line}")
        if key in current:
            sys.exit(f"{path}:{number}: a second '{key}' in one mutant")
        current[key] = value.strip()
    for m in mutants:
        missing = [k for k in REQUIRED if k not in m]
        if missing:
            sys.exit(f"{path}: mutant {m.get('name', '?')} lacks {', '.join(missing)}")
    return mutants


# Quoted text (with its escapes), a word, or one other character.
TOKEN = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|\w+|\S')


def pattern(code):
    """A regular expression that finds the code however it is laid out."""
    tokens = TOKEN.findall(code)
    parts = []
    for i, t in enumerate(tokens):
        if i:
            # Two words need a blank between them; elsewhere one is optional.
            words = re.match(r"\w", t) and re.search(r"\w$", tokens[i - 1])
            parts.append(r"\s+" if words else r"\s*")
        parts.append(re.escape(t))
    return re.compile("".join(parts))


def tracked_files():
    out = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=ROOT, check=True,
                         capture_output=True, text=True).stdout.split("\n")
    return {f for f in out if f and os.path.isfile(os.path.join(ROOT, f))}


def where_else(tree, files, found):
    """The files of the tree in which the code occurs, for a mutant that lost it."""
    hits = []
    for f in sorted(files):
        try:
            with open(os.path.join(tree, f), encoding="utf-8") as text:
                if found.search(text.read()):
                    hits.append(f)
        except (OSError, UnicodeDecodeError):
            pass
    return hits


def run(cmd, cwd, log, env=None):
    with open(log, "w", encoding="utf-8") as out:
        return subprocess.run(cmd, cwd=cwd, stdout=out, stderr=subprocess.STDOUT, env=env).returncode


def copy_tree(work, wanted):
    tree = os.path.join(work, "tree")
    os.makedirs(tree, exist_ok=True)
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


def unit_tests(binary, tree, log, jobs):
    """Runs the unit tests in JOBS shards at once; True when all pass. The
    shards' output ends up in LOG, one after the other."""
    procs = []
    for i in range(jobs):
        env = dict(os.environ, GTEST_TOTAL_SHARDS=str(jobs), GTEST_SHARD_INDEX=str(i))
        out = open(f"{log}.{i}", "w", encoding="utf-8")
        procs.append((subprocess.Popen([binary], cwd=tree, stdout=out, stderr=subprocess.STDOUT, env=env), out))
    ok = True
    with open(log, "w", encoding="utf-8") as whole:
        for i, (p, out) in enumerate(procs):
            ok = p.wait() == 0 and ok
            out.close()
            with open(f"{log}.{i}", encoding="utf-8", errors="replace") as part:
                whole.write(part.read())
            os.remove(f"{log}.{i}")
    return ok


def ctest(tree, label, log, jobs):
    cmd = ["ctest", "--preset", "debug", "-j", str(jobs), "-L", f"^{label}$"]
    return run(cmd, tree, log) == 0


def failed_tests(*logs):
    """The failing tests named in the logs: GoogleTest's, and ctest's, each
    of the latter by the subtests it reports failing (node's "not ok")."""
    names = []
    for log in logs:
        if not os.path.exists(log):
            continue
        ctest_test, subtests = None, False
        with open(log, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = re.match(r"\[  FAILED  \] ([^ ,\n]+)", line)
                if m and "listed below" not in line:
                    names.append(m.group(1))
                m = re.search(r"Test +#\d+: (\S+) .*\*\*\*(Failed|Timeout|Exception)", line)
                if m:
                    if ctest_test and not subtests:
                        names.append(ctest_test)
                    ctest_test, subtests = m.group(1), False
                    continue
                m = re.match(r"not ok \d+ - (.*)", line)
                if m and ctest_test:
                    names.append(f"{ctest_test}: {m.group(1).strip()}")
                    subtests = True
        if ctest_test and not subtests:
            names.append(ctest_test)
    return list(dict.fromkeys(names))


def catchers(names, expected):
    """The failing tests, the expected one first, at most three named."""
    names = sorted(names, key=lambda n: expected not in n)
    shown = " ".join(names[:3])
    return shown + (f" (+{len(names) - 3} more)" if len(names) > 3 else "")


def find_once(m, tree, files):
    """(the file's text, the one match of the mutant's code, None), or an
    error saying why there is not exactly one (and where the code went)."""
    found = pattern(m["find"])
    try:
        with open(os.path.join(tree, m["file"]), encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        return None, None, f"cannot read {m['file']}: {e.strerror}"
    matches = list(found.finditer(text))
    if len(matches) == 1:
        return text, matches[0], None
    error = f"its code occurs {len(matches)} times in {m['file']}"
    elsewhere = [] if matches else [f for f in where_else(tree, files, found) if not f.endswith("mutants.txt")]
    return None, None, error + (f"; it is in {', '.join(elsewhere)}" if elsewhere else "")


def try_mutant(m, tree, files, logs, args):
    """(verdict, detail, failing tests) of one mutant, the tree restored after."""
    path = os.path.join(tree, m["file"])
    base = os.path.join(logs, re.sub(r"[^A-Za-z0-9_.-]", "_", m["name"]))
    build_log, log, window_log = base + ".build.log", base + ".log", base + ".window.log"
    for stale in (build_log, log, window_log):
        if os.path.exists(stale):
            os.remove(stale)
    original, at, error = find_once(m, tree, files)
    if error:
        return "ERROR", error, []
    with open(path, "w", encoding="utf-8") as f:
        f.write(original[:at.start()] + m["replace"] + original[at.end():])
    try:
        # A mutant that does not compile tests nothing.
        if run(["cmake", "--build", "--preset", "debug", "-j", str(args.jobs)], tree, build_log) != 0:
            return "ERROR", f"it does not build: see {build_log}", []
        if "tests" in m:
            passed = ctest(tree, m["tests"], log, args.jobs)
        else:
            passed = unit_tests(os.path.join(tree, "build", "debug", "trigcourse_tests"), tree, log, args.jobs)
            if passed or args.every:
                passed = ctest(tree, "window", window_log, args.jobs) and passed
        failing = failed_tests(log, window_log)
        if passed:
            return "UNCAUGHT", "every test passes", []
        return "caught", catchers(failing, m["caught by"]) or f"the tests fail: see {log}", failing
    finally:
        with open(path, "w", encoding="utf-8") as f:
            f.write(original)


def check(mutants, files):
    """Finds each mutant's code once in the tree as it stands; 0 when all are."""
    bad = 0
    for m in mutants:
        _, _, error = find_once(m, ROOT, files)
        if error:
            bad += 1
            print(f"{m['name']}: {error}")
    print(f"{len(mutants) - bad} of {len(mutants)} mutants found once")
    return 1 if bad else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--list", default=os.path.join(ROOT, "tests", "mutants.txt"))
    parser.add_argument("--work", default="/tmp/trigcourse-mutants")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", "6")))
    parser.add_argument("--every", action="store_true", help="run and count every test of each mutant")
    parser.add_argument("--check", action="store_true", help="only find each mutant's code in the tree")
    parser.add_argument("names", nargs="*", help="run only these mutants")
    args = parser.parse_args()

    mutants = parse_list(args.list)
    if args.names:
        unknown = set(args.names) - {m["name"] for m in mutants}
        if unknown:
            sys.exit(f"no such mutant: {', '.join(sorted(unknown))}")
        mutants = [m for m in mutants if m["name"] in args.names]
    files = tracked_files()
    if args.check:
        return check(mutants, files)
    tree = copy_tree(args.work, files)
    logs = os.path.join(args.work, "logs")
    os.makedirs(logs, exist_ok=True)

    start = time.time()
    if run(["cmake", "--preset", "debug"], tree, os.path.join(logs, "configure.log")) != 0 or \
            run(["cmake", "--build", "--preset", "debug", "-j", str(args.jobs)], tree,
                os.path.join(logs, "build.log")) != 0:
        sys.exit(f"the unchanged tree does not build: see {logs}")
    if not unit_tests(os.path.join(tree, "build", "debug", "trigcourse_tests"), tree,
                      os.path.join(logs, "unchanged.log"), args.jobs):
        sys.exit(f"the unchanged tree fails its tests: see {logs}/unchanged.log")

    results = [(m, *try_mutant(m, tree, files, logs, args)) for m in mutants]

    width = max((len(m["name"]) for m, *_ in results), default=0)
    for m, verdict, detail, failing in results:
        note = ""
        if verdict == "caught" and not any(m["caught by"] in n for n in failing):
            note = f"  (expected {m['caught by']})"
        count = f"{len(failing):>4}" if verdict == "caught" else "    "
        print(f"{m['name']:<{width}}  {verdict:<8}{count}  {detail}{note}")
    caught = sum(r[1] == "caught" for r in results)
    print(f"{caught} of {len(results)} mutants caught in {time.time() - start:.0f} s")
    # The unchanged tree is built again, so the next run starts from it.
    run(["cmake", "--build", "--preset", "debug", "-j", str(args.jobs)], tree, os.path.join(logs, "build.log"))
    return 0 if caught == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
