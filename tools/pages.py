"""Reading and encoding the course's text pages.

A page source (src/screen/images/Snn.page) shows the page as it appears:

    id: S04
    title: WELCOME TO TRIGONOMETRY
    ground: y
    --- text
    25 lines of exactly 80 characters (UTF-8, all in the edition's code
    page: 437 for the English pages, 850 for a translated edition's)
    --- colours
    25 lines of one letter a cell; a blank, or a line that ends early,
    means the ground letter

Letters stand for attribute bytes (LEGEND below). A page may add or change
letters with lines "attr X HH" in its header. A translated page keeps the
English page's backgrounds (background_faults) except in the boxes its header
declares its own with lines "own background: rows R1-R2 columns C1-C2", such
as a box widened for longer words (say why in a comment beside it).
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cp437 import CP437, TO_CP437  # noqa: E402
from cp850 import CP850, TO_CP850  # noqa: E402

# Code page -> (code -> character, character -> code).
CODE_PAGES = {"437": (CP437, TO_CP437), "850": (CP850, TO_CP850)}

ROWS, COLS = 25, 80

LEGEND = {
    "y": 0x5E,  # yellow on magenta, the ground of the course pages
    "c": 0x5B,  # light cyan on magenta
    "g": 0x5A,  # light green on magenta
    "r": 0x5C,  # light red on magenta
    "w": 0x5F,  # white on magenta
    "s": 0x3F,  # white on cyan
    "W": 0x7F,  # white on light grey
    "k": 0x78,  # dark grey on light grey
    "b": 0x17,  # light grey on blue
    "B": 0x1F,  # white on blue
    "G": 0xDA,  # light green on magenta, blinking
    "C": 0xDB,  # light cyan on magenta, blinking
    "Y": 0xDE,  # yellow on magenta, blinking
}


class PageError(Exception):
    pass


class Page:
    def __init__(self, path, page_id, title, chars, attrs, charset=CP437, own_backgrounds=()):
        self.path = path
        self.own_backgrounds = list(own_backgrounds)  # (top, bottom, left, right), from 1
        self.id = page_id
        self.title = title
        self.chars = chars  # 25 x 80 codes of the page's code page
        self.attrs = attrs  # 25 x 80 attribute bytes
        self.charset = charset  # code -> character

    def cells(self):
        for r in range(ROWS):
            for c in range(COLS):
                yield (self.chars[r][c], self.attrs[r][c])


def read_page(path, code_page="437"):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    header = {}
    legend = dict(LEGEND)
    own_backgrounds = []
    i = 0
    while i < len(lines) and lines[i] != "--- text":
        line = lines[i]
        i += 1
        if not line.strip() or line.startswith("#"):
            continue
        m = re.fullmatch(r"attr (\S) ([0-9A-Fa-f]{2})", line)
        if m:
            legend[m.group(1)] = int(m.group(2), 16)
            continue
        m = re.fullmatch(r"own background: rows (\d+)-(\d+) columns (\d+)-(\d+)", line)
        if m:
            top, bottom, left, right = (int(g) for g in m.groups())
            if not (1 <= top <= bottom <= ROWS and 1 <= left <= right <= COLS):
                raise PageError(f"{path}:{i}: the box {line!r} is not on the page")
            own_backgrounds.append((top, bottom, left, right))
            continue
        m = re.fullmatch(r"(id|title|ground): ?(.*)", line)
        if not m:
            raise PageError(f"{path}:{i}: unknown header line {line!r}")
        header[m.group(1)] = m.group(2)
    for key in ("id", "title", "ground"):
        if key not in header:
            raise PageError(f"{path}: header has no '{key}:' line")
    if header["ground"] not in legend:
        raise PageError(f"{path}: ground letter {header['ground']!r} is not in the legend")
    try:
        t0 = lines.index("--- text")
        c0 = lines.index("--- colours")
    except ValueError:
        raise PageError(f"{path}: needs a '--- text' and a '--- colours' section")
    text = lines[t0 + 1:c0]
    colours = lines[c0 + 1:]
    if len(text) != ROWS:
        raise PageError(f"{path}: text has {len(text)} lines, not {ROWS}")
    if len(colours) > ROWS:
        raise PageError(f"{path}: colours have {len(colours)} lines, more than {ROWS}")
    colours += [""] * (ROWS - len(colours))
    charset, to_code = CODE_PAGES[code_page]
    chars, attrs = [], []
    for r, line in enumerate(text):
        if len(line) != COLS:
            raise PageError(f"{path}: text row {r + 1} has {len(line)} characters, not {COLS}")
        row = []
        for c, ch in enumerate(line):
            if ch not in to_code:
                raise PageError(f"{path}: row {r + 1}, column {c + 1}: {ch!r} is not in code page {code_page}")
            row.append(to_code[ch])
        chars.append(row)
    for r, line in enumerate(colours):
        if len(line) > COLS:
            raise PageError(f"{path}: colour row {r + 1} is longer than {COLS}")
        line = line.ljust(COLS)
        row = []
        for c, letter in enumerate(line):
            if letter == " ":
                letter = header["ground"]
            if letter not in legend:
                raise PageError(f"{path}: colour row {r + 1}, column {c + 1}: unknown letter {letter!r}")
            row.append(legend[letter])
        attrs.append(row)
    return Page(path, header["id"], header["title"], chars, attrs, charset, own_backgrounds)


def encode(page):
    """Encodes a page as a ScreenImage: the window header, then the cells.

    Every stretch of two or more identical cells in row-major order (across
    row ends) becomes a run marker (7, count - 1) and the cell; single cells
    are literals, except a lone character 7, which would read as a marker and
    so is stored as a run of one.
    """
    out = bytearray([1, 1, ROWS, COLS])
    cells = list(page.cells())
    i = 0
    while i < len(cells):
        j = i
        while j < len(cells) and cells[j] == cells[i] and j - i < 256:
            j += 1
        n = j - i
        ch, attr = cells[i]
        if n >= 2 or ch == 7:
            out += bytes([7, n - 1, ch, attr])
        else:
            out += bytes([ch, attr])
        i = j
    return bytes(out)


def decode(image):
    """Decodes a ScreenImage into (char, attr) cells of its window."""
    top, left, bottom, right = image[0], image[1], image[2], image[3]
    n = (bottom - top + 1) * (right - left + 1)
    cells = []
    pos = 4
    while len(cells) < n:
        ch, attr = image[pos], image[pos + 1]
        pos += 2
        count = 1
        if ch == 7:
            count = attr + 1
            ch, attr = image[pos], image[pos + 1]
            pos += 2
        cells.extend([(ch, attr)] * count)
    return cells[:n]


def page_text(page):
    return "\n".join("".join(page.charset[c] for c in row) for row in page.chars)


BACKGROUNDS = ("black", "blue", "green", "cyan", "red", "magenta", "brown", "light grey")


def background_faults(english, page):
    """The cells of a translated page whose background differs from the English
    page's, as "FILE:ROW:COL: ..." lines. Boxes, shadows and answer fields are
    drawn in background colours and stay where the English page has them;
    only the letters (their colour, and whether they blink: the attribute's
    top bit) move with the words. A full block shows no background, so the
    block letters of a title, drawn with them, may move too; so may the
    boxes the page declares its own."""
    faults = []
    for r in range(ROWS):
        for c in range(COLS):
            if any(top <= r + 1 <= bottom and left <= c + 1 <= right for top, bottom, left, right in page.own_backgrounds):
                continue
            if "█" in (english.charset[english.chars[r][c]], page.charset[page.chars[r][c]]):
                continue
            theirs, ours = page.attrs[r][c] >> 4 & 7, english.attrs[r][c] >> 4 & 7
            if theirs != ours:
                faults.append(f"{page.path}:{r + 1}:{c + 1}: background {BACKGROUNDS[theirs]} where the English "
                              f"page has {BACKGROUNDS[ours]}")
    return faults
