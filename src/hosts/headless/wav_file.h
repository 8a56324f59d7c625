// The speaker's timeline as a 16-bit mono PCM WAV file, the same square wave
// the window plays. The samples are streamed to the output as they are
// rendered, so a long run needs no more memory than a short one.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace hosts {

constexpr int kWavRate = 44100;

// The 44-byte header of a file of `samples` samples.
std::string wav_header(std::uint64_t samples, int rate);

// The number of samples of the timeline, from clock 0 to its last sound.
std::uint64_t wav_samples(const std::vector<machine::Sound>& sounds, int rate);

// Renders the timeline from clock 0, handing the samples to `sink` in
// pieces of at most a second; stops early when `sink` returns false.
bool render_timeline(const std::vector<machine::Sound>& sounds, int rate,
                     const std::function<bool(std::span<const std::int16_t>)>& sink);

// Writes the timeline as a WAV file at `path` (see OutputFile). A timeline
// longer than the format can hold (4 GB of samples, about 13.5 hours) is
// refused before anything is written; on failure returns false with a
// one-line reason.
bool write_wav(const std::string& path, const std::vector<machine::Sound>& sounds, int rate, std::string& error);

}  // namespace hosts
