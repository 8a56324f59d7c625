/*
 * Runs drawing code on a headless machine and reads back what it left on the screen and in the
 * speaker. A page owns the session and attaches its machine through bios::attach_machine, so
 * drawing calls that name no machine reach it while the page lives. Text and colours are read from
 * the machine's cells and pixels, and sounds through the session's host. Screenshots are compared
 * with stored PNG files byte for byte, so a change in the PNG encoding counts as a difference even
 * when the pixels are equal.
 */
#include "graphics_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "bios/machine_access.h"
#include "hosts/headless/output_file.h"
#include "hosts/script.h"
#include "machine/cp437.h"
#include "machine/display.h"
#include "machine/font.h"
#include "screen/graphics_page.h"
#include "screen/text.h"

namespace testing_support {

// The script is parsed before the machine is attached, so a script that fails to parse leaves the
// attachment as it was. Attaching comes before entering the page, which draws on the attached
// machine.
GraphicsPage::GraphicsPage(const std::string& script, bool enter)
    : session_(hosts::parse_script(script), machine::kVgaColour) {
  bios::attach_machine(&session_.pc);
  if (enter) screen::enter_graphics_page();
}

// Detaches before session_ is destroyed, so no pointer to a dead machine remains. It sets null,
// not the machine attached before, so pages must not be nested.
GraphicsPage::~GraphicsPage() { bios::attach_machine(nullptr); }

std::string GraphicsPage::text_at(int row, int column, int len) const {
  std::string out;
  for (int c = column; c < column + len; ++c) {
    // The machine counts cells from 0: row 24, column 33 is its cell (23, 32).
    const int ch = machine::graphics_cell_char(pc(), row - 1, c - 1);
    out += ch < 0 ? std::string("\u00B7") : machine::cp437_to_utf8(static_cast<std::uint8_t>(ch));
  }
  return out;
}

std::string GraphicsPage::row_text(int row) const { return text_at(row, 1, machine::kTextCols); }

int GraphicsPage::shown_colour(int x, int y) const { return pc().palette(pc().pixel(x, y)); }
int GraphicsPage::colour_index(int x, int y) const { return pc().pixel(x, y); }

// A rectangle from (2, 3) to (4, 3) covers 3 pixels; one with x2 below x1 counts 0.
int GraphicsPage::count_shown(int colour, int x1, int y1, int x2, int y2) const {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += shown_colour(x, y) == colour;
  return n;
}

std::vector<std::pair<int, int>> GraphicsPage::pixels_showing(int colour) const {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < machine::kScreenHeight; ++y)
    for (int x = 0; x < machine::kScreenWidth; ++x)
      if (shown_colour(x, y) == colour) out.emplace_back(x, y);
  return out;
}

const std::vector<machine::Sound>& GraphicsPage::sounds() {
  // Collecting first brings the list up to date with what the machine has played.
  session_.host.collect_sounds(session_.pc);
  return session_.host.sounds();
}

std::vector<double> GraphicsPage::sequence_tones() {
  std::vector<double> out;
  for (const auto& s : sounds())
    if (s.kind == machine::SoundKind::Seq) out.push_back(s.freq_hz);
  return out;
}

std::vector<std::uint8_t> GraphicsPage::screenshot_png() {
  return hosts::screenshot_png(session_.pc, session_.host.now());
}

bool glyphs_drawn(const std::vector<std::uint8_t>& pixels, int x, int y, std::string_view text, int colour) {
  bool any = false;
  for (unsigned char ch : text) {
    const machine::Glyph& g = machine::kFont8x14[ch];
    for (int row = 0; row < machine::kGlyphHeight; ++row)
      for (int bit = 0; bit < machine::kGlyphWidth; ++bit) {
        // The high bit is the leftmost pixel. Clear bits are skipped, so stray pixels around a
        // glyph do not fail the check.
        if (!(g[row] & (0x80 >> bit))) continue;
        any = true;
        if (pixels[static_cast<std::size_t>((y + row) * machine::kScreenWidth + x + bit)] != colour) return false;
      }
    x += machine::kGlyphWidth;
  }
  return any;
}

bool only_background(const std::vector<std::uint8_t>& pixels, int x, int y, int cells) {
  for (int row = y; row < y + machine::kGlyphHeight; ++row)
    for (int col = x; col < x + cells * machine::kGlyphWidth; ++col) {
      const int c = pixels[static_cast<std::size_t>(row * machine::kScreenWidth + col)];
      if (c != 0 && c != 5) return false;
    }
  return true;
}

void circle_lesson_page() {
  screen::enter_graphics_page();
  screen::draw_box(8, 6, 631, 342, 14);
  screen::draw_box(12, 10, 626, 339, 14);
  screen::print_at(24, 33, "Press Any Key", 14);
}

::testing::AssertionResult matches_golden(Run& run, const std::string& name) {
  const std::string problem = compare_png_with_golden(hosts::screenshot_png(run.pc(), run.session->host.now()), name);
  if (problem.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problem;
}

std::string compare_png_with_golden(const std::vector<std::uint8_t>& actual, const std::string& name) {
  const std::string dir = std::string(TRIGCOURSE_SOURCE_DIR) + "/tests/golden/";
  const std::string golden = dir + name + ".png";
  const std::string actual_file = dir + name + "-ACTUAL.png";
  std::string error;
  const char* update = std::getenv("TRIGCOURSE_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    if (!hosts::write_output(golden, actual, error)) return "cannot write " + golden + ": " + error;
    std::remove(actual_file.c_str());
    return "";
  }
  std::ifstream in(golden, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A missing file also reads as empty, so is_open keeps it from matching an empty screenshot.
  if (in.is_open() && expected == actual) {
    std::remove(actual_file.c_str());
    return "";
  }
  // A failed write is added to the message, so the difference itself is still reported.
  if (!hosts::write_output(actual_file, actual, error)) error = "; and cannot write it: " + error;
  return (expected.empty() ? "no golden image " + golden : "the screen differs from " + golden) +
         "; see " + actual_file + error;
}

}  // namespace testing_support
