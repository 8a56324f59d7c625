#include "bios/timing.h"

#include "bios/machine_access.h"

namespace bios {

std::uint32_t tick_count() { return pc().tick_count(); }

void wait_ticks(int n) {
  for (int i = 0; i < n; ++i) {
    // The low byte of the counter changes at every tick boundary, midnight
    // included, so waiting for the next boundary is waiting for a change.
    const machine::Cycles t = pc().now();
    pc().wait_until((t / machine::kCyclesPerTick + 1) * machine::kCyclesPerTick);
  }
}

void pause_seconds(double n) {
  if (n <= 0) return;
  pc().wait_key_press(pc().now() + machine::seconds(n));
}

}  // namespace bios
