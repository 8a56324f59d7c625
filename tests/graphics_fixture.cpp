#include "graphics_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "hosts/headless/image_files.h"
#include "hosts/headless/script.h"
#include "machine/cp437.h"
#include "machine/display.h"
#include "screen/graphics_page.h"
#include "screen/machine_access.h"

namespace testing_support {

GraphicsPage::GraphicsPage(const std::string& script, bool enter)
    : session_(hosts::parse_script(script), machine::kVgaColour) {
  screen::attach_machine(&session_.pc);
  if (enter) screen::enter_graphics_page();
}

GraphicsPage::~GraphicsPage() { screen::attach_machine(nullptr); }

std::string GraphicsPage::text_at(int row, int column, int len) const {
  std::string out;
  for (int c = column; c < column + len; ++c) {
    const int ch = machine::graphics_cell_char(pc(), row - 1, c - 1);
    out += ch < 0 ? std::string("\u00B7") : machine::cp437_to_utf8(static_cast<std::uint8_t>(ch));
  }
  return out;
}

std::string GraphicsPage::row_text(int row) const { return text_at(row, 1, machine::kTextCols); }

int GraphicsPage::shown_colour(int x, int y) const { return pc().palette(pc().pixel(x, y)); }
int GraphicsPage::colour_index(int x, int y) const { return pc().pixel(x, y); }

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

std::string compare_with_golden(GraphicsPage& page, const std::string& name) {
  return compare_png_with_golden(page.screenshot_png(), name);
}

std::string compare_with_golden(const machine::Machine& pc, machine::Cycles now, const std::string& name) {
  return compare_png_with_golden(hosts::screenshot_png(pc, now), name);
}

std::string compare_png_with_golden(const std::vector<std::uint8_t>& actual, const std::string& name) {
  const std::string dir = std::string(TRIGCOURSE_SOURCE_DIR) + "/tests/golden/";
  const std::string golden = dir + name + ".png";
  const std::string actual_file = dir + name + "-ACTUAL.png";
  std::string error;
  const char* update = std::getenv("TRIGCOURSE_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    if (!hosts::write_file(golden, actual, error)) return "cannot write " + golden + ": " + error;
    std::remove(actual_file.c_str());
    return "";
  }
  std::ifstream in(golden, std::ios::binary);
  const std::vector<std::uint8_t> expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.is_open() && expected == actual) {
    std::remove(actual_file.c_str());
    return "";
  }
  if (!hosts::write_file(actual_file, actual, error)) error = "; and cannot write it: " + error;
  return (expected.empty() ? "no golden image " + golden : "the screen differs from " + golden) +
         "; see " + actual_file + error;
}

}  // namespace testing_support
