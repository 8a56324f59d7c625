// The display adapters the emulated PC can be, by the codes the program's
// identification gives them (1 to 11).
#pragma once

#include <cstdint>

namespace machine {

// Display adapter codes, as the BIOS would let the program identify them.
enum AdapterCode : std::int16_t {
  kMda = 1, kHercules, kCga, kEgaMono, kEgaColour, kVgaMono, kVgaColour,
  kMcgaMono, kMcgaColour, kEgaStandardColour, kVgaMonoInColour
};

}  // namespace machine
