"""The page compiler with a translated edition: its pages are read in code
page 850, must be the English pages id for id, and are compiled beside them."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "compile_pages.py")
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


if __name__ == "__main__":
    unittest.main()
