/*
 * Forwards each keyboard call to the attached machine, so attach_machine must run first.
 */
#include "screen/keyboard_state.h"

#include "screen/machine_access.h"

namespace screen {

bool ctrl_is_down() { return pc().ctrl_held(); }
bool alt_is_down() { return pc().alt_held(); }
void flush_keyboard() { pc().flush_keyboard(); }

}  // namespace screen
