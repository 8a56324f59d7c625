/*
 * Passes each request straight to the attached machine and keeps no state.
 */
#include "bios/keyboard_state.h"

#include "bios/machine_access.h"

namespace bios {

bool ctrl_is_down() { return pc().ctrl_held(); }
bool alt_is_down() { return pc().alt_held(); }
void flush_keyboard() { pc().flush_keyboard(); }

}  // namespace bios
