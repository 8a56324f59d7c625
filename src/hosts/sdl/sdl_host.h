// The window host: the course in a desktop window on the real clock, with
// the keyboard and the speaker through SDL.
#pragma once

#include "hosts/options.h"

namespace hosts {

// Runs the course in a window until it ends or the window is closed;
// returns the exit code (1 when there is no display to open a window on).
int run_window(const Options& options);

}  // namespace hosts
