// Checks the lesson tests share: whether the main menu is back, what a
// narration row reads, glyphs drawn at any pixel row, and golden screenshots.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "screen/screen_images.h"
#include "session.h"

namespace testing_support {

// Back at the main menu, in text mode.
bool at_main_menu(Run& r);
bool in_graphics_mode(Run& r);
// How many times the system bell sounded.
int bells(const Run& r);

// What a narration row of the figure page reads across the panel, columns
// 4 to 76; and what it should read with one line (UTF-8) from `column`.
std::string panel_row(Run& r, int row);
std::string panel_row_with(int column, std::string_view line);

// The glyph of a code page 437 character lies at pixel (x, y) in `colour`:
// every set pixel of the glyph has that colour.
bool glyph_drawn(Run& r, int x, int y, unsigned char ch, int colour);
// Every character of `text` drawn as draw_slanted_label would draw it.
bool slanted_label_drawn(Run& r, std::string_view text, int start_y, int start_column, int rise);

// The text of `len` cells from row r, column c (1-based) of a screen text
// (a shot).
std::string text_in(const std::string& screen, int r, int c, int len);

// The text without its trailing blanks.
std::string trim_right(std::string text);

// The screen against tests/golden/NAME.png, as compare_png_with_golden does it.
::testing::AssertionResult matches_golden(Run& r, const std::string& name);

}  // namespace testing_support
