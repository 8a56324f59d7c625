// The keyboard's part of the window's events: SDL's key presses and
// releases become the PC's, each with the character the user's layout
// types; losing the keyboard lets go of the held modifiers, and gaining it
// takes the keyboard's Num Lock again.
#pragma once

#include <SDL_events.h>

#include "hosts/sdl/typed_keys.h"
#include "machine/machine.h"

namespace hosts {

class KeyEvents {
 public:
  // Hands a key event, its text, or the window's gain or loss of the
  // keyboard to the machine; true when a PC key went down or up. Keys the
  // PC does not have, and other events, change nothing but to settle a key
  // waiting for its text.
  bool deliver(machine::Machine& pc, const SDL_Event& ev);
  // No more events for now: a key still waiting for its text typed none.
  // True when a key reached the PC.
  bool settle(machine::Machine& pc) { return typed_.settle(pc); }
  // The PC's Num Lock from the keyboard's, as SDL last saw it.
  static void take_num_lock(machine::Machine& pc);

 private:
  TypedKeys typed_;
};

}  // namespace hosts
