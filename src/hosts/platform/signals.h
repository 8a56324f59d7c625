// The signals that ask a run to stop (interrupt, terminate, hang-up): they
// are noted, and the run stops at its next wait or write, removes what it
// left half-done, and then ends by the same signal, so the shell sees the
// usual 128 + signal. A write to a closed pipe is an error of that write.
#pragma once

namespace platform {

// Notes the stop signals from now on and turns the closed-pipe signal into
// a write error.
void catch_stop_signals();

// The signal that asked the run to stop, or 0.
int stop_signal();

// Ends the process by the signal, as if it had never been caught.
[[noreturn]] void end_by_signal(int signal);

}  // namespace platform
