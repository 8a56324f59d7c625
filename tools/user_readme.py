#!/usr/bin/env python3
"""Writes the README installed with the course, for its users:

  tools/user_readme.py TEMPLATE README.md OUT

A line "@Title@" of TEMPLATE becomes the section "## Title" of README.md,
whole, so the two never disagree. A section that links to a file of the
source tree (which is not installed) is refused.
"""

import re
import sys


def sections(readme):
    found = {}
    for part in re.split(r"(?m)^(?=## )", open(readme, encoding="utf-8").read()):
        if part.startswith("## "):
            found[part[3:].split("\n", 1)[0].strip()] = part.rstrip("\n") + "\n"
    return found


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    template, readme, out = argv[1:]
    known = sections(readme)
    text = []
    for line in open(template, encoding="utf-8"):
        m = re.fullmatch(r"@(.+)@\n?", line)
        if not m:
            text.append(line)
            continue
        title = m.group(1)
        if title not in known:
            sys.exit(f"{template}: README.md has no section '## {title}'")
        body = known[title]
        local = re.search(r"\]\((?!https?:)[^)]*\)", body)
        if local:
            sys.exit(f"{readme}: the section '{title}' links to {local.group(0)[2:-1]}, which is not installed")
        text.append(body + "\n")
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(text).rstrip("\n") + "\n")


if __name__ == "__main__":
    main(sys.argv)
