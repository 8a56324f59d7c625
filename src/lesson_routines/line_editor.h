// The key-by-key number editor of the right-triangles lesson: a boxed field
// of cells on the graphics page that takes digits, signs and a point.
#pragma once

#include <cstdint>
#include <string>

namespace lesson_routines {

// Edits `text` in the field from `first_column` to `last_column` of the text
// cursor's row, resuming at the cursor's column. Returns when the entry is
// ended (Enter 13, Escape 27, Backspace 8 in the first cell), on any key it
// does not accept (after tone sequence 6), with an empty text when a
// character is typed into the field's last cell, and at once, leaving text
// and last_key alone, while Ctrl is held. last_key is the character code, or
// the negated scan code of an extended key (Left arrow -75).
void edit_number_field(std::string& text, std::int16_t first_column, std::int16_t last_column, std::int16_t& last_key);

}  // namespace lesson_routines
