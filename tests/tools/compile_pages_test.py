"""The page compiler with a translated edition: its pages are read in code
page 850, must be the English pages id for id, keep the English pages'
backgrounds, and are compiled beside them."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "compile_pages.py")
PAGE_TOOL = os.path.join(ROOT, "tools", "page_tool.py")
IMAGES = os.path.join(ROOT, "src", "screen", "images")


class CompilePagesEditions(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.en = []
        for page in ("S04", "S05"):
            self.en.append(os.path.join(IMAGES, page + ".page"))

    def translate(self, page, old, new):
        path = os.path.join(self.dir, page + ".page")
        with open(os.path.join(IMAGES, page + ".page"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn(old, text)
        self.assertEqual(len(old), len(new))  # the rows keep their 80 columns
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new))
        return path

    def compile(self, *args):
        out = os.path.join(self.dir, "out", "screen_images.cpp")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        run = subprocess.run([sys.executable, TOOL, out, *args], capture_output=True, text=True)
        return run, out

    def test_an_edition_is_compiled_in_code_page_850(self):
        s04 = self.translate("S04", "WELCOME TO TRIGONOMETRY", "ÉXITO EN TRIGONOMETRÍA!")
        s05 = os.path.join(self.dir, "S05.page")
        shutil.copy(self.en[1], s05)
        run, out = self.compile(*self.en, "--edition", "es", s04, s05)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(out, encoding="utf-8") as f:
            cpp = f.read()
        self.assertIn("kS04_es[]", cpp)
        self.assertIn("case Edition::Spanish: return pages_es;", cpp)
        with open(os.path.join(self.dir, "out", "page_cells", "es", "S04.cells"), "rb") as f:
            cells = f.read()[::2]
        # 144 and 214: E and I acute in code page 850.
        self.assertIn(b"\x90XITO EN TRIGONOMETR\xd6A!", cells)

    def test_an_edition_must_hold_every_english_page(self):
        s04 = self.translate("S04", "WELCOME TO TRIGONOMETRY", "ÉXITO EN TRIGONOMETRÍA!")
        run, _ = self.compile(*self.en, "--edition", "es", s04)
        self.assertEqual(run.returncode, 1)
        self.assertIn("edition es: pages missing ['S05']", run.stderr)

    def test_a_letter_outside_the_editions_code_page_is_refused(self):
        s04 = self.translate("S04", "WELCOME TO TRIGONOMETRY", "ŒUVRES DE TRIGONOMETRIE")
        s05 = os.path.join(self.dir, "S05.page")
        shutil.copy(self.en[1], s05)
        run, _ = self.compile(*self.en, "--edition", "fr", s04, s05)
        self.assertEqual(run.returncode, 1)
        self.assertIn("is not in code page 850", run.stderr)
        # The English edition refuses what code page 437 lacks.
        run, _ = self.compile(s04, s05)
        self.assertIn("is not in code page 437", run.stderr)


def edited(page, header="", cells=()):
    """The text of an English page with lines added to its header and cells
    changed: (row, column, character or None, colour letter or None)."""
    with open(os.path.join(IMAGES, page + ".page"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    t, c = lines.index("--- text"), lines.index("--- colours")
    for row, col, ch, colour in cells:
        if ch is not None:
            lines[t + row] = lines[t + row][:col - 1] + ch + lines[t + row][col:]
        if colour is not None:
            line = lines[c + row].ljust(80)
            lines[c + row] = line[:col - 1] + colour + line[col:]
    lines.insert(t, header)
    return "\n".join(lines)


class TranslatedBackgrounds(unittest.TestCase):
    """S03 has a grey formula box with a shadow of full blocks (rows 8-14,
    columns 45-78) over a blue ground; S06 the menu's white answer field in
    row 21, columns 56-58."""

    CASES = [
        # (what, page, header, cells, the fault or None)
        ("the answer field gone", "S06", "", [(21, c, None, " ") for c in (56, 57, 58)],
         "S06.page:21:56: background magenta where the English page has light grey"),
        ("a cell of the box on the ground", "S03", "", [(9, 47, None, "b")],
         "S03.page:9:47: background blue where the English page has light grey"),
        ("the box widened", "S03", "", [(9, 44, None, "W")],
         "S03.page:9:44: background light grey where the English page has blue"),
        ("the box widened, declared", "S03", "own background: rows 8-13 columns 42-44",
         [(r, c, None, "W") for r in range(8, 14) for c in (42, 43, 44)], None),
        ("the box widened past what it declares", "S03", "own background: rows 9-12 columns 43-44",
         [(r, c, None, "W") for r in range(9, 13) for c in (42, 43, 44)],
         "S03.page:9:42: background light grey where the English page has blue"),
        ("letters in another colour, blinking", "S06", "",
         [(21, c, None, letter) for c, letter in ((23, "c"), (24, "Y"), (25, "G"))], None),
        ("a full block moved onto the ground", "S03", "", [(14, 46, "█", "k")], None),
    ]

    def test_a_translated_cell_keeps_the_english_background(self):
        for what, page, header, cells, fault in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as d:
                english = [os.path.join(IMAGES, p + ".page") for p in ("S03", "S06")]
                theirs = []
                for p in ("S03", "S06"):
                    theirs.append(os.path.join(d, p + ".page"))
                    with open(theirs[-1], "w", encoding="utf-8") as f:
                        f.write(edited(p, header, cells) if p == page else edited(p))
                out = os.path.join(d, "out", "screen_images.cpp")
                os.makedirs(os.path.dirname(out))
                run = subprocess.run([sys.executable, TOOL, out, *english, "--edition", "de", *theirs],
                                     capture_output=True, text=True)
                if fault is None:
                    self.assertEqual(run.returncode, 0, run.stderr)
                else:
                    self.assertEqual(run.returncode, 1)
                    self.assertIn(fault, run.stderr)
                # The page tool reports the same, the English page beside the edition's folder.
                os.makedirs(os.path.join(d, "de"))
                for path in theirs:
                    os.replace(path, os.path.join(d, "de", os.path.basename(path)))
                for p in ("S03", "S06"):
                    shutil.copy(os.path.join(IMAGES, p + ".page"), d)
                tool = subprocess.run([sys.executable, PAGE_TOOL, "check", "--no-template", "--edition", "de",
                                       os.path.join(d, "de", page + ".page")], capture_output=True, text=True)
                self.assertEqual(tool.returncode, 0 if fault is None else 1, tool.stdout)
                if fault is not None:
                    self.assertIn(os.path.join("de", fault), tool.stdout)


if __name__ == "__main__":
    unittest.main()
