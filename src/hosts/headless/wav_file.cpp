/*
 * Turns sounds timed in machine clocks into 16-bit samples and WAV bytes. render_timeline hands
 * the samples to a sink, and WavWriter writes them to an OutputFile. Both keep the clock reached
 * so far, put a rest before a sound that starts beyond it, and feed a SpeakerStream pieces of at
 * most kPiece clocks. A WavWriter takes open, any number of add calls, then finish, which fills in
 * the sizes where the output can be rewritten.
 */
#include "hosts/headless/wav_file.h"

#include <algorithm>
#include <cstdio>

namespace hosts {
namespace {

using machine::Cycles;

// 12 bytes for RIFF, its size and WAVE, 24 for the fmt block, and 8 for the data id and size.
constexpr std::uint64_t kHeaderBytes = 44;
// The RIFF size field counts everything after its own 8 bytes in 32 bits.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - (kHeaderBytes - 8);
constexpr Cycles kPiece = machine::kPitHz;  // a second of samples at a time

// Lowest byte first, as WAV stores its numbers: 44100 in two bytes is 0x44, 0xAC.
void le(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(static_cast<std::uint8_t>(v >> (8 * i))));
}

// Multiplies before dividing, so parts of a second count, and rounds down. Positions are worked
// out from clock 0, so the rounding does not add up from sound to sound.
std::uint64_t sample_at(Cycles t, int rate) {
  return static_cast<std::uint64_t>(t) * static_cast<std::uint64_t>(rate) / machine::kPitHz;
}

std::string header(std::uint64_t riff_bytes, std::uint64_t data_bytes, int rate) {
  std::string out = "RIFF";
  le(out, riff_bytes, 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  le(out, 1, 2);  // PCM
  le(out, 1, 2);  // mono
  le(out, static_cast<std::uint64_t>(rate), 4);
  le(out, static_cast<std::uint64_t>(rate) * 2, 4);  // bytes a second
  // Bytes in one sample frame, then bits in one sample.
  le(out, 2, 2);
  le(out, 16, 2);
  out += "data";
  le(out, data_bytes, 4);
  return out;
}

}  // namespace

// 36 is the header without the RIFF id and its size field. Ten samples give sizes of 56 and 20.
std::string wav_header(std::uint64_t samples, int rate) { return header(36 + samples * 2, samples * 2, rate); }

std::string wav_stream_header(int rate) { return header(0xFFFFFFFF, 0xFFFFFFFF, rate); }

// Takes the latest end, since a long sound can outlast one listed after it. An empty list gives 0.
std::uint64_t wav_samples(const std::vector<machine::Sound>& sounds, int rate) {
  Cycles end = 0;
  for (const auto& s : sounds) end = std::max(end, s.start + s.length);
  return sample_at(end, rate);
}

bool render_timeline(const std::vector<machine::Sound>& sounds, int rate,
                     const std::function<bool(std::span<const std::int16_t>)>& sink) {
  auto stream = SpeakerStream::for_file(rate);
  Cycles at = 0;  // where the samples handed on so far end
  // Gaps become rests and long sounds are cut, so no piece is long.
  const auto hand_on = [&](machine::Sound s) {
    while (s.length > 0) {
      machine::Sound piece = s;
      piece.length = std::min(s.length, kPiece);
      s.start += piece.length;
      s.length -= piece.length;
      const auto samples = stream.render({piece}, 0, 0);
      if (!sink(samples)) return false;
    }
    // By now s.start has moved to the end of the sound. The max keeps the position from going back
    // after one that ends earlier.
    at = std::max(at, s.start);
    return true;
  };
  for (const auto& s : sounds) {
    if (s.start > at) {
      machine::Sound rest;
      rest.start = at;
      rest.length = s.start - at;
      if (!hand_on(rest)) return false;
    }
    if (!hand_on(s)) return false;
  }
  return true;
}

WavWriter::WavWriter(int rate) : rate_(rate), stream_(SpeakerStream::for_file(rate)) {}

bool WavWriter::open(const std::string& path, std::string& error) {
  path_ = path;
  if (!out_.open(path, error)) return false;
  // A file gets its real header at the end; a stream cannot go back to it.
  return out_.write(out_.seekable() ? wav_header(0, rate_) : wav_stream_header(rate_), error);
}

bool WavWriter::add_one(machine::Sound s, std::string& error) {
  const std::uint64_t end = sample_at(s.start + s.length, rate_);
  // Tested before the rest or the sound is written. The count runs from clock 0, so it takes in
  // the gap too, at two bytes a sample. At 44100 samples a second the limit in the message comes
  // to 811 minutes.
  if (end * 2 > kMaxDataBytes) {
    char hours[32];
    std::snprintf(hours, sizeof hours, "%.1f", static_cast<double>(end) / rate_ / 3600);
    error = "cannot write " + output_name(path_) + ": " + hours + " hours of sound is more than a WAV file holds (" +
            std::to_string(kMaxDataBytes / 2 / static_cast<std::uint64_t>(rate_) / 60) + " minutes)";
    // This failure does not come from an OutputFile call, so the output has to be discarded here.
    out_.discard();
    passed_limit_ = true;
    return false;
  }
  // A gap before the sound is a rest; long sounds are cut, so no piece is long.
  if (s.start > at_) {
    machine::Sound rest;
    rest.start = at_;
    rest.length = s.start - at_;
    // Goes one level deep: the rest starts at at_ and so has no gap of its own, and it leaves at_
    // equal to s.start.
    if (!add_one(rest, error)) return false;
  }
  while (s.length > 0) {
    machine::Sound piece = s;
    piece.length = std::min(s.length, kPiece);
    s.start += piece.length;
    s.length -= piece.length;
    const auto samples = stream_.render({piece}, 0, 0);
    bytes_.clear();
    // The cast keeps the bits of a negative sample: -2 is written as 0xFE, 0xFF.
    for (auto v : samples) le(bytes_, static_cast<std::uint16_t>(v), 2);
    if (!out_.write(bytes_, error)) return false;
    samples_ += samples.size();
  }
  at_ = std::max(at_, s.start);
  return true;
}

bool WavWriter::add(const std::vector<machine::Sound>& sounds, std::string& error) {
  for (const auto& s : sounds)
    if (!add_one(s, error)) return false;
  return true;
}

bool WavWriter::finish(std::string& error) {
  // The header is the same length as the one from open, so it replaces that one exactly. It has to
  // be written before the commit; a stream keeps the header it began with.
  if (out_.seekable() && !out_.write_at(0, wav_header(samples_, rate_), error)) return false;
  return out_.commit(error);
}

bool write_wav(const std::string& path, const std::vector<machine::Sound>& sounds, int rate, std::string& error) {
  WavWriter wav(rate);
  return wav.open(path, error) && wav.add(sounds, error) && wav.finish(error);
}

}  // namespace hosts
