// The program's working variables, in one place, so that a menu choice can
// start every activity from zero.
#pragma once

#include "sound/music.h"

namespace shell {

struct ProgramState {
  bool silent_mode = false;     // "/S": silent pauses instead of the title music
  sound::MusicSettings music;   // kept from one music string to the next
};

ProgramState& state();

// Every working variable back to its start value; the display is untouched.
void reset_program_state();

}  // namespace shell
