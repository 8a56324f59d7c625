// Which display adapter the PC has, found once a run, and where text pages
// go on it.
#pragma once

#include <cstdint>

#include "machine/adapter_code.h"

namespace bios {

using machine::AdapterCode;

// Identifies the display adapter once and remembers the answer.
AdapterCode detect_adapter();

// Where show_screen writes, as detect_adapter found it.
struct DisplayInfo {
  std::uint16_t text_segment = 0;  // 0 until detect_adapter has run
  std::uint16_t retrace_port = 0;  // 0x3DA on a CGA, else 0
};
const DisplayInfo& display_info();

// Forgets the adapter found on an earlier run.
void forget_adapter();

}  // namespace bios
