"""Helps authors of the course pages.

  page_tool.py new Snn "TITLE" [--row 4|5]   print a blank page of the course template
  page_tool.py check FILE...                 read pages and report template faults
  page_tool.py show FILE                     print a page's text with its size when stored
  --edition es|fr|de                         a translated edition's page (code page 850,
                                             its own caption); English by default

A translated page (src/screen/images/LANG/Snn.page) is also checked against
its English page (src/screen/images/Snn.page): every cell keeps the English
cell's background, as the page compiler requires.

The template: an outer double-line frame on rows 1 and 25 and columns 1 and
80, an inner one on rows 3 to 23 and columns 7 to 74, the title centred
inside the inner frame on row 4 or 5, the edition's caption ("Press Any Key"
in English, from column 34) centred on row 22, yellow on magenta as the
ground.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pages import COLS, ROWS, PageError, background_faults, encode, read_page  # noqa: E402
from editions import EDITIONS, ENGLISH, code_page_of  # noqa: E402

CAPTION_ROW = 22
INNER_TOP, INNER_BOTTOM, INNER_LEFT, INNER_RIGHT = 3, 23, 7, 74


def blank_grid():
    return [[" "] * COLS for _ in range(ROWS)]


def frame(grid, top, left, bottom, right):
    for c in range(left, right + 1):
        grid[top - 1][c - 1] = "═"
        grid[bottom - 1][c - 1] = "═"
    for r in range(top, bottom + 1):
        grid[r - 1][left - 1] = "║"
        grid[r - 1][right - 1] = "║"
    grid[top - 1][left - 1] = "╔"
    grid[top - 1][right - 1] = "╗"
    grid[bottom - 1][left - 1] = "╚"
    grid[bottom - 1][right - 1] = "╝"


def put(grid, row, col, text):
    for k, ch in enumerate(text):
        grid[row - 1][col - 1 + k] = ch


def title_column(title):
    """Where a title or caption starts, centred inside the inner frame."""
    inside = INNER_RIGHT - INNER_LEFT - 1
    return INNER_LEFT + 1 + (inside - len(title)) // 2


def new_page(page_id, title, row, edition=ENGLISH):
    caption = EDITIONS[edition]["caption"]
    g = blank_grid()
    frame(g, 1, 1, ROWS, COLS)
    frame(g, INNER_TOP, INNER_LEFT, INNER_BOTTOM, INNER_RIGHT)
    put(g, row, title_column(title), title)
    put(g, CAPTION_ROW, title_column(caption), caption)
    out = [f"id: {page_id}", f"title: {title}", "ground: y", "--- text"]
    out += ["".join(r) for r in g]
    out += ["--- colours"] + [""] * ROWS
    return "\n".join(out) + "\n"


def row_text(page, r):
    return "".join(page.charset[c] for c in page.chars[r - 1])


def check_template(page, title_row=None, caption=True, edition=ENGLISH):
    """Returns a list of template faults of a framed course page."""
    faults = []
    expect = blank_grid()
    frame(expect, 1, 1, ROWS, COLS)
    frame(expect, INNER_TOP, INNER_LEFT, INNER_BOTTOM, INNER_RIGHT)
    for r in range(1, ROWS + 1):
        for c in range(1, COLS + 1):
            inside = INNER_TOP < r < INNER_BOTTOM and INNER_LEFT < c < INNER_RIGHT
            if inside:
                continue
            got = page.charset[page.chars[r - 1][c - 1]]
            if got != expect[r - 1][c - 1]:
                faults.append(f"row {r}, column {c}: {got!r} where the frame template has {expect[r - 1][c - 1]!r}")
    rows = [title_row] if title_row else [4, 5]
    found = False
    for r in rows:
        line = row_text(page, r)
        col = title_column(page.title)
        if line[col - 1:col - 1 + len(page.title)] == page.title:
            found = True
    if not found:
        faults.append(f"title {page.title!r} is not centred on row 4 or 5 (expected from column {title_column(page.title)})")
    if caption:
        text = EDITIONS[edition]["caption"]
        col = title_column(text)
        line = row_text(page, CAPTION_ROW)
        if line[col - 1:col - 1 + len(text)] != text:
            faults.append(f"caption {text!r} missing at row {CAPTION_ROW}, column {col}")
    return faults


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest="cmd", required=True)
    n = sub.add_parser("new")
    n.add_argument("id")
    n.add_argument("title")
    n.add_argument("--row", type=int, default=4, choices=[4, 5])
    c = sub.add_parser("check")
    c.add_argument("files", nargs="+")
    c.add_argument("--no-template", action="store_true", help="only read and encode")
    s = sub.add_parser("show")
    s.add_argument("file")
    for p in (n, c, s):
        p.add_argument("--edition", default=ENGLISH, choices=sorted(EDITIONS),
                       help="the edition the page belongs to (its code page and caption)")
    a = ap.parse_args()
    code_page = code_page_of(a.edition)
    if a.cmd == "new":
        sys.stdout.write(new_page(a.id, a.title, a.row, a.edition))
        return 0
    if a.cmd == "show":
        p = read_page(a.file, code_page)
        for r in range(1, ROWS + 1):
            print(f"{r:2d} {row_text(p, r)}")
        print(f"stored size: {len(encode(p))} bytes")
        return 0
    bad = 0
    for f in a.files:
        try:
            p = read_page(f, code_page)
        except (OSError, PageError) as e:
            print(e)
            bad += 1
            continue
        faults = [] if a.no_template else [f"{f}: {x}" for x in check_template(p, edition=a.edition)]
        if a.edition != ENGLISH:
            english = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(f))), os.path.basename(f))
            try:
                faults += background_faults(read_page(english), p)
            except (OSError, PageError) as e:
                faults.append(f"{f}: no English page to compare with ({e})")
        size = len(encode(p))
        for x in faults:
            print(x)
        bad += bool(faults)
        print(f"{f}: {'ok' if not faults else 'FAULTS'} ({size} bytes stored)")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
