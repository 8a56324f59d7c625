/*
 * Feeds small hand-made images to the page decoder and checks the resulting cells, then compares
 * the built-in pages with their source files. An image starts with the window's top, left, bottom
 * and right, counted from 1, followed by pairs of character and attribute. A first byte of 7 marks
 * a run: the next byte is the count of extra repeats, and then comes the pair to repeat. The
 * display functions take no machine and write to the one constructed last, so a TestMachine must
 * exist before each call.
 */
#include "screen/show_screen.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screen/edition.h"
#include "test_machine.h"

using machine::Cell;
using testing_support::TestMachine;

namespace {

// Taking ints lets a test mix numbers, characters and attributes in one list without narrowing
// errors.
std::vector<unsigned char> image(std::initializer_list<int> bytes) {
  std::vector<unsigned char> v;
  for (int b : bytes) v.push_back(static_cast<unsigned char>(b));
  return v;
}

// The image only points into `bytes`, which lives until the call returns, even when a test passes
// a temporary.
void show(const std::vector<unsigned char>& bytes, screen::ColourMode mode = 0) {
  screen::show_screen(screen::ScreenImage{bytes.data(), bytes.size()}, mode);
}

// Reads the colour text page; `true` would select the monochrome one.
Cell at(TestMachine& m, int row, int col) { return m.pc.text_page(false)[(row - 1) * 80 + col - 1]; }

TEST(ShowScreen, RunContinuesAcrossTheEndOfAWindowRow) {
  TestMachine m;
  // A 3 x 2 window at row 5, column 10: a run of 4 'x' then two literals.
  show(image({5, 10, 6, 12, 7, 3, 'x', 0x5E, 'a', 0x1F, 'b', 0x1F}));
  // Count 3 yields four cells: three fill row 5 of the window and the fourth opens row 6 at column
  // 10, not at the screen's left edge.
  EXPECT_EQ(at(m, 5, 10), (Cell{'x', 0x5E}));
  EXPECT_EQ(at(m, 5, 12), (Cell{'x', 0x5E}));
  EXPECT_EQ(at(m, 6, 10), (Cell{'x', 0x5E}));
  EXPECT_EQ(at(m, 6, 11), (Cell{'a', 0x1F}));
  EXPECT_EQ(at(m, 6, 12), (Cell{'b', 0x1F}));
  // Only the window changes.
  EXPECT_EQ(at(m, 5, 9), (Cell{' ', 0x07}));
  EXPECT_EQ(at(m, 5, 13), (Cell{' ', 0x07}));
  EXPECT_EQ(at(m, 7, 10), (Cell{' ', 0x07}));
}

TEST(ShowScreen, MarkersWithCountZeroAndLiteralSevens) {
  TestMachine m;
  // Count 0 yields the cell once; the pair after a marker is literal even
  // when its first byte is 7; the run past the window's end is discarded.
  show(image({1, 1, 1, 4, 7, 0, 'q', 0x5E, 7, 1, 7, 0x5B, 7, 9, 'z', 0x5A}));
  // The window has 4 cells. The first run gives one 'q', the second gives two cells holding
  // character 7, and only the first of the ten 'z' still fits.
  EXPECT_EQ(at(m, 1, 1), (Cell{'q', 0x5E}));
  EXPECT_EQ(at(m, 1, 2), (Cell{7, 0x5B}));
  EXPECT_EQ(at(m, 1, 3), (Cell{7, 0x5B}));
  EXPECT_EQ(at(m, 1, 4), (Cell{'z', 0x5A}));
  EXPECT_EQ(at(m, 1, 5), (Cell{' ', 0x07}));
  EXPECT_EQ(at(m, 2, 1), (Cell{' ', 0x07}));
}

TEST(ShowScreen, ATruncatedImageStopsWithoutReadingPastItsEnd) {
  TestMachine m;
  show(image({1, 1, 25, 80, 7, 255, 'x', 0x5E, 7}));  // 256 cells, then half a pair
  // 256 cells are three full rows and 16 more, so the last one is at row 4, column 16. The lone 7
  // after them must draw nothing.
  EXPECT_EQ(at(m, 4, 16), (Cell{'x', 0x5E}));
  EXPECT_EQ(at(m, 4, 17), (Cell{' ', 0x07}));
}

struct ModeCase {
  int mode;
  int stored;
  int shown;
};

// GoogleTest finds this function by its name and argument type and uses it to print a parameter
// instead of its raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << c.mode << " attribute " << c.stored; }

class ColourModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ColourModes, TransformTheAttribute) {
  const auto& c = GetParam();
  EXPECT_EQ(screen::transform_attribute(static_cast<std::uint8_t>(c.stored), static_cast<std::int16_t>(c.mode)),
            c.shown)
      << "mode " << c.mode << " attr " << std::hex << c.stored;
}

// In the mode 1 rows the blink and bright bits survive while the colours go: 0xDA becomes 0x8F and
// 0x17 becomes 0x07. In mode 4 the result depends on the background. Modes outside 1 to 4, such as
// 5 and -1, leave the attribute unchanged.
INSTANTIATE_TEST_SUITE_P(Table, ColourModes,
                         ::testing::Values(ModeCase{0, 0x5E, 0x5E}, ModeCase{0, 0xDE, 0xDE},
                                           ModeCase{1, 0x5E, 0x0F}, ModeCase{1, 0xDA, 0x8F},
                                           ModeCase{1, 0x17, 0x07}, ModeCase{2, 0x5E, 0x78},
                                           ModeCase{2, 0x17, 0x70}, ModeCase{3, 0x78, 0x78},
                                           ModeCase{3, 0x5E, 0x0F}, ModeCase{4, 0x5E, 0x78},
                                           ModeCase{4, 0x1F, 0x0F}, ModeCase{4, 0x17, 0x07},
                                           ModeCase{5, 0x5E, 0x5E}, ModeCase{-1, 0x5E, 0x5E}));

TEST(ShowScreen, AppliesTheColourModeToEveryCell) {
  TestMachine m;
  show(image({1, 1, 1, 2, 'a', 0x5E, 'b', 0x1F}), 4);
  EXPECT_EQ(at(m, 1, 1).attr, 0x78);
  EXPECT_EQ(at(m, 1, 2).attr, 0x0F);
}

TEST(ShowScreen, GoesToMonochromeMemoryOnAMonochromeAdapter) {
  TestMachine m(machine::kMda);
  show(image({1, 1, 1, 1, 'm', 0x07}));
  EXPECT_EQ(m.pc.text_page(true)[0], (Cell{'m', 0x07}));
  // The colour page must stay blank, since the two memories are separate.
  EXPECT_EQ(m.pc.text_page(false)[0], (Cell{' ', 0x07}));
}

TEST(ShowScreen, WaitsForARetraceBeforeEveryCellOnACga) {
  TestMachine m(machine::kCga);
  show(image({1, 1, 2, 80, 7, 159, 'c', 0x1F}));
  // 2 rows of 80 columns are 160 cells with one wait each, and cells that come from a run are
  // counted too.
  EXPECT_EQ(m.pc.retrace_waits(), 160u);
  TestMachine vga(machine::kVgaColour);
  // From here the output goes to the newer machine, whose adapter needs no waiting.
  show(image({1, 1, 2, 80, 7, 159, 'c', 0x1F}));
  EXPECT_EQ(vga.pc.retrace_waits(), 0u);
}

// Every built-in page of every edition decodes to exactly the cells of its
// source.
TEST(ScreenImages, EveryPageDecodesToItsSource) {
  for (const screen::Edition edition : screen::kEditions) {
    // The English sources lie directly in the folder, those of the other editions in a subfolder
    // named after the edition's code.
    const std::string folder = edition == screen::Edition::English ? "" : std::string(screen::edition_code(edition)) + "/";
    for (const auto& page : screen::all_pages(edition)) {
      const auto cells = screen::decode_screen_image(*page.image);
      // A fatal check, as is the one on the source size: the loop below indexes both by the same
      // cell number.
      ASSERT_EQ(cells.size(), 2000u) << folder << page.id;
      const auto* d = page.image->data;
      // Each built-in page must cover the full screen, or the cell index would not match a screen
      // position.
      EXPECT_EQ(std::vector<int>(d, d + 4), (std::vector<int>{1, 1, 25, 80})) << folder << page.id;
      std::ifstream in(std::string(TRIGCOURSE_GENERATED_DIR) + "/page_cells/" + folder + std::string(page.id) + ".cells",
                       std::ios::binary);
      // The extra parentheses keep this from being parsed as a function declaration.
      std::vector<unsigned char> source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_EQ(source.size(), 4000u) << folder << page.id;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        // The source alternates character and attribute, so cell i is at bytes 2i and 2i + 1. The
        // first difference ends the test, and the message turns the index into a position: 85 is
        // row 2, column 6.
        ASSERT_EQ(cells[i], (Cell{source[2 * i], source[2 * i + 1]}))
            << folder << page.id << " row " << i / 80 + 1 << " column " << i % 80 + 1;
      }
    }
  }
}

}  // namespace
