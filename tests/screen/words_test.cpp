// How a text of the course is drawn from its entry: place, colour, padding,
// erasing, and the values put into it.
#include <gtest/gtest.h>

#include <string>

#include "graphics_fixture.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "screen/words.h"

namespace {

using namespace screen::colours;
using screen::TextForm;
using screen::Words;

constexpr std::string_view kTwoLines[] = {"ab°", "c"};
constexpr std::string_view kOneLine[] = {"Hi {} and {}"};
constexpr int kLimit5[] = {5};
constexpr int kLimits[] = {4, 2};

TEST(Words, GlyphTextGoesOneRowDownALineInItsColourAndAnotherColourErasesIt) {
  testing_support::GraphicsPage g;
  const Words w{TextForm::Glyphs, 3, 10, kLightCyan, false, kLimit5, kTwoLines};
  screen::show(w);
  EXPECT_TRUE(testing_support::glyphs_drawn(g.pc().pixels(), 8 * 9, 14 * 2, "ab\xF8", kLightCyan));
  EXPECT_TRUE(testing_support::glyphs_drawn(g.pc().pixels(), 8 * 9, 14 * 3, "c", kLightCyan));
  screen::show(w, kPanel);
  EXPECT_TRUE(testing_support::glyphs_drawn(g.pc().pixels(), 8 * 9, 14 * 2, "ab\xF8", kPanel));
}

TEST(Words, PixelRowTextGoesFourteenPixelsDownALine) {
  testing_support::GraphicsPage g;
  const Words w{TextForm::PixelRow, 100, 20, kYellow, false, kLimit5, kTwoLines};
  screen::show(w);
  EXPECT_TRUE(testing_support::glyphs_drawn(g.pc().pixels(), 8 * 19, 100, "ab\xF8", kYellow));
  EXPECT_TRUE(testing_support::glyphs_drawn(g.pc().pixels(), 8 * 19, 114, "c", kYellow));
}

TEST(Words, CellTextIsPaddedToItsWidthInItsColourAndTheCellColourStays) {
  testing_support::GraphicsPage g;
  screen::set_cell_text_colour(kWhite);
  screen::print_cell_text(5, 1, "XXXXXXXXXX");
  const Words w{TextForm::Cells, 5, 2, kLightRed, true, kLimit5, kTwoLines};
  screen::show_at(w, 5, 2);
  EXPECT_EQ(screen::cell_text_colour(), kWhite);
  // "ab°" and two blanks over columns 2 to 6; the X of columns 1 and 7 stay.
  EXPECT_TRUE(testing_support::glyphs_drawn(g.pc().pixels(), 0, 14 * 4, "X", kWhite));
  EXPECT_TRUE(testing_support::glyphs_drawn(g.pc().pixels(), 8, 14 * 4, "ab\xF8", kLightRed));
  EXPECT_EQ(g.text_at(5, 1, 7), "Xab°  X");
  EXPECT_TRUE(testing_support::glyphs_drawn(g.pc().pixels(), 8 * 6, 14 * 4, "X", kWhite));
  EXPECT_EQ(g.colour_index(8 * 5 + 3, 14 * 4 + 6), 0);  // a blank cell is painted in colour 0
}

TEST(Words, BlankCoversEachLineAsWideAsItsLimit) {
  testing_support::GraphicsPage g;
  screen::set_cell_text_colour(kWhite);
  screen::print_cell_text(7, 1, "XXXXXXXX");
  screen::print_cell_text(8, 1, "XXXXXXXX");
  screen::blank(Words{TextForm::Glyphs, 7, 2, kYellow, false, kLimits, kTwoLines});
  EXPECT_EQ(g.text_at(7, 1, 8), "X    XXX");
  EXPECT_EQ(g.text_at(8, 1, 8), "X  XXXXX");
}

TEST(Words, FillPutsTheValuesInOrderAndLeavesSurplusMarks) {
  EXPECT_EQ(screen::fill(kOneLine[0], {"x", "yz"}), "Hi x and yz");
  EXPECT_EQ(screen::fill(kOneLine[0], {"x"}), "Hi x and {}");
  EXPECT_EQ(screen::fill("{}{}°", {"1", "2"}), "12°");
}

// Typed keys are codes of the screen's character set; shown among the
// course's texts they must come back as the same codes.
TEST(Words, EveryTypedCodeComesBackFromItsUtf8) {
  testing_support::GraphicsPage g;
  for (int code = 0x20; code <= 0xFF; ++code) {
    const std::string typed(1, static_cast<char>(code));
    EXPECT_EQ(screen::cp437(screen::from_screen_codes(typed)), typed) << code;
  }
  EXPECT_EQ(screen::from_screen_codes("1\x82\xF8"), "1é°");
  // Each code page has its own codes: É is 144 in both, Θ only in 437.
  EXPECT_EQ(screen::to_code_page(machine::CodePage::Cp850, "ÉÀ"), "\x90\xB7");
  EXPECT_EQ(screen::to_code_page(machine::CodePage::Cp437, "ÉÀ"), "\x90?");
}

}  // namespace
