// Which PC key a key of the host's keyboard is, by physical position.
#pragma once

#include <SDL_scancode.h>

#include "machine/keyboard.h"

namespace hosts {

// PcKey::None for keys the PC keyboard does not have.
machine::PcKey pc_key_for(SDL_Scancode code);

}  // namespace hosts
