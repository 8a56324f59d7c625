// The speaker timeline as a stream of samples for a real-time sound device:
// each sound is rendered as a square wave as soon as it is known, placed a
// fixed latency behind the clock so that it reaches the device in time.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/machine.h"

namespace hosts {

class SpeakerStream {
 public:
  static constexpr std::int16_t kAmplitude = 6000;

  SpeakerStream(int rate, machine::Cycles latency) : rate_(rate), latency_(latency) {}

  // A stream for a file rather than a device: sample 0 is clock 0 and the
  // stream never runs dry, so every sound lands at its own time.
  static SpeakerStream for_file(int rate) {
    SpeakerStream s(rate, 0);
    s.never_dry_ = true;
    return s;
  }

  // The samples to append to the device's queue for `sounds` (in timeline
  // order). `now` is the clock; `queued` how many samples the device still
  // holds. An empty queue puts the next sample at `now` minus the latency.
  std::vector<std::int16_t> render(const std::vector<machine::Sound>& sounds, machine::Cycles now,
                                   std::size_t queued);

 private:
  // The sample of the stream that plays the timeline at `t` (may be negative).
  std::int64_t sample_at(machine::Cycles t) const;

  int rate_;
  machine::Cycles latency_;
  std::int64_t origin_ = 0;   // the clock time of sample 0
  std::int64_t written_ = 0;  // samples handed out since the origin
  double phase_ = 0;          // kept across sounds, so notes that join have no click
  bool never_dry_ = false;
};

}  // namespace hosts
