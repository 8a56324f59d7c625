// The course's texts as their sources give them (src/words/en/*.txt and
// each translated edition's src/words/LANG/*.txt, compiled into the
// constants of build/.../generated/words/*.h): how each is drawn, where, in
// which colour, the longest each line may be, and its lines as UTF-8 in
// English and in every edition the build holds.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace screen {

enum class TextForm {
  Glyphs,    // print_at: only the glyph pixels, at a character cell
  PixelRow,  // print_at_graphics: the same, the row being a pixel row
  Cells,     // print_cell_text: whole cells, glyphs in the entry's colour
};

struct Words {
  TextForm form;
  int row, column;  // 0: the program gives the place
  int colour;
  bool padded;                   // cell text painted blank-padded to its limit
  std::span<const int> limits;   // the longest line: one for all lines, or one a line
  std::span<const std::string_view> lines;  // in English
  // In Spanish, French and German, as many as the English lines; empty
  // where the build holds no such edition.
  std::array<std::span<const std::string_view>, 3> translations{};

  // The lines the edition shown has (English where the build has none).
  std::span<const std::string_view> shown_lines() const;
  std::string_view line(std::size_t i = 0) const { return shown_lines()[i]; }
  int limit(std::size_t i = 0) const { return limits[limits.size() == 1 ? 0 : i]; }
};

// Draws every line at the entry's place, one row further down each (a pixel
// row: 14 pixels); cell text in the entry's colour, the cell-text colour
// left as it was.
void show(const Words& words);
// The same in another colour: glyph text drawn in the panel colour is gone.
void show(const Words& words, int colour);
// At another place.
void show_at(const Words& words, int row, int column);
// A one-line entry with each "{}" replaced by the next value, at its place.
void show_filled(const Words& words, std::initializer_list<std::string_view> values);
// A line as it is drawn: a padded entry's blank-padded to its limit.
std::string padded_line(const Words& words, std::size_t line = 0);
// The line with each "{}" replaced by the next value.
std::string fill(std::string_view line, std::initializer_list<std::string_view> values);
// Blank cells over each line of the entry's place, as wide as its limit.
void blank(const Words& words);
// `count` blank cells from (row, column).
void blank_cells(int row, int column, int count);

}  // namespace screen
