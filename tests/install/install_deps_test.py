#!/usr/bin/env python3
"""What tools/install_deps.sh does, on a list of its own and a system made
of stand-ins (dpkg-query, apt-get, sudo, id on the PATH): which packages it
installs and how, and what it says where it cannot.

  install_deps_test.py
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

LIST = """\
# a comment
[build] --no-install-recommends
cmake   # the build
g++
[tests]
xvfb
cmake
[web]
npm
"""

# name: (groups, installed, uid, sudo, exit, apt-get calls, stderr has)
CASES = {
    "nothing missing: nothing done": (["build"], "cmake g++", 0, False, 0, [], None),
    "root installs a lean group without recommendations":
        (["build"], "cmake", 0, False, 0, ["install -y -qq --no-install-recommends g++"], None),
    "the other groups with them, in a second call":
        (["build", "tests"], "", 0, False, 0,
         ["install -y -qq --no-install-recommends cmake g++", "install -y -qq xvfb"], None),
    "a package of two groups is asked for once": (["tests"], "", 0, False, 0, ["install -y -qq xvfb cmake"], None),
    "a name an installed package provides counts": (["web"], "nodejs:npm", 0, False, 0, [], None),
    "no group: every group": ([], "cmake g++ xvfb", 0, False, 0, ["install -y -qq npm"], None),
    "a user with sudo installs through it": (["tests"], "cmake", 1000, True, 0, ["sudo install -y -qq xvfb"], None),
    "a user without sudo is told what to run":
        (["build", "web"], "cmake", 1000, False, 1, [], "Missing Debian packages: g++ npm; install them as root with: apt-get install g++ npm"),
    "an unknown group is refused": (["nope"], "", 0, False, 2, [], "no group 'nope'"),
}


def stub(folder, name, body):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + body)
    os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)


def run_case(groups, installed, uid, sudo, tmp):
    tools, bin_dir = os.path.join(tmp, "tools"), os.path.join(tmp, "bin")
    os.makedirs(tools)
    os.makedirs(bin_dir)
    shutil.copy(os.path.join(SOURCE, "tools", "install_deps.sh"), tools)
    with open(os.path.join(tools, "debian-packages.txt"), "w") as f:
        f.write(LIST)
    log = os.path.join(tmp, "apt.log")
    # dpkg-query -W lines: status, package, what it provides.
    rows = []
    for entry in installed.split():
        package, _, provides = entry.partition(":")
        rows.append(f"ii  {package} {provides}")
    stub(bin_dir, "dpkg-query", "cat <<'EOF'\n" + "\n".join(rows) + "\nEOF\n")
    stub(bin_dir, "id", f"echo {uid}\n")
    stub(bin_dir, "apt-get", f'[ "$1" = update ] || echo "${{SUDOED:-}}$*" >> {log}\n')
    if sudo:
        stub(bin_dir, "sudo", '[ "$1" = -n ] && exit 0\nexport SUDOED="sudo "\nexec "$@"\n')
    # Only the stand-ins and the shell's own tools: no real sudo or apt-get.
    system = os.path.join(tmp, "system")
    os.makedirs(system)
    for tool in ("sh", "sed", "awk", "grep", "env", "cat", "echo", "dirname"):
        found = shutil.which(tool)
        if found:
            os.symlink(found, os.path.join(system, tool))
    env = {"PATH": f"{bin_dir}:{system}", "LC_ALL": "C"}
    r = subprocess.run(["sh", os.path.join(tools, "install_deps.sh")] + groups, env=env,
                       capture_output=True, text=True, stdin=subprocess.DEVNULL)
    calls = open(log).read().splitlines() if os.path.exists(log) else []
    return r, calls


def main():
    failures = 0
    for name, (groups, installed, uid, sudo, code, calls, says) in CASES.items():
        with tempfile.TemporaryDirectory() as tmp:
            r, made = run_case(groups, installed, uid, sudo, tmp)
        wrong = []
        if r.returncode != code:
            wrong.append(f"exit {r.returncode}, expected {code}")
        if made != calls:
            wrong.append(f"apt-get calls {made}, expected {calls}")
        if says is not None and says not in r.stderr:
            wrong.append(f"stderr {r.stderr!r} lacks {says!r}")
        if says is not None and len(r.stderr.strip().splitlines()) != 1:
            wrong.append(f"stderr is not one line: {r.stderr!r}")
        if code == 0 and not calls and (r.stdout or r.stderr):
            wrong.append(f"said {r.stdout + r.stderr!r} with nothing to do")
        if wrong:
            failures += 1
            print(f"FAIL: {name}: " + "; ".join(wrong), file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
