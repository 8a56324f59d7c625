#include "lessons/lesson_checks.h"

#include "graphics_fixture.h"
#include "hosts/headless/headless_run.h"
#include "machine/font.h"

namespace testing_support {

bool at_main_menu(Run& r) { return showing(r, screen::S06); }

bool in_graphics_mode(Run& r) { return r.pc().mode() == machine::VideoMode::Graphics640x350; }

int bells(const Run& r) {
  int n = 0;
  for (const auto& s : r.sounds()) n += s.kind == machine::SoundKind::Bell;
  return n;
}

std::string panel_row(Run& r, int row) { return r.text_at(row, 4, 73); }

std::string panel_row_with(int column, std::string_view line) {
  int cells = 0;
  for (unsigned char b : line) cells += (b & 0xC0) != 0x80;  // count code points
  return std::string(static_cast<std::size_t>(column - 4), ' ') + std::string(line) +
         std::string(static_cast<std::size_t>(73 - (column - 4) - cells), ' ');
}

bool glyph_drawn(Run& r, int x, int y, unsigned char ch, int colour) {
  const machine::Glyph& g = machine::kFont8x14[ch];
  bool any = false;
  for (int row = 0; row < machine::kGlyphHeight; ++row)
    for (int bit = 0; bit < machine::kGlyphWidth; ++bit)
      if (g[row] & (0x80 >> bit)) {
        any = true;
        if (r.pc().pixel(x + bit, y + row) != colour) return false;
      }
  return any;
}

bool slanted_label_drawn(Run& r, std::string_view text, int start_y, int start_column, int rise) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == ' ') continue;
    const int x = 8 * (start_column - 1 + static_cast<int>(k)), y = start_y - static_cast<int>(k) * rise;
    if (!glyph_drawn(r, x, y, static_cast<unsigned char>(text[k]), 14)) return false;
  }
  return true;
}

std::string text_in(const std::string& screen, int r, int c, int len) {
  std::string out;
  int row = 1, col = 1;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i] == '\n') {
      ++row;
      col = 1;
      continue;
    }
    const bool continuation = (static_cast<unsigned char>(screen[i]) & 0xC0) == 0x80;
    if (!continuation && i > 0 && screen[i - 1] != '\n') ++col;
    if (row == r && col >= c && col < c + len) out += screen[i];
  }
  return out;
}

std::string trim_right(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

::testing::AssertionResult matches_golden(Run& r, const std::string& name) {
  const std::string problem = compare_png_with_golden(hosts::screenshot_png(r.pc(), r.session->host.now()), name);
  if (problem.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problem;
}

}  // namespace testing_support
