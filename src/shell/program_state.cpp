#include "shell/program_state.h"

#include "sound/music.h"

namespace shell {
namespace {
ProgramState g_state;
}

ProgramState& state() { return g_state; }

void reset_program_state() {
  // The "/S" switch belongs to the run, not to an activity.
  const bool silent = g_state.silent_mode;
  g_state = ProgramState{};
  g_state.silent_mode = silent;
  sound::reset_music_settings();
}

}  // namespace shell
