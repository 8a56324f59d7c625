// A graphics page on a headless machine, for testing drawing routines and
// the steps that ask the student something: what the student sees (text
// read back from the cells, displayed colours of pixels), what the speaker
// played, and screenshots compared with golden PNGs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/headless_run.h"
#include "machine/machine.h"
#include "session.h"

namespace testing_support {

class GraphicsPage {
 public:
  // A machine that types `script` at the program's waits, attached as the
  // program's PC; with `enter`, the graphics page is entered at once.
  explicit GraphicsPage(const std::string& script = "", bool enter = true);
  ~GraphicsPage();
  GraphicsPage(const GraphicsPage&) = delete;
  GraphicsPage& operator=(const GraphicsPage&) = delete;

  machine::Machine& pc() { return session_.pc; }
  const machine::Machine& pc() const { return session_.pc; }

  // Runs `step` until it returns or ends the run by waiting for a key with
  // the script used up; true for the second.
  template <class Step>
  bool run_until_script_ends(Step&& step) {
    try {
      step();
    } catch (const machine::RunEnded& end) {
      if (end.exit_code != 0) throw;
      return true;
    }
    return false;
  }

  // The text of `len` cells from row, column (1-based) as UTF-8: a glyph in
  // one colour on another reads as its character, a plain cell as a blank,
  // anything else as "·".
  std::string text_at(int row, int column, int len) const;
  // A whole row, 80 cells.
  std::string row_text(int row) const;

  // The colour the display shows at a pixel (after the palette), and the
  // colour index stored there.
  int shown_colour(int x, int y) const;
  int colour_index(int x, int y) const;
  // How many pixels of the rectangle (corners included) show the colour.
  int count_shown(int colour, int x1, int y1, int x2, int y2) const;
  // The pixels of the whole screen that show the colour, as (x, y) pairs.
  std::vector<std::pair<int, int>> pixels_showing(int colour) const;

  // Everything the speaker was given so far.
  const std::vector<machine::Sound>& sounds();
  // The tone sequences played, as their frequencies in order.
  std::vector<double> sequence_tones();

  std::vector<std::uint8_t> screenshot_png();

 private:
  hosts::HeadlessSession session_;
};

// Whether the code page 437 text is drawn with the top left of its first
// glyph at pixel (x, y), glyphs 8 pixels apart: every set pixel of every
// glyph has the colour. Text without a set pixel (blanks) is never drawn;
// check it with only_background.
bool glyphs_drawn(const std::vector<std::uint8_t>& pixels, int x, int y, std::string_view text, int colour);
// Whether the `cells` character cells from pixel (x, y) show nothing but
// the panel: every pixel has colour 0 or 5, which both display as magenta.
bool only_background(const std::vector<std::uint8_t>& pixels, int x, int y, int cells);

// The page the circle lesson's routines run on: the graphics page with two
// yellow outlines and "Press Any Key" at the bottom.
void circle_lesson_page();

// Compares a screenshot (GraphicsPage::screenshot_png, hosts::screenshot_png)
// with tests/golden/NAME.png. On a difference writes NAME-ACTUAL.png beside
// it and returns a message; with TRIGCOURSE_UPDATE_GOLDEN=1 in the
// environment rewrites the golden file. Empty when they match.
std::string compare_png_with_golden(const std::vector<std::uint8_t>& png, const std::string& name);
// The same for a headless run's screen as it shows now.
::testing::AssertionResult matches_golden(Run& run, const std::string& name);

}  // namespace testing_support
