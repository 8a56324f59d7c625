/*
 * Reads text cells and pixels of a finished run for the lesson tests, and builds the padded rows
 * they compare with.
 */
#include "lessons/lesson_checks.h"

namespace testing_support {

bool in_graphics_mode(Run& r) {
  return r.pc().mode() == machine::VideoMode::Graphics640x350;
}

std::string panel_row(Run& r, int row) {
  return r.text_at(row, 4, 73);
}

std::string panel_row_with(int column, std::string_view line) {
  int cells = 0;
  for (unsigned char b : line) cells += (b & 0xC0) != 0x80;  // count code points
  // A 40-character line from column 13 gets 9 blanks before it and 24 after, 73 in all.
  return std::string(static_cast<std::size_t>(column - 4), ' ') + std::string(line) +
         std::string(static_cast<std::size_t>(73 - (column - 4) - cells), ' ');
}

bool slanted_label_drawn(Run& r, std::string_view text, int start_y, int start_column, int rise) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == ' ') continue;
    const int x = 8 * (start_column - 1 + static_cast<int>(k)), y = start_y - static_cast<int>(k) * rise;
    if (!glyphs_drawn(r.pc().pixels(), x, y, text.substr(k, 1), 14)) return false;
  }
  return true;
}

std::string trim_right(std::string text) {
  // An all-blank text gives npos, which plus one wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace testing_support
