// The keyboard as the program asks after it between key reads: the held
// Ctrl and Alt keys, and emptying the key buffer.
#pragma once

#include <cstdint>

namespace screen {

// -1 while a Ctrl key (left or right) is held, else 0.
std::int16_t ctrl_is_down();
// -1 while an Alt key (left or right) is held, else 0.
std::int16_t alt_is_down();
// Discards every key typed ahead.
void flush_keyboard();

}  // namespace screen
