/*
 * Checks the 640 by 350 graphics page at pixel level: entering it, filled boxes, the framed page,
 * text printed in cells and slanted labels. Each test builds its own GraphicsPage, draws through
 * the screen functions, then reads the result back as colour indices, shown colours, recognised
 * text or a golden image. An index is what a pixel holds and a shown colour is what the palette
 * makes of it, and the two differ for colour 0, which shows as magenta. Text positions count rows
 * and columns from 1, in cells 8 pixels wide and 14 high, while pixel positions count from 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "graphics_fixture.h"
#include "machine/font.h"
#include "screen/graphics_page.h"
#include "screen/text.h"

using testing_support::compare_png_with_golden;
using testing_support::GraphicsPage;

namespace {

// Used both as drawing indices and as expected shown colours. That works because the palette
// leaves cyan and magenta at their own numbers, whereas a magenta pixel on the screen may hold
// either 0 or 5.
constexpr int kCyan = 3, kMagenta = 5, kWhite = 15, kYellow = 14;

// Counts stored indices over the whole page and ignores the palette, so colour 0 and colour 5 stay
// distinct here although both show as magenta.
int count_index(const GraphicsPage& page, int index) {
  int n = 0;
  for (auto p : page.pc().pixels()) n += p == index;
  return n;
}

// The stray pixel and the white text colour are set beforehand so that entering the page has
// something to undo: every pixel must return to 0 and the cell text colour to yellow.
TEST(GraphicsPage, EntersABlankPageWithColourZeroShownAsMagenta) {
  GraphicsPage page("", false);
  page.pc().set_pixel(5, 5, 9);
  screen::set_cell_text_colour(15);
  screen::enter_graphics_page();
  EXPECT_EQ(page.pc().mode(), machine::VideoMode::Graphics640x350);
  EXPECT_EQ(count_index(page, 0), 640 * 350);
  EXPECT_EQ(page.pc().palette(0), kMagenta);
  EXPECT_EQ(page.pc().palette(5), kMagenta);
  EXPECT_EQ(page.pc().palette(3), kCyan);
  EXPECT_EQ(screen::cell_text_colour(), kYellow);
}

TEST(GraphicsPage, FrameFirstBoxTurnsTheWholeScreenCyanWithoutWrapping) {
  GraphicsPage page;
  screen::fill_box(0, 0, 650, 350, kCyan);
  EXPECT_EQ(count_index(page, kCyan), 640 * 350);
}

// Columns 630 to 639 give 10 pixels, and rows 340 to 349 give 10 more, hence 20. The probes at (0,
// 101) and (100, 0) are where pixels would land if x ran on into the next row or y came round to
// the top.
TEST(GraphicsPage, BoxPastTheRightEdgeDoesNotWrapOntoTheNextRow) {
  GraphicsPage page;
  screen::fill_box(630, 100, 650, 100, kCyan);
  EXPECT_EQ(count_index(page, kCyan), 10);
  EXPECT_EQ(page.colour_index(0, 101), 0);
  screen::fill_box(100, 340, 100, 360, kCyan);
  EXPECT_EQ(count_index(page, kCyan), 20);
  EXPECT_EQ(page.colour_index(100, 0), 0);
}

TEST(GraphicsPage, FramedPageHasBorderPanelOutlinesTitleAndCaption) {
  GraphicsPage page;
  screen::draw_framed_page("BASIC FACTS FROM GEOMETRY", 30, kWhite);
  // The border is 10 pixels wide, so the panel spans x 10 to 629 and y 10 to 339. The outlines lie
  // 6 and 11 pixels inside it, at 16 and 21 on the left and top, 623 and 618 on the right, 334 and
  // 329 at the bottom.
  struct Probe { int x, y, colour; };
  const Probe probes[] = {
      {0, 0, kCyan},      {9, 200, kCyan},     {639, 349, kCyan},   {630, 340, kCyan},  {300, 9, kCyan},
      {10, 10, kMagenta}, {629, 339, kMagenta}, {15, 100, kMagenta}, {18, 18, kMagenta}, {20, 200, kMagenta},
      {16, 16, kWhite},   {623, 334, kWhite},   {320, 16, kWhite},   {16, 200, kWhite},  {623, 16, kWhite},
      {21, 21, kWhite},   {618, 329, kWhite},   {320, 329, kWhite},  {22, 22, kMagenta}, {617, 328, kMagenta},
  };
  for (const auto& p : probes) EXPECT_EQ(page.shown_colour(p.x, p.y), p.colour) << p.x << "," << p.y;
  EXPECT_EQ(page.text_at(3, 30, 25), "BASIC FACTS FROM GEOMETRY");
  EXPECT_EQ(page.text_at(23, 33, 13), "Press Any Key");
  // Cell text is yellow on colour 0.
  EXPECT_GT(page.count_shown(kYellow, 8 * 32, 14 * 22, 8 * 45 - 1, 14 * 23 - 1), 100);
  // The two counts must add up to the full area of the 13 caption cells, 1456 pixels, so no third
  // colour may appear among them.
  EXPECT_EQ(page.count_shown(kYellow, 8 * 32, 14 * 22, 8 * 45 - 1, 14 * 23 - 1) +
                page.count_shown(kMagenta, 8 * 32, 14 * 22, 8 * 45 - 1, 14 * 23 - 1),
            13 * 8 * 14);
}

// Columns 4 to 77 cover x 24 to 615, which is the widest run of whole cells between the inner
// outlines at x 21 and 618.
TEST(GraphicsPage, FramedPageWithoutTitleLeavesRowThreeEmpty) {
  GraphicsPage page;
  screen::draw_framed_page(std::nullopt, 0, kYellow);
  EXPECT_EQ(page.text_at(3, 4, 74), std::string(74, ' '));
  EXPECT_EQ(page.text_at(23, 33, 13), "Press Any Key");
}

// The golden name also becomes the test's name suffix, so it must be unique and hold only letters,
// digits and underscores.
struct FrameUse {
  const char* golden;
  std::optional<std::string_view> title;
  int column, outline;
};

class FramedPageGolden : public testing::TestWithParam<FrameUse> {};

TEST_P(FramedPageGolden, MatchesItsGoldenImage) {
  const FrameUse& use = GetParam();
  GraphicsPage page;
  screen::draw_framed_page(use.title, use.column, use.outline);
  const std::string diff = compare_png_with_golden(page.screenshot_png(), use.golden);
  EXPECT_TRUE(diff.empty()) << diff;
}

INSTANTIATE_TEST_SUITE_P(
    EveryUse, FramedPageGolden,
    testing::Values(FrameUse{"framed_page_geometry_review", "BASIC FACTS FROM GEOMETRY", 30, 15},
                    FrameUse{"framed_page_six_functions", "THE SIX BASIC TRIG FUNCTIONS", 25, 15},
                    FrameUse{"framed_page_pythagorean_explanation", "THE PYTHAGOREN THEOREM", 28, 14},
                    FrameUse{"framed_page_pythagorean_practice", "THE PYTHAGOREAN THEOREM", 30, 14},
                    FrameUse{"framed_page_right_triangles", std::nullopt, 0, 14}),
    [](const testing::TestParamInfo<FrameUse>& info) { return std::string(info.param.golden); });

// Row 8 covers pixel rows 98 to 111; columns 10 to 14 cover x 72 to 111.
TEST(CellText, SpacesCutALineExactlyOneCellHigh) {
  GraphicsPage page;
  screen::fill_box(10, 10, 629, 339, kMagenta);
  screen::draw_line(40, 100, 600, 100, kYellow);
  screen::draw_line(80, 50, 80, 150, kYellow);
  screen::print_cell_text(8, 10, "     ");
  // Five cells make 40 by 14 pixels. The horizontal line, 561 pixels long, therefore loses exactly
  // 40, and the probes just outside the block on each side must still be yellow.
  EXPECT_EQ(page.count_shown(kMagenta, 72, 98, 111, 111), 40 * 14);
  EXPECT_EQ(page.count_shown(kYellow, 40, 100, 600, 100), 561 - 40);
  EXPECT_EQ(page.shown_colour(71, 100), kYellow);
  EXPECT_EQ(page.shown_colour(112, 100), kYellow);
  EXPECT_EQ(page.shown_colour(80, 97), kYellow);
  EXPECT_EQ(page.shown_colour(80, 98), kMagenta);
  EXPECT_EQ(page.shown_colour(80, 111), kMagenta);
  EXPECT_EQ(page.shown_colour(80, 112), kYellow);
  // The cut cells are colour 0, not the panel's colour 5.
  EXPECT_EQ(page.colour_index(80, 100), 0);
}

// Counterpart of the test above: print_at paints only the glyph's own pixels, so spaces erase
// nothing and all 561 stay.
TEST(CellText, SpacesWithPrintAtLeaveTheLine) {
  GraphicsPage page;
  screen::fill_box(10, 10, 629, 339, kMagenta);
  screen::draw_line(40, 100, 600, 100, kYellow);
  screen::print_at(8, 10, "     ", kMagenta);
  EXPECT_EQ(page.count_shown(kYellow, 40, 100, 600, 100), 561);
}

TEST(CellText, PaintsGlyphInTheCellColourOnColourZero) {
  GraphicsPage page;
  screen::fill_box(0, 0, 639, 349, kCyan);
  screen::print_cell_text(5, 10, "A");
  EXPECT_EQ(page.text_at(5, 10, 1), "A");
  const machine::Glyph& g = machine::kFont8x14['A'];
  // Row 5, column 10 starts at x 8 * 9 = 72 and y 14 * 4 = 56. The top bit of each font byte is
  // the leftmost pixel, and clear bits must be painted 0 over the cyan.
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(page.colour_index(72 + x, 56 + y), (g[y] & (0x80 >> x)) ? kYellow : 0) << x << "," << y;
  EXPECT_EQ(page.shown_colour(71, 56), kCyan);
  EXPECT_EQ(page.shown_colour(80, 56), kCyan);

  screen::set_cell_text_colour(15);
  screen::print_cell_text(5, 11, "A");
  EXPECT_EQ(screen::cell_text_colour(), 15);
  EXPECT_EQ(page.pc().palette(0), kMagenta);
  // The same letter in the next cell must have as many white pixels as the first has yellow, which
  // also shows that a new text colour leaves earlier text alone.
  EXPECT_EQ(page.count_shown(kWhite, 80, 56, 87, 69), page.count_shown(kYellow, 72, 56, 79, 69));
  EXPECT_GT(page.count_shown(kYellow, 72, 56, 79, 69), 0);
}

TEST(CellText, TheCursorMovesOnAfterTheText) {
  GraphicsPage page;
  screen::print_cell_text(4, 10, "AB");
  screen::write_cell_text("CD");
  EXPECT_EQ(page.text_at(4, 10, 4), "ABCD");
  EXPECT_EQ(screen::cursor_row(), 4);
  EXPECT_EQ(screen::cursor_column(), 14);
  // The machine's cursor counts from 0, so it reads one less than the screen's row and column.
  EXPECT_EQ(page.pc().cursor_row(), 3);
  EXPECT_EQ(page.pc().cursor_col(), 13);
  screen::locate(7, 2);
  screen::write_cell_text("xy");
  EXPECT_EQ(page.text_at(7, 2, 2), "xy");
}

TEST(CellText, TextPastColumnEightyIsCutNotWrappedOrScrolled) {
  GraphicsPage page;
  screen::print_cell_text(24, 1, "KEEP");
  screen::print_cell_text(25, 75, "0123456789");
  EXPECT_EQ(page.text_at(25, 75, 6), "012345");
  EXPECT_EQ(page.text_at(24, 1, 4), "KEEP");  // a scroll would have moved it up
  EXPECT_EQ(page.text_at(23, 1, 4), "    ");
  EXPECT_EQ(page.text_at(1, 1, 4), "    ");
  // The column advances by the full ten characters, 75 to 85, though only six were drawn; the
  // machine's own cursor stays at its last column, 79.
  EXPECT_EQ(screen::cursor_column(), 85);
  // Writing on past the row end does not pile into the last cell.
  screen::write_cell_text("X");
  EXPECT_EQ(page.text_at(25, 80, 1), "5");
  EXPECT_EQ(page.pc().cursor_col(), 79);
}

TEST(CellText, CellsOffTheScreenDrawNothing) {
  GraphicsPage page;
  // The extreme values would overflow an int if the position were adjusted or advanced before
  // being checked, and the 300 characters are long enough to reach visible cells if text wrapped.
  const struct { int row, column; } cells[] = {
      {0, 5}, {26, 1}, {-3, -3}, {5, 81}, {5, 200}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MIN, 1}, {1, INT_MAX},
  };
  for (auto c : cells) screen::print_cell_text(c.row, c.column, std::string(300, 'W'));
  EXPECT_EQ(count_index(page, kYellow), 0);
}

TEST(CellText, TextStartingLeftOfTheScreenShowsItsVisiblePart) {
  GraphicsPage page;
  screen::print_cell_text(5, -2, "ABCD");
  // A, B and C fall in columns -2, -1 and 0, so D is the first to show, in column 1.
  EXPECT_EQ(page.text_at(5, 1, 2), "D ");
}

// Each character of a slanted label is a print_at_graphics glyph: character
// k at pixel row start_y - k * rise and column start_column + k.
void expect_slanted(const GraphicsPage& page, std::string_view text, int y0, int column0, int rise) {
  int glyph_pixels = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const machine::Glyph& g = machine::kFont8x14[static_cast<unsigned char>(text[k])];
    // For example, character 12 of a label starting at row 150, column 30 with rise 5 has its top
    // left corner at x 328, y 90.
    const int x = 8 * (column0 - 1 + static_cast<int>(k)), y = y0 - static_cast<int>(k) * rise;
    for (int gy = 0; gy < 14; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        if (g[gy] & (0x80 >> gx)) {
          ++glyph_pixels;
          EXPECT_EQ(page.colour_index(x + gx, y + gy), kYellow) << "character " << k;
        }
  }
  // Equal totals rule out stray yellow pixels. This needs a page with no other yellow and a label
  // wholly on the screen; glyphs cannot overlap, as each has its own column.
  EXPECT_EQ(count_index(page, kYellow), glyph_pixels);
}

TEST(SlantedLabel, EachCharacterStepsUpAndRight) {
  GraphicsPage page;
  screen::draw_slanted_label("Terminal Side", 150, 30, 5);
  expect_slanted(page, "Terminal Side", 150, 30, 5);
}

TEST(SlantedLabel, ShortRiseOfTheHypotenuseLabel) {
  GraphicsPage page;
  screen::draw_slanted_label("HYP", 100, 40, 3);
  expect_slanted(page, "HYP", 100, 40, 3);
}

TEST(SlantedLabel, ASpaceDrawsNothingButTakesItsStep) {
  GraphicsPage page;
  screen::fill_box(0, 0, 639, 349, kCyan);
  screen::draw_slanted_label("A B", 100, 10, 4);
  // The space's place keeps the background.
  EXPECT_EQ(page.count_shown(kCyan, 80, 96, 87, 109), 8 * 14);
  EXPECT_GT(page.count_shown(kYellow, 88, 92, 95, 105), 0);
}

TEST(SlantedLabel, RunningOffTheTopIsClipped) {
  GraphicsPage page;
  // With these rises, k * rise or the subtraction from 20 overflows an int within the first few
  // characters. Both labels put their first M on the same pixels, so the total is one glyph's
  // bits, not two.
  screen::draw_slanted_label(std::string(200, 'M'), 20, 1, INT_MAX);
  screen::draw_slanted_label(std::string(200, 'M'), 20, 1, INT_MIN);
  const machine::Glyph& g = machine::kFont8x14['M'];
  int bits = 0;
  for (auto row : g) bits += __builtin_popcount(row);
  // Only the first character of each reaches the screen.
  EXPECT_EQ(count_index(page, kYellow), bits);
}

}  // namespace
