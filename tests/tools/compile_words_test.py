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


def compile_source(text, name="lesson", translations=None):
    """Compiles an English source, and its translations {edition: text}."""
    with tempfile.TemporaryDirectory() as d:
        args = []
        for edition, body in [("en", text), *(translations or {}).items()]:
            os.makedirs(os.path.join(d, edition))
            src = os.path.join(d, edition, name + ".txt")
            with open(src, "w", encoding="utf-8") as f:
                f.write(body)
            args += [src] if edition == "en" else ["--edition", edition, src]
        r = subprocess.run([sys.executable, TOOL, d, *args], capture_output=True, text=True)
        return r.returncode, r.stderr, read_header(d, name + ".h")


def read_header(out_dir, name):
    out = os.path.join(out_dir, "words", name)
    if not os.path.exists(out):
        return None
    with open(out, encoding="utf-8") as f:
        return f.read()


class CompileWords(unittest.TestCase):
    def test_a_good_source_gives_one_constant_an_entry(self):
        code, err, header = compile_source(GOOD)
        self.assertEqual(code, 0, err)
        self.assertIn("namespace words::lesson {", header)
        self.assertIn('lines { inline constexpr std::string_view intro[] = {"Two lines \\302\\260,", "", '
                      '"then \\"more\\"."}; }', header)
        self.assertIn("screen::Words intro{screen::TextForm::Glyphs, 17, 13, 14, false, limits::intro, lines::intro, "
                      "{{{}, {}, {}}}};",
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
                if edition == "en":
                    code, err, _ = compile_source(source.format(text))
                else:
                    code, err, _ = compile_source(source.format("A"), translations={edition: source.format(text)})
                self.assertEqual(code, 1 if fails else 0, err)

    def test_a_translation_holds_each_english_line_in_each_edition(self):
        spanish = GOOD.replace("Two lines °,", "Dos líneas,").replace('then "more".', 'y "más".').replace(
            "Press Any Key", "Pulse una tecla")
        code, err, header = compile_source(GOOD, translations={"es": spanish})
        self.assertEqual(code, 0, err)
        self.assertIn('lines_es { inline constexpr std::string_view intro[] = {"Dos l\\303\\255neas,", "", '
                      '"y \\"m\\303\\241s\\"."}; }', header)
        self.assertIn("limits::intro, lines::intro, {{lines_es::intro, {}, {}}}};", header)
        self.assertIn("limits::caption, lines::caption, {{lines_es::caption, {}, {}}}};", header)

    def test_a_translation_differs_from_english_in_its_words_only(self):
        english = "x  glyphs  row 1  column 1  yellow  limit 9\n| a {}\n| b\n\ny  cells  white  limit 5\n| c\n"
        cases = [
            ("an entry missing", "x  glyphs  row 1  column 1  yellow  limit 9\n| a {}\n| b\n",
             "entries missing ['y']"),
            ("an entry of its own", english + "\nz  cells  white  limit 5\n| d\n", "not in English ['z']"),
            ("another order", "y  cells  white  limit 5\n| c\n\nx  glyphs  row 1  column 1  yellow  limit 9\n"
             "| a {}\n| b\n", "not in the English order"),
            ("another place", english.replace("row 1", "row 2"), "x: the heading differs from the English one"),
            ("another limit", english.replace("limit 5", "limit 6"), "y: the heading differs"),
            ("another colour", english.replace("white", "yellow"), "y: the heading differs"),
            ("a line more", english.replace("| b\n", "| b\n| b2\n"), "x: 3 lines where English has 2"),
            ("a value lost", english.replace("| a {}", "| a"), "x: 0 values where English has 1"),
            ("past the limit", english.replace("| c", "| cccccc"), "past its limit of 5"),
        ]
        for what, theirs, message in cases:
            with self.subTest(what):
                code, err, header = compile_source(english, translations={"fr": theirs})
                self.assertEqual(code, 1)
                self.assertIn(message, err)

    def test_the_build_says_which_editions_have_their_words(self):
        source = "x  glyphs  yellow  limit 9\n| a\n"
        for editions, flags in [((), "false, false, false"), (("fr",), "false, true, false"),
                                (("es", "de"), "true, false, true")]:
            with self.subTest(editions=editions), tempfile.TemporaryDirectory() as d:
                args = []
                for edition in ("en", *editions):
                    os.makedirs(os.path.join(d, edition))
                    src = os.path.join(d, edition, "one.txt")
                    with open(src, "w", encoding="utf-8") as f:
                        f.write(source)
                    args += [src] if edition == "en" else ["--edition", edition, src]
                r = subprocess.run([sys.executable, TOOL, d, *args], capture_output=True, text=True)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertIn(f"kTranslationBuilt[] = {{{flags}}};", read_header(d, "built-editions.h"))

    def test_an_edition_has_a_source_for_every_english_one(self):
        with tempfile.TemporaryDirectory() as d:
            for edition, name in [("en", "one"), ("en", "two"), ("de", "one")]:
                os.makedirs(os.path.join(d, edition), exist_ok=True)
                with open(os.path.join(d, edition, name + ".txt"), "w", encoding="utf-8") as f:
                    f.write("x  glyphs  yellow  limit 9\n| a\n")
            r = subprocess.run([sys.executable, TOOL, d, os.path.join(d, "en", "one.txt"),
                                os.path.join(d, "en", "two.txt"), "--edition", "de",
                                os.path.join(d, "de", "one.txt")], capture_output=True, text=True)
            self.assertEqual(r.returncode, 1)
            self.assertIn("edition de: sources missing ['two']", r.stderr)
            r = subprocess.run([sys.executable, TOOL, d, os.path.join(d, "en", "one.txt"), "--edition", "xx"],
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 1)
            self.assertIn("--edition needs one of es, fr, de", r.stderr)


if __name__ == "__main__":
    unittest.main()
