#include "hosts/headless/wav_file.h"

#include <algorithm>
#include <cstdio>

#include "hosts/headless/output_file.h"
#include "hosts/speaker_stream.h"

namespace hosts {
namespace {

using machine::Cycles;

constexpr std::uint64_t kHeaderBytes = 44;
// The RIFF size field counts everything after its own 8 bytes in 32 bits.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - (kHeaderBytes - 8);
constexpr Cycles kPiece = machine::kPitHz;  // a second of samples at a time

void le(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(static_cast<std::uint8_t>(v >> (8 * i))));
}

std::uint64_t sample_at(Cycles t, int rate) {
  return static_cast<std::uint64_t>(t) * static_cast<std::uint64_t>(rate) / machine::kPitHz;
}

}  // namespace

std::string wav_header(std::uint64_t samples, int rate) {
  const auto data_bytes = samples * 2;
  std::string out = "RIFF";
  le(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  le(out, 1, 2);  // PCM
  le(out, 1, 2);  // mono
  le(out, static_cast<std::uint64_t>(rate), 4);
  le(out, static_cast<std::uint64_t>(rate) * 2, 4);  // bytes a second
  le(out, 2, 2);
  le(out, 16, 2);
  out += "data";
  le(out, data_bytes, 4);
  return out;
}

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

bool write_wav(const std::string& path, const std::vector<machine::Sound>& sounds, int rate, std::string& error) {
  const std::uint64_t samples = wav_samples(sounds, rate);
  if (samples * 2 > kMaxDataBytes) {
    char hours[32];
    std::snprintf(hours, sizeof hours, "%.1f", static_cast<double>(samples) / rate / 3600);
    error = "cannot write " + output_name(path) + ": " + hours + " hours of sound is more than a WAV file holds (" +
            std::to_string(kMaxDataBytes / 2 / static_cast<std::uint64_t>(rate) / 60) + " minutes)";
    return false;
  }
  OutputFile out;
  if (!out.open(path, error) || !out.write(wav_header(samples, rate), error)) return false;
  std::string bytes;
  const bool written = render_timeline(sounds, rate, [&](std::span<const std::int16_t> part) {
    bytes.clear();
    for (auto v : part) le(bytes, static_cast<std::uint16_t>(v), 2);
    return out.write(bytes, error);
  });
  return written && out.commit(error);
}

}  // namespace hosts
