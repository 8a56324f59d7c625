// The keyboard as the program asks after it between key reads: the held
// Ctrl and Alt keys, and emptying the key buffer.
#pragma once

namespace bios {

// Whether a Ctrl key (left or right) is held.
bool ctrl_is_down();
// Whether an Alt key (left or right) is held.
bool alt_is_down();
// Discards every key typed ahead.
void flush_keyboard();

}  // namespace bios
