#include <algorithm>

#include "bios/machine_access.h"
#include "bios/timing.h"
#include "sound/sound.h"

namespace sound {

// clang-format off
const std::array<std::int16_t, 100> tone_sequences = {
    -1, 1, 100, 5,
    -2, 1, 200, 5,
    -3, 1, 400, 5,
    -4, 1, 800, 5,
    -5, 1, 1600, 5,
    -6, 4, 659, 1, 523, 1, 659, 1, 523, 1,
    -7, 10, 300, 1, 350, 1, 400, 1, 450, 1, 500, 1, 550, 1, 600, 1, 650, 1, 700, 1, 750, 1,
    -8, 8, 1000, 1, 1100, 1, 1200, 1, 1300, 1, 1400, 1, 1500, 1, 1600, 1, 1700, 1,
    -9, 6, 200, 1, 400, 1, 800, 1, 1600, 1, 3200, 1, 6400, 1,
    -10, 7, 220, 1, 330, 1, 440, 1, 660, 1, 880, 1, 1319, 1, 1760, 1,
};
// clang-format on

// The tone player has always divided 1,190,000 rather than the timer's
// 1,193,182 Hz, so its notes stand about 0.3% sharp; they keep that pitch.
std::uint16_t tone_sequence_divisor(int frequency_hz) {
  if (frequency_hz <= 0) return 0;
  return static_cast<std::uint16_t>(std::clamp(1190000u / static_cast<unsigned>(frequency_hz), 1u, 65535u));
}

void play_tone_sequence(std::int16_t n) {
  bios::wait_ticks(1);  // every note then lasts whole ticks
  const auto un = static_cast<std::uint16_t>(n);
  if (un == 0 || un > 10) return;
  std::size_t i = 0;
  while (i < tone_sequences.size() && tone_sequences[i] != -n) ++i;
  if (i + 1 >= tone_sequences.size()) return;
  const int count = tone_sequences[i + 1];
  machine::Machine& m = bios::pc();
  // The speaker stays on from one note to the next, so the notes join.
  for (int k = 0; k < count; ++k) {
    const std::size_t at = i + 2 + 2 * k;
    if (at + 1 >= tone_sequences.size()) break;
    const int freq = tone_sequences[at];
    const int ticks = tone_sequences[at + 1];
    m.play({m.now(), static_cast<machine::Cycles>(ticks) * machine::kCyclesPerTick, static_cast<double>(freq),
            tone_sequence_divisor(freq), machine::SoundKind::Seq});
    bios::wait_ticks(ticks);
  }
}

}  // namespace sound
