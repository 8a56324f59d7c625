"""Draws the page's icons from the title page: the sine wave under the
title, shown at the screen's 4:3 shape and scaled to each icon's size.

usage: make_icons.py TITLE.png OUT_DIR
"""

import os
import struct
import sys
import zlib

# The part of the 640 x 350 title page the icons show: the wave and its
# axis. 350 rows are shown as tall as 480 would be, so this is square on
# the screen.
LEFT, TOP, WIDTH, HEIGHT = 40, 130, 288, 210
SIZES = (192, 512)


def read_indexed_png(path):
    """The pixels of an 8-bit indexed PNG without filters, as RGB triples."""
    with open(path, "rb") as f:
        data = f.read()
    pos, palette, idat, width, height = 8, [], b"", 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 3):
                raise ValueError(f"{path}: not an 8-bit indexed PNG")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    rows = []
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        if line[0] != 0:
            raise ValueError(f"{path}: filtered rows are not read here")
        rows.append([palette[i] for i in line[1:]])
    return rows


def write_rgb_png(path, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main(argv):
    title, out_dir = argv[1], argv[2]
    pixels = read_indexed_png(title)
    os.makedirs(out_dir, exist_ok=True)
    for size in SIZES:
        rows = [[pixels[TOP + y * HEIGHT // size][LEFT + x * WIDTH // size] for x in range(size)] for y in range(size)]
        write_rgb_png(os.path.join(out_dir, f"icon-{size}.png"), rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
