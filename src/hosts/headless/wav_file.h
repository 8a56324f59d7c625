// The speaker's timeline as a 16-bit mono PCM WAV file, the same square wave
// the window plays. The samples are written to the output as the sounds are
// played, so a long run needs no more memory than a short one.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "hosts/headless/output_file.h"
#include "hosts/speaker_stream.h"
#include "machine/machine.h"

namespace hosts {

constexpr int kWavRate = 44100;

// The 44-byte header of a file of `samples` samples.
std::string wav_header(std::uint64_t samples, int rate);
// The header of a WAV written to a stream (a pipe, a socket), whose length
// is not known when it starts: both sizes at their largest, 0xFFFFFFFF,
// which players and converters read as "up to the end of the stream".
std::string wav_stream_header(int rate);

// The number of samples of the timeline, from clock 0 to its last sound.
std::uint64_t wav_samples(const std::vector<machine::Sound>& sounds, int rate);

// Renders the timeline from clock 0, handing the samples to `sink` in
// pieces of at most a second; stops early when `sink` returns false.
bool render_timeline(const std::vector<machine::Sound>& sounds, int rate,
                     const std::function<bool(std::span<const std::int16_t>)>& sink);

// A WAV output written as the run plays its sounds: to a file (or anything
// seekable) with its header written last, to a stream with the stream header.
// On failure each returns false with a one-line reason naming the output.
class WavWriter {
 public:
  explicit WavWriter(int rate);
  bool open(const std::string& path, std::string& error);
  // The sounds played since the last call. Past the length the format can
  // hold (4 GB of samples, about 13.5 hours) it fails at once, before
  // writing the sound that passes it.
  bool add(const std::vector<machine::Sound>& sounds, std::string& error);
  bool finish(std::string& error);
  std::uint64_t samples() const { return samples_; }
  // Whether add failed for the length the format can hold.
  bool passed_limit() const { return passed_limit_; }

 private:
  bool add_one(machine::Sound s, std::string& error);

  int rate_;
  std::string path_;
  OutputFile out_;
  SpeakerStream stream_;
  machine::Cycles at_ = 0;  // where the samples written so far end
  std::uint64_t samples_ = 0;
  bool passed_limit_ = false;
  std::string bytes_;
};

// Writes a whole timeline as a WAV file at `path` (see OutputFile).
bool write_wav(const std::string& path, const std::vector<machine::Sound>& sounds, int rate, std::string& error);

}  // namespace hosts
