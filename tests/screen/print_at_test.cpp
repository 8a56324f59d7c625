/*
 * Prints text in graphics mode and counts coloured pixels cell by cell, to pin down colours,
 * continuation on the next row and clipping at the bottom. The print functions take no machine and
 * draw on the one constructed last, so each test constructs its machine before printing. Expected
 * counts come from the font's own bitmaps, and whole characters are read back from the pixels.
 */
#include <gtest/gtest.h>

#include "machine/display.h"
#include "machine/font.h"
#include "screen/text.h"
#include "test_machine.h"

using testing_support::TestMachine;

namespace {

// How many pixels of a cell (1-based row and column) have the colour.
int count_in_cell(const machine::Machine& pc, int row, int col, int colour, int y0 = -1) {
  // A given y0 replaces the row, so any row may be passed with it; otherwise row 2 starts at pixel
  // row 14.
  const int top = y0 >= 0 ? y0 : 14 * (row - 1);
  int n = 0;
  for (int y = top; y < top + 14; ++y)
    for (int x = 8 * (col - 1); x < 8 * col; ++x) n += pc.pixel(x, y) == colour;
  return n;
}

int glyph_pixels(unsigned char ch) {
  int n = 0;
  // Each byte is one pixel row of the glyph, and its set bits are the pixels painted.
  for (auto b : machine::kFont8x14[ch]) n += __builtin_popcount(b);
  return n;
}

// The base class is constructed first, so `pc` exists when the mode is set.
struct GraphicsMachine : TestMachine {
  GraphicsMachine() { pc.set_mode(machine::VideoMode::Graphics640x350); }
};

TEST(PrintAt, PaintsOnlyTheGlyphAndLeavesTheBackground) {
  GraphicsMachine m;
  for (int x = 0; x < 640; ++x)
    for (int y = 0; y < 28; ++y) m.pc.set_pixel(x, y, 5);
  screen::print_at(2, 10, "A", 14);
  EXPECT_EQ(count_in_cell(m.pc, 2, 10, 14), glyph_pixels('A'));
  // A cell has 8 * 14 = 112 pixels; those outside the glyph must keep the background.
  EXPECT_EQ(count_in_cell(m.pc, 2, 10, 5), 112 - glyph_pixels('A'));
  // This function counts from 0: (1, 9) is row 2, column 10.
  EXPECT_EQ(machine::graphics_cell_char(m.pc, 1, 9), 'A');
  // The same again changes nothing; in the background colour it is gone.
  screen::print_at(2, 10, "A", 14);
  EXPECT_EQ(count_in_cell(m.pc, 2, 10, 14), glyph_pixels('A'));
  screen::print_at(2, 10, "A", 5);
  EXPECT_EQ(count_in_cell(m.pc, 2, 10, 5), 112);
  // Spaces draw nothing.
  m.pc.set_pixel(8 * 20, 14, 12);
  screen::print_at(2, 20, "   ", 14);
  // The pixel at x = 160 belongs to column 21, under the second of the three spaces.
  EXPECT_EQ(m.pc.pixel(8 * 20, 14), 12);
}

TEST(PrintAt, OnlyTheLowFourBitsOfTheColourCount) {
  GraphicsMachine m;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 16; ++x) m.pc.set_pixel(x, y, 9);
  screen::print_at(1, 1, "W", 144);
  screen::print_at(1, 2, "W", 16);
  // 144 is 9 * 16 and 16 is 1 * 16, so the low four bits of both are 0, which stands out against
  // the background 9.
  EXPECT_EQ(count_in_cell(m.pc, 1, 1, 0), glyph_pixels('W'));
  EXPECT_EQ(count_in_cell(m.pc, 1, 2, 0), glyph_pixels('W'));
}

TEST(PrintAt, ContinuesOnTheNextRowAndClipsBelowTheScreen) {
  GraphicsMachine m;
  screen::print_at(3, 75, "ABCDEFGHIJ", 15);  // 6 fit on row 3, 4 go to row 4 from column 1
  EXPECT_EQ(machine::graphics_cell_char(m.pc, 2, 79), 'F');
  EXPECT_EQ(machine::graphics_cell_char(m.pc, 3, 0), 'G');
  EXPECT_EQ(machine::graphics_cell_char(m.pc, 3, 3), 'J');
  EXPECT_EQ(machine::graphics_cell_char(m.pc, 3, 4), ' ');

  GraphicsMachine full;
  screen::print_at(5, 71, "0123456789", 15);  // exactly to column 80: nothing on the next row
  EXPECT_EQ(machine::graphics_cell_char(full.pc, 4, 79), '9');
  for (int c = 0; c < 80; ++c) EXPECT_EQ(machine::graphics_cell_char(full.pc, 5, c), ' ');

  GraphicsMachine bottom;
  screen::print_at(25, 75, "ABCDEFGHIJ", 14);  // the rest would be row 26: not drawn
  EXPECT_EQ(machine::graphics_cell_char(bottom.pc, 24, 74), 'A');
  EXPECT_EQ(machine::graphics_cell_char(bottom.pc, 24, 79), 'F');
  // The cut text must not start again at column 1 of the last row.
  for (int c = 0; c < 74; ++c) EXPECT_EQ(machine::graphics_cell_char(bottom.pc, 24, c), ' ');
}

TEST(PrintAtGraphics, StartsAtAnyPixelRowAndClips) {
  GraphicsMachine m;
  screen::print_at_graphics(100, 30, "Z", 14);
  EXPECT_EQ(count_in_cell(m.pc, 0, 30, 14, 100), glyph_pixels('Z'));
  screen::print_at_graphics(343, 1, "██", 14);  // full blocks: 7 rows show, 7 are cut
  int n = 0;
  for (int y = 336; y < 350; ++y)
    for (int x = 0; x < 16; ++x) n += m.pc.pixel(x, y) == 14;
  // Rows 343 to 349 show 7 pixel rows of two blocks, each 8 wide: 112 pixels.
  EXPECT_EQ(n, 2 * 8 * 7);
}

}  // namespace
