#include "screen/graphics_page.h"

#include <algorithm>
#include <string>

#include "bios/machine_access.h"
#include "machine/font.h"
#include "screen/colours.h"
#include "screen/text.h"
#include "screen/words.h"
#include "words/framed_page.h"

namespace screen {
namespace {

using namespace colours;

int g_cell_colour = kYellow;

// The cell-text cursor. The machine's cursor stops at column 80, but text
// written past the row end must be cut rather than piled into the last
// cell, so the cursor is kept here too and may run past the row. What the
// machine was last told is remembered, so a cursor moved some other way
// (a mode switch puts it home) is picked up again.
int g_row0 = 0, g_col0 = 0;
int g_told_row0 = 0, g_told_col0 = 0;

// Far enough off the screen that no text can come back onto it, near
// enough that the arithmetic cannot overflow.
constexpr int kCursorLimit = 100000;

void tell_machine() {
  bios::pc().set_cursor(g_row0, g_col0);
  g_told_row0 = bios::pc().cursor_row();
  g_told_col0 = bios::pc().cursor_col();
}

void pick_up_machine_cursor() {
  if (bios::pc().cursor_row() != g_told_row0 || bios::pc().cursor_col() != g_told_col0) {
    g_row0 = g_told_row0 = bios::pc().cursor_row();
    g_col0 = g_told_col0 = bios::pc().cursor_col();
  }
}

void paint_cell(int row0, int col0, unsigned char ch) {
  machine::Machine& m = bios::pc();
  const machine::Glyph& g = machine::code_page_font(m.code_page())[ch];
  const auto fg = static_cast<std::uint8_t>(g_cell_colour & 15);
  const int x0 = col0 * machine::kGlyphWidth, y0 = row0 * machine::kGlyphHeight;
  for (int y = 0; y < machine::kGlyphHeight; ++y)
    for (int x = 0; x < machine::kGlyphWidth; ++x)
      m.set_pixel(x0 + x, y0 + y, (g[y] & (0x80 >> x)) ? fg : 0);
}

}  // namespace

void enter_graphics_page() {
  bios::pc().set_mode(machine::VideoMode::Graphics640x350);
  g_cell_colour = kYellow;
  // Cells of cell text are painted in colour 0; showing it as magenta makes
  // them blend into the panel.
  bios::pc().set_palette(0, kPanel);
  g_row0 = g_col0 = 0;
  tell_machine();
}

void draw_framed_page(std::optional<std::string_view> title, int title_column, int outline_colour) {
  fill_box(0, 0, 650, 350, kCyan);
  fill_box(10, 10, 629, 339, kPanel);
  draw_box(16, 16, 623, 334, outline_colour);
  draw_box(21, 21, 618, 329, outline_colour);
  if (title) print_cell_text(3, title_column, *title);
  show(words::framed_page::press_any_key);
}

void locate(int row, int column) {
  g_row0 = std::clamp(row, -kCursorLimit, kCursorLimit) - 1;
  g_col0 = std::clamp(column, -kCursorLimit, kCursorLimit) - 1;
  tell_machine();
}

int cursor_row() {
  pick_up_machine_cursor();
  return g_row0 + 1;
}

int cursor_column() {
  pick_up_machine_cursor();
  return g_col0 + 1;
}

void write_cell_text(std::string_view text) {
  pick_up_machine_cursor();
  const bool row_shown = g_row0 >= 0 && g_row0 < machine::kTextRows;
  for (unsigned char ch : screen_codes(text)) {
    if (g_col0 >= kCursorLimit) break;
    if (row_shown && g_col0 >= 0 && g_col0 < machine::kTextCols) paint_cell(g_row0, g_col0, ch);
    ++g_col0;
  }
  tell_machine();
}

void print_cell_text(int row, int column, std::string_view text) {
  locate(row, column);
  write_cell_text(text);
}

void set_cell_text_colour(int colour) { g_cell_colour = colour & 15; }
int cell_text_colour() { return g_cell_colour; }

void draw_slanted_label(std::string_view text, int start_y, int start_column, int rise) {
  // Long texts and steep rises leave the screen quickly; the limits only
  // keep the positions from overflowing.
  long long y = start_y;
  long long column = start_column;
  for (char ch : screen_codes(text)) {
    if (y < -kCursorLimit || y > kCursorLimit || column > kCursorLimit) break;
    if (ch != ' ') print_at_graphics(static_cast<int>(y), static_cast<int>(column), from_screen_codes({&ch, 1}), kYellow);
    y -= rise;
    ++column;
  }
}

}  // namespace screen
