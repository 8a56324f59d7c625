#!/usr/bin/env python3
"""Makes the application icons from the course's own title art.

  tools/make_icons.py TRIGCOURSE OUTDIR

runs TRIGCOURSE headless to its third title page, takes the screen as a PNG,
cuts out the right triangle drawn there and writes OUTDIR/hicolor/NxN/apps/
ID.png for each size and OUTDIR/hicolor/scalable/apps/ID.svg. The committed
icons under data/icons were made with

  tools/make_icons.py build/debug/trigcourse data/icons

The output depends only on the screen's pixels, so running it again after a
change of the title art renews the icons, and the install tests compare the
committed ones with a fresh run.
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

APP_ID = "org.trigcourse.trigcourse"
SIZES = (16, 32, 48, 64, 128, 256)
# The screen's 350 rows fill the height of a 4:3 picture: each pixel is
# shown 480/350 times as tall as it is wide.
PIXEL_ASPECT = 480 / 350
# Keys up to the third title page; shot: takes the picture there.
KEYS_TO_TRIANGLE = "Enter Enter shot:{}"
GREY = (170, 170, 170)
BLUE = (0, 0, 170)
MARGIN = 0.1  # of the icon's side, each side of the triangle
CORNER = 0.125  # radius of the tile's rounded corners, of the side


def read_png(path):
    """The pixels of an 8-bit PNG without interlace, as rows of RGB tuples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 3) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or indexed PNGs are read")
        elif kind == b"PLTE":
            palette = [tuple(body[i : i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    step = 3 if colour == 2 else 1
    stride = width * step + 1
    rows = []
    for y in range(height):
        line = raw[y * stride : (y + 1) * stride]
        if line[0] != 0:
            raise ValueError(f"{path}: row {y} uses a PNG filter; only unfiltered rows are read")
        line = line[1:]
        if colour == 3:
            rows.append([palette[i] for i in line])
        else:
            rows.append([tuple(line[i : i + 3]) for i in range(0, len(line), 3)])
    return rows


def write_png(path, rows):
    """Writes rows of RGBA tuples as an 8-bit RGBA PNG."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def take_title_page(trigcourse):
    with tempfile.TemporaryDirectory() as tmp:
        shot = os.path.join(tmp, "title.png")
        subprocess.run([trigcourse, "--headless", "/S", "--keys", KEYS_TO_TRIANGLE.format(shot)],
                       check=True, stdout=subprocess.DEVNULL)
        return read_png(shot)


def cut_triangle(screen):
    """The triangle of the left half, below the page's heading: its grey
    pixels and what lies between them on each row (the angle's letter, the
    right-angle mark), with the labels around it left out."""
    region = [(x, y) for y in range(100, len(screen)) for x in range(len(screen[0]) // 2)
              if screen[y][x] == GREY]
    if not region:
        raise ValueError("no grey triangle on the title page")
    x0, x1 = min(x for x, _ in region), max(x for x, _ in region) + 1
    y0, y1 = min(y for _, y in region), max(y for _, y in region) + 1
    art = []
    for y in range(y0, y1):
        greys = [x for x in range(x0, x1) if screen[y][x] == GREY]
        row = [BLUE] * (x1 - x0)
        if greys:
            for x in range(greys[0], greys[-1] + 1):
                row[x - x0] = screen[y][x]
        art.append(row)
    return art


class Layout:
    """Where the art sits on a square tile of side `side`, in screen pixel
    widths: centred, with the screen's pixel aspect kept."""

    def __init__(self, art):
        self.width, self.height = len(art[0]), len(art)
        self.side = self.width / (1 - 2 * MARGIN)
        self.left = (self.side - self.width) / 2
        self.top = (self.side - self.height * PIXEL_ASPECT) / 2


def to_linear(c):
    c /= 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def from_linear(c):
    c = 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return max(0, min(255, round(c * 255)))


def coverage(lo, hi, count, scale, offset):
    """The source cells under [lo, hi) of the tile, with the share of each."""
    out = []
    a, b = (lo - offset) / scale, (hi - offset) / scale
    for i in range(int(a // 1), int(-(-b // 1))):
        share = min(b, i + 1) - max(a, i)
        if share > 0:
            out.append((i if 0 <= i < count else None, share))
    return out


def inside_tile(x, y, side):
    """Whether a point of the tile lies inside its rounded outline."""
    r = CORNER * side
    cx, cy = min(max(x, r), side - r), min(max(y, r), side - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def render(art, layout, n):
    """The tile at n x n pixels: each pixel the area-weighted mean of the art
    under it, averaged in linear light so that edges keep their weight."""
    linear = [[tuple(to_linear(v) for v in px) for px in row] for row in art]
    blue = tuple(to_linear(v) for v in BLUE)
    cell = layout.side / n
    rows = []
    for j in range(n):
        ys = coverage(j * cell, (j + 1) * cell, layout.height, PIXEL_ASPECT, layout.top)
        row = []
        for i in range(n):
            xs = coverage(i * cell, (i + 1) * cell, layout.width, 1, layout.left)
            acc, total = [0.0, 0.0, 0.0], 0.0
            for y, wy in ys:
                for x, wx in xs:
                    c = blue if x is None or y is None else linear[y][x]
                    w = wx * wy
                    total += w
                    for k in range(3):
                        acc[k] += c[k] * w
            # Antialiased corners: the share of a 4 x 4 grid of samples inside.
            samples = sum(inside_tile((i + (a + 0.5) / 4) * cell, (j + (b + 0.5) / 4) * cell, layout.side)
                          for a in range(4) for b in range(4))
            row.append(tuple(from_linear(v / total) for v in acc) + (round(255 * samples / 16),))
        rows.append(row)
    return rows


def svg(art, layout):
    """The tile as SVG: one rectangle a run of equal pixels that is not the
    ground colour, runs that repeat on the rows below joined into one."""
    hexc = "#{:02x}{:02x}{:02x}".format
    open_runs = {}  # (x, end, colour) -> first row
    rects = []
    for y, row in enumerate(art + [[BLUE] * len(art[0])]):
        runs, x = set(), 0
        while x < len(row):
            end = x
            while end < len(row) and row[end] == row[x]:
                end += 1
            if row[x] != BLUE:
                runs.add((x, end, row[x]))
            x = end
        for run in [r for r in open_runs if r not in runs]:
            rects.append((run, open_runs.pop(run), y))
        for run in runs:
            open_runs.setdefault(run, y)
    s = layout.side
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 {s:.3f} {s:.3f}">',
        f'<rect width="{s:.3f}" height="{s:.3f}" rx="{CORNER * s:.3f}" fill="{hexc(*BLUE)}"/>',
        '<g shape-rendering="crispEdges">',
    ]
    for (x, end, colour), y0, y1 in sorted(rects, key=lambda r: (r[1], r[0])):
        out.append(f'<rect x="{layout.left + x:.3f}" y="{layout.top + y0 * PIXEL_ASPECT:.3f}" '
                   f'width="{end - x}" height="{(y1 - y0) * PIXEL_ASPECT:.3f}" fill="{hexc(*colour)}"/>')
    out += ["</g>", "</svg>", ""]
    return "\n".join(out)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    trigcourse, outdir = argv[1], argv[2]
    art = cut_triangle(take_title_page(trigcourse))
    layout = Layout(art)
    for n in SIZES:
        folder = os.path.join(outdir, "hicolor", f"{n}x{n}", "apps")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, APP_ID + ".png"), render(art, layout, n))
    folder = os.path.join(outdir, "hicolor", "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, APP_ID + ".svg"), "w") as f:
        f.write(svg(art, layout))


if __name__ == "__main__":
    main(sys.argv)
