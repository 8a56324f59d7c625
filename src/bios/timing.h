// Time as the program sees it: the BIOS tick counter, waits of whole ticks,
// and pauses a key can cut short.
#pragma once

#include <cstdint>

namespace bios {

// The BIOS tick counter, about 18.2 a second, wrapping at midnight.
std::uint32_t tick_count();
// Waits for n tick boundaries; returns at once for n of 0 or less.
void wait_ticks(int n);
// Pauses n seconds; a key pressed during the pause (Ctrl and Alt alone
// included) ends it early, keys typed before it do not.
void pause_seconds(double n);

}  // namespace bios
