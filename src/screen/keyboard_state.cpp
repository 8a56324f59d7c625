#include "screen/keyboard_state.h"

#include "screen/machine_access.h"

namespace screen {

std::int16_t ctrl_is_down() { return (pc().shift_flags() & machine::kCtrlBit) ? -1 : 0; }
std::int16_t alt_is_down() { return (pc().shift_flags() & machine::kAltBit) ? -1 : 0; }
void flush_keyboard() { pc().flush_keyboard(); }

}  // namespace screen
