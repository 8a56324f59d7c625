/*
 * Edits a copy of the caller's text in a fixed run of cells, one key at a time, and hands it back
 * only when the entry ends. The loop keeps p, the cell counted from 1, in step with the screen
 * cursor, and last_key tells the caller which key came last. The cursor must already be on the
 * field's row.
 */
#include "lesson_routines/line_editor.h"

#include <algorithm>

#include "bios/keyboard_state.h"
#include "bios/machine_access.h"
#include "screen/graphics_page.h"
#include "screen/number_formats.h"
#include "sound/sound.h"

namespace lesson_routines {
namespace {

bool accepted(std::int16_t code) {
  return code == '+' || code == '-' || code == '.' || (code == ',' && screen::decimal_comma()) ||
         (code >= '0' && code <= '9');
}

std::string without_trailing_blanks(const std::string& field) {
  const auto end = field.find_last_not_of(' ');
  return end == std::string::npos ? std::string{} : field.substr(0, end + 1);
}

}  // namespace

void edit_number_field(std::string& text, std::int16_t first_column, std::int16_t last_column, std::int16_t& last_key) {
  // Both end columns count, so 10 to 15 gives 6 cells. last_column must not lie below
  // first_column, or the clamp of p has no valid range.
  const int width = last_column - first_column + 1;
  std::string field = text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(width)));
  field.resize(static_cast<std::size_t>(width), ' ');

  const int row = screen::cursor_row();
  // The cursor stays on the editing cell between calls, so an entry
  // interrupted by a refused key carries on where it stopped.
  int p = std::clamp(screen::cursor_column() - first_column + 1, 1, width);

  screen::print_cell_text(row, first_column, field);
  screen::draw_box(490, 292, 560, 309, 15);
  const machine::ReadingNumber reading(bios::pc());

  while (true) {
    screen::locate(row, first_column + p - 1);
    std::optional<machine::KeyEntry> key;
    while (true) {
      key = bios::pc().read_key();
      // Tested after the read, so a key taken while Ctrl is down is dropped and this call's edits
      // are lost with the copy.
      if (bios::ctrl_is_down()) return;
      if (key) break;
      bios::pc().poll();
    }
    const std::int16_t code = key->ch != 0 ? key->ch : static_cast<std::int16_t>(-key->scan);
    last_key = code;

    if (code == kEditorBackspace) {
      --p;
      if (p < 1) break;
      const auto cell = static_cast<std::size_t>(p - 1);
      field[cell] = ' ';
      screen::print_cell_text(row, first_column + p - 1, std::string_view(field).substr(cell));
      continue;
    }
    if (code == kEditorEnter || code == kEditorEscape) break;
    if (accepted(code)) {
      const auto cell = static_cast<std::size_t>(p - 1);
      field[cell] = static_cast<char>(code);
      screen::write_cell_text(std::string_view(field).substr(cell, 1));
      ++p;
      // In a field of 6 cells five characters fit; the sixth takes p to 7.
      if (p > width) {
        text.clear();  // typed past the field: the entry is abandoned
        return;
      }
      continue;
    }
    sound::play_tone_sequence(6);
    break;
  }
  text = without_trailing_blanks(field);
}

}  // namespace lesson_routines
