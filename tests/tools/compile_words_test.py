"""The words compiler: what it makes of a source, and the faults it stops the build for."""

import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "compile_words.py")

GOOD = """\
# a comment
intro  glyphs  row 17  column 13  yellow  limit 12
| Two lines °,
|
| then "more".

caption  cells  row 23  column 33  white  width 15
| Press Any Key

erased  glyphs  row 5  column 10  light-cyan  limit 4 6
| abcd
| abcdef

angle  cells  yellow  limit 5
| {}°
"""


def compile_source(text, name="lesson", edition="en"):
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, name + ".txt")
        with open(src, "w", encoding="utf-8") as f:
            f.write(text)
        r = subprocess.run([sys.executable, TOOL, edition, d, src], capture_output=True, text=True)
        out = os.path.join(d, "words", name + ".h")
        header = None
        if os.path.exists(out):
            with open(out, encoding="utf-8") as f:
                header = f.read()
        return r.returncode, r.stderr, header


class CompileWords(unittest.TestCase):
    def test_a_good_source_gives_one_constant_an_entry(self):
        code, err, header = compile_source(GOOD)
        self.assertEqual(code, 0, err)
        self.assertIn("namespace words::lesson {", header)
        self.assertIn('lines { inline constexpr std::string_view intro[] = {"Two lines \\302\\260,", "", '
                      '"then \\"more\\"."}; }', header)
        self.assertIn("screen::Words intro{screen::TextForm::Glyphs, 17, 13, 14, false, limits::intro, lines::intro};",
                      header)
        self.assertIn("screen::Words caption{screen::TextForm::Cells, 23, 33, 15, true,", header)
        self.assertIn("limits { inline constexpr int erased[] = {4, 6}; }", header)
        self.assertIn("erased{screen::TextForm::Glyphs, 5, 10, 11,", header)
        self.assertIn("angle{screen::TextForm::Cells, 0, 0, 14,", header)

    def test_faults_stop_the_build_with_the_place_and_the_reason(self):
        cases = [
            ("a line past its limit", "x  glyphs  row 1  column 1  yellow  limit 3\n| abcd\n",
             "lesson.txt:2: x: the line is 4 characters long, past its limit of 3"),
            ("the limit of each line", "x  glyphs  row 1  column 1  yellow  limit 4 2\n| abcd\n| abc\n",
             "lesson.txt:3: x: the line is 3 characters long, past its limit of 2"),
            ("a character not on the screen", "x  glyphs  row 1  column 1  yellow  limit 9\n| a €\n",
             "lesson.txt:2: x: '€' (U+20AC) is not in code page 437"),
            ("past column 80", "x  glyphs  row 1  column 70  yellow  limit 12\n| abc\n",
             "lesson.txt:1: x: a line of 12 from column 70 runs past column 80"),
            ("an id twice", "x  glyphs  yellow  limit 9\n| a\nx  glyphs  yellow  limit 9\n| b\n",
             "lesson.txt:3: x is given twice (first at line 1)"),
            ("no colour", "x  glyphs  row 1  column 1  limit 9\n| a\n", "lesson.txt:1: x: say its colour"),
            ("no limit", "x  glyphs  row 1  column 1  yellow\n| a\n", "lesson.txt:1: x: say its limit"),
            ("no form", "x  row 1  column 1  yellow  limit 9\n| a\n", "lesson.txt:1: x: say how it is drawn"),
            ("an unknown word", "x  glyphs  yellow  limit 9  bold\n| a\n", "lesson.txt:1: 'bold' is not"),
            ("a padded glyph text", "x  glyphs  yellow  width 9\n| a\n",
             "lesson.txt:1: x: only cell text is padded"),
            ("limits that do not match the lines", "x  glyphs  yellow  limit 9 9\n| a\n| b\n| c\n",
             "lesson.txt:1: x: 2 limits for 3 lines"),
            ("no text", "x  glyphs  yellow  limit 9\n", "lesson.txt:1: x: no text"),
            ("a bad id", "Intro  glyphs  yellow  limit 9\n| a\n", "lesson.txt:1: 'Intro' is not an id"),
            ("a blank at the end", "x  glyphs  yellow  limit 9\n| a \n", "lesson.txt:2: a blank at the end"),
            ("text before an entry", "| a\n", "lesson.txt:1: a text line before any entry"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                code, err, header = compile_source(text)
                self.assertEqual(code, 1)
                self.assertIn(message, err)
                self.assertIsNone(header)

    def test_each_edition_is_checked_against_its_own_character_set(self):
        source = "x  glyphs  row 1  column 1  yellow  limit 9\n| {}\n"
        for edition, text, fails in [("en", "ÁNGULO", True), ("es", "ÁNGULO", False), ("en", "Θ √", False),
                                     ("de", "Θ √", False), ("fr", "α", True), ("en", "α", False)]:
            with self.subTest(edition=edition, text=text):
                code, err, _ = compile_source(source.format(text), edition=edition)
                self.assertEqual(code, 1 if fails else 0, err)

    def test_an_edition_needs_its_character_set(self):
        code, err, _ = compile_source(GOOD, edition="xx")
        self.assertEqual(code, 1)
        self.assertIn("no character set for the edition 'xx'", err)


if __name__ == "__main__":
    unittest.main()
