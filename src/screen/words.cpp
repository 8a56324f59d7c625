/*
 * Draws the course's text entries in the edition being shown. The show functions go through
 * draw_line, which picks the drawing routine from the entry's form; next_row supplies the matching
 * step, since a row may be a character row or a pixel row. Lines come from shown_lines, which
 * falls back to English, while the limits are shared by all editions and set the width for padding
 * and blanking.
 */
#include "screen/words.h"

#include <algorithm>

#include "screen/edition.h"
#include "screen/graphics_page.h"
#include "screen/text.h"

namespace screen {
namespace {

constexpr int kCharHeight = 14;

// A limit counts characters; the text is UTF-8, one character a byte that
// does not continue another.
std::string padded_to(std::string_view text, int limit) {
  // Continuation bytes have the top bits 10 and are not counted. "año" is 4 bytes but 3
  // characters, so a limit of 5 adds two spaces. A text longer than the limit is not cut.
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
  std::string out(text);
  out.resize(out.size() + static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, limit - characters)), ' ');
  return out;
}

void draw_line(const Words& w, int row, int column, std::string_view text, int colour, int limit) {
  switch (w.form) {
    case TextForm::Glyphs: print_at(row, column, text, colour); break;
    case TextForm::PixelRow: print_at_graphics(row, column, text, colour); break;
    case TextForm::Cells: {
      // The cell-text colour is shared state, so it is put back for whatever prints cell text
      // next.
      const int before = cell_text_colour();
      set_cell_text_colour(colour);
      print_cell_text(row, column, w.padded ? padded_to(text, limit) : std::string(text));
      set_cell_text_colour(before);
      break;
    }
  }
}

int next_row(const Words& w, int row) { return row + (w.form == TextForm::PixelRow ? kCharHeight : 1); }

void draw(const Words& w, int row, int column, int colour) {
  const auto lines = w.shown_lines();
  for (std::size_t i = 0; i < lines.size(); ++i, row = next_row(w, row))
    draw_line(w, row, column, lines[i], colour, w.limit(i));
}

}  // namespace

std::span<const std::string_view> Words::shown_lines() const {
  const Edition edition = current_edition();
  if (edition == Edition::English) return lines;
  // The edition's value less one is the index, so the editions after English must be numbered from
  // 1 in the order of translations.
  const auto& theirs = translations[static_cast<std::size_t>(edition) - 1];
  return theirs.empty() ? lines : theirs;
}

void show(const Words& words) { draw(words, words.row, words.column, words.colour); }
void show(const Words& words, int colour) { draw(words, words.row, words.column, colour); }
void show_at(const Words& words, int row, int column) { draw(words, row, column, words.colour); }

std::string padded_line(const Words& words, std::size_t line) {
  return words.padded ? padded_to(words.line(line), words.limit(line)) : std::string(words.line(line));
}

// Inserted values are not scanned again, so a "{}" inside one stays as it is. When the values run
// out, later markers are copied literally: "Page {} of {}" with only "3" gives "Page 3 of {}".
// Surplus values are ignored.
std::string fill(std::string_view line, std::initializer_list<std::string_view> values) {
  std::string out;
  auto value = values.begin();
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, 2, "{}") == 0 && value != values.end()) {
      out += *value++;
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}

void show_filled(const Words& words, std::initializer_list<std::string_view> values) {
  // Filling comes before drawing so that padding is measured on the finished text. Only the first
  // line of the entry is drawn.
  draw_line(words, words.row, words.column, fill(words.line(), values), words.colour, words.limit());
}

void blank(const Words& words) {
  int row = words.row;
  // Counts the English lines, which a translation matches in number, and clears each to its limit,
  // so the area does not depend on the edition that was drawn.
  for (std::size_t i = 0; i < words.lines.size(); ++i, row = next_row(words, row))
    blank_cells(row, words.column, words.limit(i));
}

void blank_cells(int row, int column, int count) {
  if (count > 0) print_cell_text(row, column, std::string(static_cast<std::size_t>(count), ' '));
}

}  // namespace screen
