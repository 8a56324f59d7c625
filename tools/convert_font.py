#!/usr/bin/env python3
"""Build the 8 x 14 screen fonts: src/machine/font_8x14.cpp, code page 437
(the English edition's), and src/machine/font_8x14_cp850.cpp, code page 850
(the translated editions').

Glyphs come from the VGA 8x14 console fonts of Debian's console-setup-linux
package, looked up through each font's own Unicode table, so the order of the
glyph slots does not matter. What the fonts lack, or only fake, is drawn here
in the same style, and those codes are printed to stderr.

Usage: tools/convert_font.py [--code-page 437|850] [output.cpp]
  (default: code page 437 into src/machine/font_8x14.cpp; code page 850 into
  src/machine/font_8x14_cp850.cpp)
"""

import gzip
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cp437 import CP437  # noqa: E402
from cp850 import CP850, DUPLICATES as CP850_DUPLICATES  # noqa: E402

# Code page -> (its characters, the codes that repeat a glyph, the array's
# name, the header declaring it, the default output file).
CODE_PAGES = {
    "437": (CP437, {}, "kFont8x14", "machine/font.h", "font_8x14.cpp"),
    "850": (CP850, CP850_DUPLICATES, "kFont8x14Cp850", "machine/code_page.h",
            "font_8x14_cp850.cpp"),
}

PACKAGE = "console-setup-linux"
FONT_DIR = "/usr/share/consolefonts"
# Searched in order. Uni2-VGA14 has the widest coverage; FullGreek-VGA14, of
# the same VGA face, adds the pilcrow (20, empty in Uni2) and the triangles
# 30 and 31 (Uni2 shows them as the arrows 24 and 25).
FONT_FILES = ["Uni2-VGA14.psf.gz", "FullGreek-VGA14.psf.gz"]

# Entries of a font's Unicode table that point at some other character.
BAD_MAPPINGS = {
    ("FullGreek-VGA14.psf.gz", "\u207F"),  # a copyright sign
}

WIDTH = 8
HEIGHT = 14

BLANK = bytes(HEIGHT)
# The screen shows code 0 and code 255 as blanks, like the space.
BLANK_CODES = (0, 32, 255)


def rows(*lines):
    """A glyph from 14 strings of '#' and '.', leftmost pixel first."""
    assert len(lines) == HEIGHT, len(lines)
    out = []
    for line in lines:
        assert len(line) == WIDTH and set(line) <= {"#", "."}, line
        out.append(int(line.replace("#", "1").replace(".", "0"), 2))
    return bytes(out)


# Drawn to the font's metrics: capitals on rows 2-11, x-height rows 5-11,
# vertical strokes two pixels wide.
HAND_DRAWN = {
    # 16: black right-pointing pointer, the 30/31 triangle turned on its side
    "\u25BA": rows(
        "........",
        "........",
        "........",
        "........",
        "##......",
        "####....",
        "######..",
        "#######.",
        "######..",
        "####....",
        "##......",
        "........",
        "........",
        "........",
    ),
    # 17: black left-pointing pointer
    "\u25C4": rows(
        "........",
        "........",
        "........",
        "........",
        ".....##.",
        "...####.",
        ".######.",
        "#######.",
        ".######.",
        "...####.",
        ".....##.",
        "........",
        "........",
        "........",
    ),
    # 158: peseta sign, a P and a small t
    "\u20A7": rows(
        "........",
        "........",
        "####....",
        "##.##...",
        "##.##.#.",
        "####.###",
        "##....#.",
        "##....#.",
        "##....#.",
        "##....#.",
        "##....#.",
        "##.....#",
        "........",
        "........",
    ),
    # 169: reversed not sign, the mirror image of 170
    "\u2310": rows(
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "#######.",
        "##......",
        "##......",
        "##......",
        "........",
        "........",
        "........",
    ),
    # 236: infinity, two loops joined in the middle, on the middle rows
    "\u221E": rows(
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        ".##..##.",
        "#..##..#",
        "#..##..#",
        ".##..##.",
        "........",
        "........",
        "........",
        "........",
    ),
    # 239: intersection
    "\u2229": rows(
        "........",
        "........",
        "........",
        "........",
        ".#####..",
        "##...##.",
        "##...##.",
        "##...##.",
        "##...##.",
        "##...##.",
        "##...##.",
        "##...##.",
        "........",
        "........",
    ),
    # 240: identical to, three bars as wide as those of '='
    "\u2261": rows(
        "........",
        "........",
        "........",
        "........",
        ".######.",
        "........",
        "........",
        ".######.",
        "........",
        "........",
        ".######.",
        "........",
        "........",
        "........",
    ),
    # 252: superscript n, a small 'n' standing on the baseline of 253
    "\u207F": rows(
        "........",
        "........",
        "##.###..",
        ".##..##.",
        ".##..##.",
        ".##..##.",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    ),
    # 242 of code page 850: double low line, two bars below the baseline
    "\u2017": rows(
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "########",
        "........",
        "########",
    ),
    # 240 of code page 850: soft hyphen, a short dash beside the hyphen's
    "\u2010": rows(
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "..####..",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
    ),
}

# Box drawings: (up, down, left, right) arms, 0 none, 1 single, 2 double.
BOX_ARMS = {
    "\u2500": (0, 0, 1, 1), "\u2502": (1, 1, 0, 0), "\u250C": (0, 1, 0, 1),
    "\u2510": (0, 1, 1, 0), "\u2514": (1, 0, 0, 1), "\u2518": (1, 0, 1, 0),
    "\u251C": (1, 1, 0, 1), "\u2524": (1, 1, 1, 0), "\u252C": (0, 1, 1, 1),
    "\u2534": (1, 0, 1, 1), "\u253C": (1, 1, 1, 1),
    "\u2550": (0, 0, 2, 2), "\u2551": (2, 2, 0, 0),
    "\u2552": (0, 1, 0, 2), "\u2553": (0, 2, 0, 1), "\u2554": (0, 2, 0, 2),
    "\u2555": (0, 1, 2, 0), "\u2556": (0, 2, 1, 0), "\u2557": (0, 2, 2, 0),
    "\u2558": (1, 0, 0, 2), "\u2559": (2, 0, 0, 1), "\u255A": (2, 0, 0, 2),
    "\u255B": (1, 0, 2, 0), "\u255C": (2, 0, 1, 0), "\u255D": (2, 0, 2, 0),
    "\u255E": (1, 1, 0, 2), "\u255F": (2, 2, 0, 1), "\u2560": (2, 2, 0, 2),
    "\u2561": (1, 1, 2, 0), "\u2562": (2, 2, 1, 0), "\u2563": (2, 2, 2, 0),
    "\u2564": (0, 1, 2, 2), "\u2565": (0, 2, 1, 1), "\u2566": (0, 2, 2, 2),
    "\u2567": (1, 0, 2, 2), "\u2568": (2, 0, 1, 1), "\u2569": (2, 0, 2, 2),
    "\u256A": (1, 1, 2, 2), "\u256B": (2, 2, 1, 1), "\u256C": (2, 2, 2, 2),
}

# Where the lines run. The single ones are the font's own (compose_box checks
# them against it); a double line is two strokes laid symmetrically about the
# single one, so every kind joins every other at the cell edges.
SINGLE_COLS = (3, 4)
DOUBLE_COLS = ((1, 2), (5, 6))
SINGLE_ROW = 7
DOUBLE_ROWS = (6, 8)


def compose_box(up, down, left, right):
    """Draw a box drawing glyph from its four arms."""
    px = [[False] * WIDTH for _ in range(HEIGHT)]
    last_row, last_col = HEIGHT - 1, WIDTH - 1

    def fill(r0, r1, c0, c1, value=True):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                px[r][c] = value

    v_kind = max(up, down)
    h_kind = max(left, right)

    # Double arms: a solid band reaching across the crossing line, with its
    # middle carved out once all bands are laid. Across a crossing double line
    # the carving stops at the far side of that line's own gap, which is what
    # leaves the inner corners; a crossing single line is redrawn afterwards.
    (l0, l1), (r0, r1) = DOUBLE_COLS
    t, b = DOUBLE_ROWS
    s0, s1 = SINGLE_COLS
    bands, gaps = [], []
    reach_bottom = {2: b, 1: SINGLE_ROW, 0: last_row}[h_kind]
    reach_top = {2: t, 1: SINGLE_ROW, 0: 0}[h_kind]
    if up == 2:
        bands.append((0, reach_bottom, l0, r1))
        gaps.append((0, SINGLE_ROW if h_kind == 2 else reach_bottom,
                     l1 + 1, r0 - 1))
    if down == 2:
        bands.append((reach_top, last_row, l0, r1))
        gaps.append((SINGLE_ROW if h_kind == 2 else reach_top, last_row,
                     l1 + 1, r0 - 1))
    reach_right = {2: r1, 1: s1, 0: last_col}[v_kind]
    reach_left = {2: l0, 1: s0, 0: 0}[v_kind]
    if left == 2:
        bands.append((t, b, 0, reach_right))
        gaps.append((SINGLE_ROW, SINGLE_ROW,
                     0, s1 if v_kind == 2 else reach_right))
    if right == 2:
        bands.append((t, b, reach_left, last_col))
        gaps.append((SINGLE_ROW, SINGLE_ROW,
                     s0 if v_kind == 2 else reach_left, last_col))
    for band in bands:
        fill(*band)
    for gap in gaps:
        fill(*gap, value=False)

    # Single arms, drawn last so that they stay unbroken.
    through_h = left != 0 and right != 0
    through_v = up != 0 and down != 0
    if up == 1 or down == 1:
        if up == 1 and down == 1:
            fill(0, last_row, s0, s1)
        else:
            if h_kind == 2:
                near, far = (t, b) if up == 1 else (b, t)
                end = near if through_h else far
            else:
                end = SINGLE_ROW
            if up == 1:
                fill(0, end, s0, s1)
            else:
                fill(end, last_row, s0, s1)
    if left == 1 or right == 1:
        if left == 1 and right == 1:
            fill(SINGLE_ROW, SINGLE_ROW, 0, last_col)
        else:
            if v_kind == 2:
                near, far = (l1, r1) if left == 1 else (r0, l0)
                end = near if through_v else far
            else:
                end = s1 if left == 1 else s0
            if left == 1:
                fill(SINGLE_ROW, SINGLE_ROW, 0, end)
            else:
                fill(SINGLE_ROW, SINGLE_ROW, end, last_col)

    glyph = bytes(sum(1 << (7 - c) for c in range(WIDTH) if px[r][c])
                  for r in range(HEIGHT))
    check_box_edges(glyph, up, down, left, right)
    return glyph


def check_box_edges(glyph, up, down, left, right):
    """Each arm must meet the cell edge where the neighbouring cell's does."""
    def cols_mask(kind):
        spans = {0: (), 1: (SINGLE_COLS,), 2: DOUBLE_COLS}[kind]
        return sum(1 << (7 - c) for span in spans for c in span)

    def rows_set(kind):
        return {0: set(), 1: {SINGLE_ROW}, 2: set(DOUBLE_ROWS)}[kind]

    def column(bit):
        return {r for r in range(HEIGHT) if glyph[r] >> bit & 1}

    if (glyph[0] != cols_mask(up) or glyph[-1] != cols_mask(down)
            or column(7) != rows_set(left) or column(0) != rows_set(right)):
        raise SystemExit(f"box glyph {(up, down, left, right)} does not "
                         "meet the cell edges")


class Font:
    def __init__(self, name, width, height, glyphs, unicode_map):
        self.name = name
        self.width = width
        self.height = height
        self.glyphs = glyphs            # list of bytes, one per scan line
        self.unicode_map = unicode_map  # single character -> glyph index


def parse_psf(name, data):
    """Parse a PSF1 or PSF2 font, keeping single-character Unicode entries.

    Multi-character sequences (a base letter plus combining marks) name no
    single character, so they are skipped.
    """
    if data[:2] == b"\x36\x04":
        mode, charsize = data[2], data[3]
        count = 512 if mode & 0x01 else 256
        pos = 4
        glyphs = [data[pos + i * charsize:pos + (i + 1) * charsize]
                  for i in range(count)]
        pos += count * charsize
        umap = {}
        if mode & 0x06:  # has a Unicode table (with or without sequences)
            for index in range(count):
                in_sequence = False
                while True:
                    (u,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u == 0xFFFE:
                        in_sequence = True
                    elif not in_sequence:
                        umap.setdefault(chr(u), index)
        return Font(name, 8, charsize, glyphs, umap)

    if data[:4] == b"\x72\xb5\x4a\x86":
        (_, headersize, flags, count, charsize, height,
         width) = struct.unpack_from("<7I", data, 4)
        if charsize != height * ((width + 7) // 8):
            raise ValueError(f"{name}: inconsistent PSF2 glyph size")
        pos = headersize
        glyphs = [data[pos + i * charsize:pos + (i + 1) * charsize]
                  for i in range(count)]
        pos += count * charsize
        umap = {}
        if flags & 0x01:  # has a Unicode table
            for index in range(count):
                end = data.index(b"\xff", pos)
                entry = data[pos:end]
                pos = end + 1
                # The single characters come before the first 0xFE.
                for ch in entry.split(b"\xfe", 1)[0].decode("utf-8"):
                    umap.setdefault(ch, index)
        return Font(name, width, height, glyphs, umap)

    raise ValueError(f"{name}: not a PSF font")


def load_font(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return parse_psf(os.path.basename(path), data)


def usable_glyphs(font, charset):
    """Code page character -> glyph, for those the font really has.

    A font that shows one glyph for two code page 437 characters (double box
    lines as single ones, triangles as arrows) has neither of them, since
    the screen must tell them apart. An empty glyph is no glyph either (some
    fonts map U+00B6 to one).
    """
    owners = {}
    # What is drawn here is never taken, and never makes a font's glyph
    # ambiguous.
    for ch in set(charset) - set(HAND_DRAWN):
        if ch in font.unicode_map and (font.name, ch) not in BAD_MAPPINGS:
            owners.setdefault(font.unicode_map[ch], []).append(ch)
    return {chs[0]: bytes(font.glyphs[index])
            for index, chs in owners.items()
            if len(chs) == 1 and any(font.glyphs[index])}


def build_table(fonts, charset=CP437, duplicates=None):
    """Return (256 glyphs, codes drawn here, {font name: codes taken})."""
    duplicates = duplicates or {}
    usable = [usable_glyphs(font, charset) for font in fonts]
    # The base font's single box lines fix where all box lines run.
    base = fonts[0]
    for ch, arms in BOX_ARMS.items():
        if 2 not in arms:
            theirs = bytes(base.glyphs[base.unicode_map[ch]])
            if compose_box(*arms) != theirs:
                raise SystemExit(f"U+{ord(ch):04X}: box lines do not match "
                                 f"those of {base.name}")
    table = []
    drawn = []
    taken = {font.name: [] for font in fonts}
    for code, ch in enumerate(charset):
        if code in BLANK_CODES:
            table.append(BLANK)
            continue
        if ch in BOX_ARMS:
            glyph = compose_box(*BOX_ARMS[ch])
            if 2 in BOX_ARMS[ch]:
                drawn.append(code)
        else:
            glyph = None
            for font, glyphs in zip(fonts, usable):
                if ch in glyphs:
                    glyph = glyphs[ch]
                    taken[font.name].append(code)
                    break
            if glyph is None:
                if ch not in HAND_DRAWN:
                    raise SystemExit(f"code {code} (U+{ord(ch):04X}) is in no "
                                     "font and not drawn")
                glyph = HAND_DRAWN[ch]
                drawn.append(code)
        assert len(glyph) == HEIGHT
        table.append(glyph)
    # Two codes looking alike means a glyph came from the wrong character.
    seen = {}
    for code, glyph in enumerate(table):
        if code not in BLANK_CODES:
            if glyph == BLANK:
                raise SystemExit(f"code {code} has an empty glyph")
            if glyph in seen and (seen[glyph], code) not in duplicates.values():
                raise SystemExit(f"codes {seen[glyph]} and {code} "
                                 "have the same glyph")
            seen[glyph] = code
    return table, drawn, taken


def describe(code, ch):
    if code in BLANK_CODES:
        return f"{code:3d} blank"
    # Quoted so that a backslash never ends the line and splices the next.
    return f"{code:3d} U+{ord(ch):04X} '{ch}'"


def render_cpp(table, charset=CP437, array_name="kFont8x14",
               header="machine/font.h"):
    lines = [
        "// Generated by tools/convert_font.py; do not edit by hand.",
        f"// Glyphs from the Debian package {PACKAGE}, font files",
    ]
    lines += [f"//   {FONT_DIR}/{name}" for name in FONT_FILES]
    lines += [
        "// and the glyphs that script draws itself. See FONT-LICENSE.",
        f'#include "{header}"',
        "",
        "namespace machine {",
        "",
        f"const std::array<Glyph, 256> {array_name} = {{{{",
    ]
    for code, glyph in enumerate(table):
        data = ", ".join(f"0x{b:02X}" for b in glyph)
        lines.append(f"    {{{{{data}}}}},  // {describe(code, charset[code])}")
    lines += ["}};", "", "}  // namespace machine", ""]
    return "\n".join(lines)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args = argv[1:]
    code_page = "437"
    if args[:1] == ["--code-page"] and len(args) >= 2:
        code_page, args = args[1], args[2:]
    if code_page not in CODE_PAGES:
        raise SystemExit(f"no code page {code_page}: 437 or 850")
    charset, duplicates, array_name, header, default_file = CODE_PAGES[code_page]
    out_path = args[0] if args else os.path.join(
        root, "src", "machine", default_file)
    fonts = []
    for name in FONT_FILES:
        font = load_font(os.path.join(FONT_DIR, name))
        if (font.width, font.height) != (WIDTH, HEIGHT):
            raise SystemExit(f"{name} is {font.width}x{font.height}, not 8x14")
        fonts.append(font)
    table, drawn, taken = build_table(fonts, charset, duplicates)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(render_cpp(table, charset, array_name, header))
    print("drawn by this script, not taken from the fonts: " + ", ".join(
        f"{c} (U+{ord(charset[c]):04X})" for c in drawn), file=sys.stderr)
    for name in FONT_FILES[1:]:
        print(f"taken from {name}: " + ", ".join(map(str, taken[name])),
              file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv)
