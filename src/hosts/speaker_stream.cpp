#include "hosts/speaker_stream.h"

#include <algorithm>
#include <cmath>

namespace hosts {

std::int64_t SpeakerStream::sample_at(machine::Cycles t) const {
  const std::int64_t since = static_cast<std::int64_t>(t) - origin_;
  // Floor division, as the WAV writer counts samples.
  const std::int64_t scaled = since * rate_;
  const auto hz = static_cast<std::int64_t>(machine::kPitHz);
  return scaled >= 0 ? scaled / hz : -((-scaled + hz - 1) / hz);
}

std::vector<std::int16_t> SpeakerStream::render(const std::vector<machine::Sound>& sounds, machine::Cycles now,
                                                std::size_t queued) {
  std::vector<std::int16_t> out;
  for (const auto& s : sounds) {
    if (queued == 0 && out.empty() && !never_dry_) {
      // The device ran dry: start again a latency behind the clock.
      origin_ = static_cast<std::int64_t>(now) - static_cast<std::int64_t>(latency_);
      written_ = 0;
    }
    const std::int64_t first = sample_at(s.start), end = sample_at(s.start + s.length);
    if (end <= written_) continue;  // too late to be heard
    if (first > written_) out.insert(out.end(), static_cast<std::size_t>(first - written_), 0);
    written_ = std::max(first, written_);
    if (s.divisor == 0) {
      // A rest is written out too, so that the device does not run dry
      // between the notes of a tune and lose their timing.
      out.insert(out.end(), static_cast<std::size_t>(end - written_), 0);
      written_ = end;
      continue;
    }
    const double step = static_cast<double>(machine::kPitHz) / s.divisor / rate_;
    for (; written_ < end; ++written_) {
      out.push_back(phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude));
      phase_ += step;
      phase_ -= std::floor(phase_);
    }
  }
  return out;
}

}  // namespace hosts
