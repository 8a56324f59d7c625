// When a host on the real clock shows the screen again, and how long it may
// sleep meanwhile: the picture changes when the machine draws, and with the
// blink phase while blinking text or the cursor is on the screen.
#pragma once

#include <cstdint>
#include <optional>

#include "machine/machine.h"

namespace hosts {

// Whether the picture changes with the blink phase: blinking text or the
// cursor on the text screen.
bool shows_blinking(const machine::Machine& pc);

// Milliseconds from `t` to `wake`, rounded up so that waking never comes
// before it; 0 when it has come.
std::int64_t milliseconds_until(machine::Cycles wake, machine::Cycles t);

class ScreenRefresh {
 public:
  // Whether the picture at `t` differs from the one last shown (taking the
  // machine's mark that it drew). When it does, the caller shows it now.
  bool due(machine::Machine& pc, machine::Cycles t);
  // When to wake at the latest: the deadline, or the next turn of the blink
  // phase while the screen blinks, whichever comes first.
  std::optional<machine::Cycles> wake(std::optional<machine::Cycles> deadline, machine::Cycles t) const;

 private:
  bool blinking_ = false;
  bool shown_phase_ = true;
};

}  // namespace hosts
