"""Writes the page's icons: the application icons' tile (tools/make_icons.py,
the triangle of the third title page) at the sizes a web app manifest asks.

usage: web_icons.py TRIGCOURSE OUT_DIR
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import make_icons  # noqa: E402

SIZES = (192, 512)


def main(argv):
    trigcourse, out_dir = argv[1], argv[2]
    art = make_icons.cut_triangle(make_icons.take_title_page(trigcourse))
    layout = make_icons.Layout(art)
    os.makedirs(out_dir, exist_ok=True)
    for n in SIZES:
        make_icons.write_png(os.path.join(out_dir, f"icon-{n}.png"), make_icons.render(art, layout, n))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
