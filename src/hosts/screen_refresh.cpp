/*
 * due takes the machine's drawn mark and settles whether the screen blinks, and wake relies on
 * that answer, so wake is asked after due.
 */
#include "hosts/screen_refresh.h"

#include <algorithm>

#include "machine/display.h"

namespace hosts {

using machine::Cycles;

bool shows_blinking(const machine::Machine& pc) {
  if (pc.mode() != machine::VideoMode::Text80x25) return false;
  if (pc.cursor_visible()) return true;
  const auto& page = pc.shown_text();
  return std::any_of(page.begin(), page.end(), [](const machine::Cell& c) { return (c.attr & 0x80) != 0; });
}

std::int64_t milliseconds_until(Cycles wake, Cycles t) {
  if (wake <= t) return 0;
  return static_cast<std::int64_t>(((wake - t) * 1000 + machine::kPitHz - 1) / machine::kPitHz);
}

bool ScreenRefresh::due(machine::Machine& pc, Cycles t) {
  const bool drawn = pc.take_dirty();
  // The text is scanned only after a drawing; otherwise the earlier answer stands.
  if (drawn) blinking_ = shows_blinking(pc);
  const bool phase = machine::blink_visible(t);
  if (!drawn && !(blinking_ && phase != shown_phase_)) return false;
  shown_phase_ = phase;
  return true;
}

std::optional<Cycles> ScreenRefresh::wake(std::optional<Cycles> deadline, Cycles t) const {
  if (!blinking_) return deadline;
  // The next multiple strictly after t: with a half period of 100, t = 200 gives 300, not 200.
  const Cycles turn = (t / machine::kBlinkHalfPeriod + 1) * machine::kBlinkHalfPeriod;
  return deadline ? std::min(*deadline, turn) : turn;
}

}  // namespace hosts
