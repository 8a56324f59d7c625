#!/usr/bin/env python3
"""Checks of the installed course and of its Debian package, run by ctest:

  check_install.py man-page MANPAGE          groff and man report no warning
  check_install.py options BINARY MANPAGE    the manual lists the options of --help, and no other
  check_install.py version BINARY VERSION    --version, the metainfo and the changelog agree
  check_install.py icons BINARY              the committed icons are those the title art gives
  check_install.py tree BUILD_DIR            cmake --install into a DESTDIR gives the expected tree,
                                             and tools/uninstall.sh takes all of it away again
  check_install.py deb PACKAGE VERSION       the .deb's fields, files, and its program run headless
  check_install.py lintian PACKAGE           lintian, down to its pedantic tags, finds nothing not kept below
  check_install.py web ARCHIVE WEB_DIR       the web archive holds the web build, in one folder
  check_install.py translations              the desktop entry and the metainfo say each of their
                                             texts in every translated edition's language

Each prints what it found wrong and exits 1.
"""

import filecmp
import gzip
import os
import re
import struct
import subprocess
import sys
import tarfile
import tempfile
import xml.etree.ElementTree as ET

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(SOURCE, "data")
APP_ID = "org.trigcourse.trigcourse"
METAINFO = os.path.join(DATA, APP_ID + ".metainfo.xml")
ICON_SIZES = (16, 32, 48, 64, 128, 256)
TO_MENU = ["--headless", "/S", "--keys", " ".join(["Enter"] * 10), "--dump"]

# Lintian tags (below error) the package keeps, with the reason.
KEPT_TAGS = {}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def run(cmd, **kw):
    """The command's result; a program that cannot be run (git on a build
    machine without it) gives exit 127, as a shell says."""
    try:
        return subprocess.run(cmd, capture_output=True, text=True, **kw)
    except OSError as e:
        return subprocess.CompletedProcess(cmd, 127, "", f"{cmd[0]}: {e.strerror}\n")


def man_page(page):
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    checks = [["groff", "-ww", "-z", "-man", "-Tutf8", page],
              ["man", "--warnings=w", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page]]
    for cmd in checks:
        r = run(cmd, env=env)
        if r.returncode != 0 or r.stderr.strip():
            fail(f"{' '.join(cmd[:2])} on {page} (exit {r.returncode}):\n{r.stderr}")


def help_options(binary):
    """The options of --help, each as written there ("--keys SCRIPT")."""
    r = run([binary, "--help"])
    if r.returncode != 0:
        fail(f"--help exited {r.returncode}")
    found = set()
    for line in r.stdout.splitlines():
        if re.match(r"\s+-", line):
            tag = re.split(r"\s{2,}", line.strip())[0]
            found.update(form.strip() for form in tag.split(","))
    return found


def roff_words(line):
    """A macro line's text with fonts and quoting taken away: alternating
    font macros (.BI, .BR ...) join their words, .B and .I space them."""
    macro, _, rest = line.partition(" ")
    words = [m.group(1) if m.group(1) is not None else m.group(2) for m in re.finditer(r'"([^"]*)"|(\S+)', rest)]
    joiner = "" if len(macro) == 3 else " "
    text = joiner.join(words)
    text = re.sub(r"\\f(\[[^]]*\]|.)", "", text)
    return text.replace("\\-", "-").replace("\\(dq", '"').replace("\\e", "\\")


def man_options(page):
    """The options the manual's OPTIONS section has an entry for."""
    found, section, lines = set(), None, open(page, encoding="utf-8").read().splitlines()
    for i, line in enumerate(lines):
        if line.startswith(".SH "):
            section = line[4:].strip('"')
        elif section == "OPTIONS" and line == ".TP" and i + 1 < len(lines):
            tag = roff_words(lines[i + 1])
            found.update(form.strip() for form in tag.split(",") if form.strip().startswith("-"))
    return found


def options(binary, page):
    in_help, in_man = help_options(binary), man_options(page)
    if not in_help:
        fail("--help lists no option")
    for form in sorted(in_help - in_man):
        fail(f"--help lists '{form}' but the manual page has no entry for it")
    for form in sorted(in_man - in_help):
        fail(f"the manual page has an entry for '{form}' that --help does not list")


def newest_release(metainfo):
    releases = ET.parse(metainfo).getroot().find("releases")
    return releases[0].get("version") if releases is not None and len(releases) else None


def version(binary, project_version):
    r = run([binary, "--version"])
    m = re.fullmatch(r"trigcourse (\S+)(?: \(([0-9a-f]{7,})(-dirty)?\))?\n", r.stdout)
    if r.returncode != 0 or not m:
        fail(f"--version printed {r.stdout!r} (exit {r.returncode})")
        return
    if m.group(1) != project_version:
        fail(f"--version says {m.group(1)}, the project version is {project_version}")
    head = run(["git", "-C", SOURCE, "rev-parse", "--short", "HEAD"])
    if head.returncode == 0 and m.group(2) != head.stdout.strip():
        fail(f"--version names commit {m.group(2)}, the checkout is at {head.stdout.strip()}")
    if newest_release(METAINFO) != project_version:
        fail(f"the newest release of the metainfo is {newest_release(METAINFO)}, not {project_version}")
    first = open(os.path.join(SOURCE, "debian", "changelog"), encoding="utf-8").readline()
    if not first.startswith(f"trigcourse ({project_version}) "):
        fail(f"the changelog starts with {first.strip()!r}, not version {project_version}")


def files_under(root):
    return sorted(os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs)


def icons(binary):
    with tempfile.TemporaryDirectory() as tmp:
        r = run([sys.executable, os.path.join(SOURCE, "tools", "make_icons.py"), binary, tmp])
        if r.returncode != 0:
            fail(f"make_icons.py failed:\n{r.stderr}")
            return
        committed = os.path.join(DATA, "icons")
        made, kept = files_under(tmp), files_under(committed)
        if made != kept:
            fail(f"make_icons.py makes {made}, data/icons holds {kept}")
        for f in set(made) & set(kept):
            if not filecmp.cmp(os.path.join(tmp, f), os.path.join(committed, f), shallow=False):
                fail(f"data/icons/{f} is not what the title art gives now: renew the icons with\n"
                     f"  tools/make_icons.py {binary} data/icons")


def expected_tree():
    icons = [f"usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES]
    icons.append(f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg")
    return sorted(["usr/bin/trigcourse", f"usr/share/applications/{APP_ID}.desktop",
                   f"usr/share/metainfo/{APP_ID}.metainfo.xml", "usr/share/man/man1/trigcourse.1.gz",
                   "usr/share/doc/trigcourse/README.md.gz", "usr/share/doc/trigcourse/copyright",
                   "usr/share/doc/trigcourse/changelog.gz", "usr/share/lintian/overrides/trigcourse"] + icons)


def desktop_entry(path):
    entry, group = {}, None
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if line.startswith("["):
            group = line
        elif group == "[Desktop Entry]" and "=" in line:
            key, value = line.split("=", 1)
            entry[key] = value
    return entry


TRANSLATED = ("es", "fr", "de")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def translations():
    desktop = os.path.join(DATA, APP_ID + ".desktop")
    keys, group = set(), None
    for line in open(desktop, encoding="utf-8"):
        line = line.strip()
        if line.startswith("["):
            group = line
        elif "=" in line:
            keys.add((group, line.split("=", 1)[0]))
    for group, key in sorted(keys):
        if key in ("Name", "GenericName", "Comment", "Keywords"):
            for lang in TRANSLATED:
                if (group, f"{key}[{lang}]") not in keys:
                    fail(f"{desktop}: {group} has no {key}[{lang}]")
    # In the metainfo a translation follows its English element, as its sibling.
    component = ET.parse(METAINFO).getroot()
    parents = [component, component.find("description")] + component.find("description").findall("ul")
    for parent in parents:
        children = list(parent)
        for i, child in enumerate(children):
            if child.tag not in ("name", "summary", "p", "li") or XML_LANG in child.attrib:
                continue
            following = [c.get(XML_LANG) for c in children[i + 1:i + 1 + len(TRANSLATED)] if c.tag == child.tag]
            for lang in TRANSLATED:
                if lang not in following:
                    fail(f"{METAINFO}: <{child.tag}> {''.join(child.itertext()).split()[:4]} has no {lang} translation")
    said = {k.get(XML_LANG) for k in component.find("keywords")}
    for lang in TRANSLATED:
        if lang not in said:
            fail(f"{METAINFO}: no keyword in {lang}")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def check_tree(root):
    """An installed tree under root/usr: its files, and that they fit together."""
    found, expected = files_under(root), expected_tree()
    for f in sorted(set(expected) - set(found)):
        fail(f"not installed: /{f}")
    for f in sorted(set(found) - set(expected)):
        fail(f"installed but not expected: /{f}")
    if set(expected) - set(found):
        return  # the checks below read those files
    usr = os.path.join(root, "usr")
    binary = os.path.join(usr, "bin", "trigcourse")
    if not os.access(binary, os.X_OK):
        fail("/usr/bin/trigcourse is not executable")
    for n in ICON_SIZES:
        path = os.path.join(usr, f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png")
        if os.path.exists(path) and png_size(path) != (n, n):
            fail(f"the {n}x{n} icon is {png_size(path)}")
    svg = os.path.join(usr, f"share/icons/hicolor/scalable/apps/{APP_ID}.svg")
    if os.path.exists(svg) and ET.parse(svg).getroot().tag != "{http://www.w3.org/2000/svg}svg":
        fail("the scalable icon is not an SVG")
    entry = desktop_entry(os.path.join(usr, f"share/applications/{APP_ID}.desktop"))
    if entry.get("Exec", "").split()[0] != "trigcourse":
        fail(f"the desktop entry runs {entry.get('Exec')!r}, not the installed trigcourse")
    if entry.get("Icon") != APP_ID:
        fail(f"the desktop entry's icon is {entry.get('Icon')!r}, not {APP_ID}")
    launchable = ET.parse(os.path.join(usr, f"share/metainfo/{APP_ID}.metainfo.xml")).getroot().find("launchable")
    if launchable is None or launchable.text != APP_ID + ".desktop":
        fail("the metainfo does not launch the installed desktop entry")
    copyright_text = open(os.path.join(usr, "share/doc/trigcourse/copyright"), encoding="utf-8").read()
    for words in ("Permission is hereby granted", "public domain by nature", "Dmitry Bolkhovityanov"):
        if words not in copyright_text:
            fail(f"the copyright file lacks '{words}'")
    with gzip.open(os.path.join(usr, "share/doc/trigcourse/README.md.gz"), "rt", encoding="utf-8") as f:
        readme = f.read()
    for words in ("# trigcourse\n", "\n## Keys\n", "\n## Options\n", "\n## Outputs and exit codes\n", "man trigcourse"):
        if words not in readme:
            fail(f"the installed README lacks {words.strip()!r}")
    for words in ("\n## Fuzzing\n", "\n## Mutants\n", "](docs/", "make test"):
        if words in readme:
            fail(f"the installed README is for developers: it has {words.strip()!r}")
    with gzip.open(os.path.join(usr, "share/doc/trigcourse/changelog.gz"), "rt", encoding="utf-8") as f:
        if not f.readline().startswith("trigcourse ("):
            fail("changelog.gz is not the Debian changelog")
    # What `man trigcourse` shows once the manual path is the installed one.
    page = run(["man", "-M", os.path.join(usr, "share/man"), "trigcourse"],
               env=dict(os.environ, MANPAGER="cat", PAGER="cat", MANWIDTH="80", LC_ALL="C.UTF-8"))
    if page.returncode != 0 or "trigcourse - an interactive course" not in page.stdout:
        fail(f"man trigcourse from the installed tree: exit {page.returncode}\n{page.stderr}")
    # The installed program runs, and to the main menu.
    r = run([binary] + TO_MENU)
    if r.returncode != 0 or "MAIN MENU" not in r.stdout:
        fail(f"the installed trigcourse did not reach the main menu (exit {r.returncode}):\n{r.stderr}")


def tree(build_dir):
    with tempfile.TemporaryDirectory() as dest:
        r = run(["cmake", "--install", build_dir, "--prefix", "/usr"], env=dict(os.environ, DESTDIR=dest))
        if r.returncode != 0:
            fail(f"cmake --install failed:\n{r.stdout}{r.stderr}")
            return
        check_tree(dest)
        manifest = os.path.join(build_dir, "install_manifest.txt")
        r = run([os.path.join(SOURCE, "tools", "uninstall.sh"), manifest, "/usr", dest])
        if r.returncode != 0:
            fail(f"tools/uninstall.sh failed:\n{r.stdout}{r.stderr}")
        for f in files_under(dest):
            fail(f"left after uninstall: /{f}")
        if os.path.exists(manifest):
            fail("uninstall kept the manifest of what it removed")


def package_exists(path):
    if not os.path.exists(path):
        fail(f"no package at {path}: make package builds it")
    return os.path.exists(path)


def control_fields(deb):
    text = run(["dpkg-deb", "-f", deb]).stdout
    fields, key = {}, None
    for line in text.splitlines():
        if line.startswith(" ") and key:
            fields[key] += "\n" + line
        else:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields


def deb(path, project_version):
    if not package_exists(path):
        return
    fields = control_fields(path)
    summary = ET.parse(METAINFO).getroot().find("summary").text
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    wanted = {"Package": "trigcourse", "Version": project_version, "Architecture": arch, "Section": "education"}
    for key, value in wanted.items():
        if fields.get(key) != value:
            fail(f"{key}: {fields.get(key)!r}, expected {value!r}")
    if not re.fullmatch(r"[^<>]+ <[^@<>\s]+@[^@<>\s]+\.[a-z]+>", fields.get("Maintainer", "")):
        fail(f"Maintainer: {fields.get('Maintainer')!r} is not a name and an address")
    if fields.get("Description", "").split("\n")[0] != summary:
        fail(f"the Description's first line is not the AppStream summary {summary!r}")
    depends = [d.split()[0] for d in fields.get("Depends", "").split(",") if d.strip()]
    for lib in ("libc6", "libstdc++6", "libsdl2-2.0-0", "zlib1g"):
        if lib not in depends:
            fail(f"Depends: {fields.get('Depends')!r} lacks {lib}")
    print("Depends: " + fields.get("Depends", ""))
    listing = run(["dpkg-deb", "-c", path]).stdout.splitlines()
    not_root = [line for line in listing if line.split()[1] != "root/root"]
    if not_root:
        fail("files not owned by root in the package:\n" + "\n".join(not_root))
    with tempfile.TemporaryDirectory() as tmp:
        r = run(["dpkg-deb", "-x", path, tmp])
        if r.returncode != 0:
            fail(f"dpkg-deb -x failed: {r.stderr}")
            return
        check_tree(tmp)


def lintian(path):
    if not package_exists(path):
        return
    r = run(["lintian", "--info", "--display-level", ">=pedantic", "--tag-display-limit", "0", path])
    print(r.stdout, end="")
    for line in r.stdout.splitlines():
        m = re.match(r"([EWIP]): [^:]+: (\S+)", line)
        if m and (m.group(1) == "E" or m.group(2) not in KEPT_TAGS):
            fail(line)
    # Lintian warns on stderr when run as root, as CI runs it; anything else there is a fault.
    errors = [line for line in r.stderr.splitlines() if line.strip() and "root privileges" not in line]
    if r.returncode not in (0, 1) or errors:
        fail(f"lintian exited {r.returncode}:\n{r.stderr}")


def web(archive, web_dir):
    if not os.path.exists(archive):
        fail(f"no web archive at {archive}: make package makes it")
        return
    top = os.path.basename(archive).removesuffix(".tar.gz")
    with tarfile.open(archive) as tar:
        members = {m.name: m for m in tar.getmembers() if m.isfile()}
        outside = [name for name in members if not name.startswith(top + "/")]
        if outside:
            fail(f"files outside the folder {top}/: {outside}")
        built = files_under(web_dir)
        packed = sorted(name.removeprefix(top + "/") for name in members)
        if packed != built:
            fail(f"the archive holds {packed}, the web build {built}")
        for name in ("index.html", "trigcourse.js", "trigcourse.wasm", "trigcourse.html", "README.txt", "LICENSE"):
            if name not in packed:
                fail(f"the archive has no {name}")
        executable = [name for name, m in members.items() if m.mode & 0o111]
        if executable:
            fail(f"executable files in the web archive: {executable}")
        for name in set(packed) & set(built):
            if tar.extractfile(members[f"{top}/{name}"]).read() != open(os.path.join(web_dir, name), "rb").read():
                fail(f"{name} in the archive differs from the web build")


def main(argv):
    commands = {"man-page": man_page, "options": options, "version": version, "icons": icons, "tree": tree,
                "deb": deb, "lintian": lintian, "web": web, "translations": translations}
    if len(argv) < 2 or argv[1] not in commands:
        sys.exit(__doc__)
    commands[argv[1]](*argv[2:])
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main(sys.argv)
