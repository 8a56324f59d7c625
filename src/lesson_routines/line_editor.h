// The key-by-key number editor of the right-triangles lesson: a boxed field
// of cells on the graphics page that takes digits, signs and a point.
#pragma once

#include <cstdint>
#include <string>

#include "machine/keyboard.h"

namespace lesson_routines {

// The editor's last_key of the keys that end an entry.
constexpr std::int16_t kEditorEnter = machine::kEnterChar;
constexpr std::int16_t kEditorEscape = machine::kEscapeChar;
constexpr std::int16_t kEditorBackspace = machine::kBackspaceChar;

// Edits `text` in the field from `first_column` to `last_column` of the text
// cursor's row, resuming at the cursor's column. Returns when the entry is
// ended (Enter, Escape, Backspace in the first cell), on any key it
// does not accept (after tone sequence 6), with an empty text when a
// character is typed into the field's last cell, and at once, leaving text
// and last_key alone, while Ctrl is held. last_key is the character code, or
// the negated scan code of an extended key (Left arrow -75).
void edit_number_field(std::string& text, std::int16_t first_column, std::int16_t last_column, std::int16_t& last_key);

}  // namespace lesson_routines
