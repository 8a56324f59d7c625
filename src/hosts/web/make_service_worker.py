"""Writes the service worker for one build: the files it keeps offline and
a build id that changes whenever any of them does.

usage: make_service_worker.py TEMPLATE OUT_DIR PATH...

A PATH that is a folder stands for every file under it.
"""

import hashlib
import json
import os
import sys


def main(argv):
    template, out_dir = argv[1], argv[2]
    files = []
    for path in argv[3:]:
        if os.path.isdir(path):
            files += [os.path.join(d, f) for d, _, names in os.walk(path) for f in names]
        else:
            files.append(path)
    digest = hashlib.sha256()
    names = ["./"]
    for path in sorted(files):
        name = os.path.relpath(path, out_dir)
        with open(path, "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
        names.append(name)
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@BUILD@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(names))
    with open(os.path.join(out_dir, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
