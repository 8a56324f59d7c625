// The keyboard's part of the window's events: SDL's key presses and
// releases become the PC's, and losing the keyboard lets go of the held
// modifiers.
#pragma once

#include <SDL_events.h>

#include "machine/machine.h"

namespace hosts {

// Hands a key event, or the window's loss of the keyboard, to the machine;
// true when a PC key went down or up. Keys the PC does not have, and other
// events, change nothing.
bool deliver_key_event(machine::Machine& pc, const SDL_Event& ev);

}  // namespace hosts
