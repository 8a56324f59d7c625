"""Compiles the course's texts into C++ constants, one header per source.

usage: compile_words.py OUT_DIR SOURCE... [--edition LANG SOURCE...]...

The sources before the first --edition are the English edition's
(src/words/en/NAME.txt); each --edition names a translated edition (es, fr,
de) and its sources (src/words/LANG/NAME.txt), one for every English source,
with the same entries in the same order, each with the heading of its English
entry and as many lines: a translation has the English text's place, colour
and limits, and only its words differ.

A source holds the texts of one lesson or page group. Each entry is a
heading line, then its text lines:

    parts_of_an_angle  glyphs  row 17  column 13  yellow  limit 62
    | Our review begins with the parts of an angle. The two sides
    | above form an angle. ...

The heading gives the entry's id, how it is drawn (glyphs: the glyph pixels
at a character cell; pixels: the same with the row a pixel row; cells:
whole cells in the cell-text colour), its row and column (left out when the
program gives the place), its colour and the longest a line may be:
`limit N` for every line, or one number a line; `width N` for cell text that
is painted blank-padded over N cells. Each text line follows "| " (a bare
"|" is an empty line); "{}" marks where the program puts a value. Lines
starting with "#" are comments.

The build stops with FILE:LINE and the reason when a line runs past its
limit, a character has no place in the edition's character set, or an entry
is malformed, or when an edition's source differs from the English one in
anything but its words. Every entry becomes a constant named by its id, so a
text the program uses and the source lacks does not compile; the constant
holds the English lines and each edition's. OUT_DIR/words/built-editions.h
says which translated editions the build holds the words of (a name no
source can have).
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cp437 import TO_CP437  # noqa: E402
from cp850 import TO_CP850  # noqa: E402
# TRANSLATIONS: the order of screen::Words::translations.
from editions import TRANSLATIONS, c_string, split_editions  # noqa: E402

# The character set of each edition's screen: the English course shows code
# page 437, the translated ones code page 850.
CHARACTER_SETS = {
    "en": ("code page 437", TO_CP437),
    "es": ("code page 850", TO_CP850),
    "fr": ("code page 850", TO_CP850),
    "de": ("code page 850", TO_CP850),
}

FORMS = {"glyphs": "Glyphs", "pixels": "PixelRow", "cells": "Cells"}
COLOURS = {
    "black": 0, "blue": 1, "green": 2, "cyan": 3, "red": 4, "magenta": 5, "brown": 6,
    "light-grey": 7, "dark-grey": 8, "light-blue": 9, "light-green": 10, "light-cyan": 11,
    "light-red": 12, "light-magenta": 13, "yellow": 14, "white": 15,
}
ID = re.compile(r"[a-z][a-z0-9_]*$")
KEYWORDS = {"lines", "limits", "while", "for", "if", "else", "do", "switch", "case", "default", "return", "new",
            "delete", "this", "char", "int", "float", "double", "bool", "true", "false", "and", "or",
            "not", "xor", "auto", "const", "register", "static", "union", "struct", "class", "enum"}


class WordsError(Exception):
    pass


class Entry:
    def __init__(self, name, path, line_no):
        self.id = name
        self.path = path
        self.line_no = line_no
        self.form = None
        self.row = 0
        self.column = 0
        self.colour = None
        self.limits = []
        self.padded = False
        self.lines = []  # (line number, text)


def fail(path, line_no, message):
    raise WordsError(f"{path}:{line_no}: {message}")


def parse_heading(path, line_no, text):
    tokens = text.split()
    if not ID.match(tokens[0]) or tokens[0] in KEYWORDS:
        fail(path, line_no, f"'{tokens[0]}' is not an id (lower case letters, digits and _)")
    e = Entry(tokens[0], path, line_no)
    i = 1

    def number(k):
        if k >= len(tokens) or not re.fullmatch(r"-?\d+", tokens[k]):
            fail(path, line_no, f"'{tokens[k - 1]}' wants a number")
        return int(tokens[k])

    while i < len(tokens):
        t = tokens[i]
        if t in FORMS and e.form is None:
            e.form = t
            i += 1
        elif t in COLOURS and e.colour is None:
            e.colour = COLOURS[t]
            i += 1
        elif t in ("row", "column"):
            setattr(e, t, number(i + 1))
            i += 2
        elif t in ("limit", "width"):
            e.padded = t == "width"
            i += 1
            while i < len(tokens) and re.fullmatch(r"\d+", tokens[i]):
                e.limits.append(int(tokens[i]))
                i += 1
            if not e.limits:
                fail(path, line_no, f"'{t}' wants a number")
        else:
            fail(path, line_no, f"'{t}' is not a form, a colour, row, column, limit or width")
    if e.form is None:
        fail(path, line_no, f"{e.id}: say how it is drawn ({', '.join(FORMS)})")
    if e.colour is None:
        fail(path, line_no, f"{e.id}: say its colour")
    if not e.limits:
        fail(path, line_no, f"{e.id}: say its limit")
    if e.padded and e.form != "cells":
        fail(path, line_no, f"{e.id}: only cell text is padded to a width")
    return e


def read_source(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for line_no, raw in enumerate(f, 1):
            text = raw.rstrip("\n")
            if text.rstrip() != text:
                fail(path, line_no, "a blank at the end of the line (say a width instead)")
            if not text.strip() or text.lstrip().startswith("#"):
                continue
            if text.startswith("|"):
                if not entries:
                    fail(path, line_no, "a text line before any entry")
                if text != "|" and not text.startswith("| "):
                    fail(path, line_no, 'a text line starts with "| "')
                entries[-1].lines.append((line_no, text[2:]))
            elif text[0].isspace():
                fail(path, line_no, "an entry starts at the beginning of the line")
            else:
                entries.append(parse_heading(path, line_no, text))
    return entries


def check(entry, character_set, to_codes):
    if not entry.lines:
        fail(entry.path, entry.line_no, f"{entry.id}: no text")
    if len(entry.limits) not in (1, len(entry.lines)):
        fail(entry.path, entry.line_no,
             f"{entry.id}: {len(entry.limits)} limits for {len(entry.lines)} lines (give one, or one a line)")
    for k, (line_no, text) in enumerate(entry.lines):
        limit = entry.limits[k if len(entry.limits) > 1 else 0]
        for ch in text:
            if ch not in to_codes:
                fail(entry.path, line_no, f"{entry.id}: '{ch}' (U+{ord(ch):04X}) is not in {character_set}")
        shown = len(text.replace("{}", ""))
        if shown > limit:
            fail(entry.path, line_no, f"{entry.id}: the line is {shown} characters long, past its limit of {limit}")
        if entry.column and entry.form != "pixels" and entry.column + limit - 1 > 80:
            fail(entry.path, entry.line_no, f"{entry.id}: a line of {limit} from column {entry.column} "
                 "runs past column 80")


def header(name, source, entries, translations):
    """The header of one source: translations maps an edition to its
    entries, in the order of the English ones."""
    out = [
        f"// Generated by tools/compile_words.py from {source}"
        + (f" and its {', '.join(sorted(translations))} translations" if translations else "")
        + ". Do not edit.",
        "#pragma once",
        "",
        '#include "screen/words.h"',
        "",
        f"namespace words::{name} {{",
        "",
    ]
    for k, e in enumerate(entries):
        lines = ", ".join(c_string(t) for _, t in e.lines)
        limits = ", ".join(str(n) for n in e.limits)
        out.append(f"namespace lines {{ inline constexpr std::string_view {e.id}[] = {{{lines}}}; }}")
        spans = []
        for edition in TRANSLATIONS:
            if edition in translations:
                theirs = ", ".join(c_string(t) for _, t in translations[edition][k].lines)
                out.append(f"namespace lines_{edition} {{ inline constexpr std::string_view {e.id}[] = {{{theirs}}}; }}")
                spans.append(f"lines_{edition}::{e.id}")
            else:
                spans.append("{}")
        out.append(f"namespace limits {{ inline constexpr int {e.id}[] = {{{limits}}}; }}")
        out.append(f"inline constexpr screen::Words {e.id}{{screen::TextForm::{FORMS[e.form]}, {e.row}, {e.column}, "
                   f"{e.colour}, {'true' if e.padded else 'false'}, limits::{e.id}, lines::{e.id}, "
                   f"{{{{{', '.join(spans)}}}}}}};")
    out += ["", f"}}  // namespace words::{name}", ""]
    return "\n".join(out)


BUILT_EDITIONS = "built-editions.h"


def built_editions(edition_sources):
    """The header that says which translated editions have their words."""
    flags = ", ".join("true" if e in edition_sources else "false" for e in TRANSLATIONS)
    return "\n".join([
        "// Generated by tools/compile_words.py. Do not edit.",
        "#pragma once",
        "",
        "namespace words {",
        "",
        f"// Whether the build holds the words of each translated edition ({', '.join(TRANSLATIONS)}).",
        f"inline constexpr bool kTranslationBuilt[] = {{{flags}}};",
        "",
        "}  // namespace words",
        "",
    ])


def check_translation(english, theirs, path):
    """A translated source: the English entries, the same headings and as many
    lines, each line with as many values."""
    ids = [e.id for e in english]
    got = [e.id for e in theirs]
    if got != ids:
        missing = [i for i in ids if i not in got]
        extra = [i for i in got if i not in ids]
        if missing or extra:
            raise WordsError(f"{path}: entries missing {missing}, not in English {extra}")
        raise WordsError(f"{path}: the entries are not in the English order")
    for e, t in zip(english, theirs):
        same = (e.form, e.row, e.column, e.colour, e.limits, e.padded) == (t.form, t.row, t.column, t.colour,
                                                                          t.limits, t.padded)
        if not same:
            fail(path, t.line_no, f"{t.id}: the heading differs from the English one; only the words change")
        if len(t.lines) != len(e.lines):
            fail(path, t.line_no, f"{t.id}: {len(t.lines)} lines where English has {len(e.lines)}")
        for (line_no, text), (_, english_text) in zip(t.lines, e.lines):
            if text.count("{}") != english_text.count("{}"):
                fail(path, line_no, f"{t.id}: {text.count('{}')} values where English has {english_text.count('{}')}")


def read_checked(src, edition):
    character_set, to_codes = CHARACTER_SETS[edition]
    entries = read_source(src)
    seen = {}
    for e in entries:
        if e.id in seen:
            fail(src, e.line_no, f"{e.id} is given twice (first at line {seen[e.id]})")
        seen[e.id] = e.line_no
        check(e, character_set, to_codes)
    return entries


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    out_dir = argv[1]
    os.makedirs(os.path.join(out_dir, "words"), exist_ok=True)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    try:
        try:
            sources, edition_sources = split_editions(argv[2:])
        except ValueError as e:
            raise WordsError(str(e))
        by_name = {}
        for src in sources:
            name = os.path.splitext(os.path.basename(src))[0]
            if not ID.match(name):
                raise WordsError(f"{src}: the file name is not an id")
            by_name[name] = src
        translated = {}  # name -> {edition: entries}
        for edition, files in edition_sources.items():
            names = {os.path.splitext(os.path.basename(f))[0]: f for f in files}
            missing = sorted(set(by_name) - set(names))
            extra = sorted(set(names) - set(by_name))
            if missing or extra:
                raise WordsError(f"edition {edition}: sources missing {missing}, not in English {extra}")
            for name, src in names.items():
                translated.setdefault(name, {})[edition] = (src, read_checked(src, edition))
        for name, src in by_name.items():
            entries = read_checked(src, "en")
            translations = {}
            for edition, (their_src, theirs) in translated.get(name, {}).items():
                check_translation(entries, theirs, their_src)
                translations[edition] = theirs
            rel = os.path.relpath(src, root)
            write_if_changed(os.path.join(out_dir, "words", name + ".h"), header(name, rel, entries, translations))
        write_if_changed(os.path.join(out_dir, "words", BUILT_EDITIONS), built_editions(edition_sources))
    except WordsError as e:
        print(f"words compiler: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
