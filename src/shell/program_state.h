// The program's working variables, in one place, so that a menu choice can
// start every activity from zero.
#pragma once

namespace shell {

struct ProgramState {
  bool silent_mode = false;  // "/S": silent pauses instead of the title music
};

ProgramState& state();

// Every working variable back to its start value, the music settings kept
// by sound/ included; the display is untouched.
void reset_program_state();

}  // namespace shell
