#include "hosts/headless/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using machine::Cycles;
using machine::kPitHz;

machine::Sound tone(Cycles start, Cycles length, std::uint16_t divisor) {
  machine::Sound s;
  s.start = start;
  s.length = length;
  s.divisor = divisor;
  s.freq_hz = divisor ? static_cast<double>(kPitHz) / divisor : 0;
  return s;
}

std::uint32_t le32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

fs::path scratch_file(const char* name) {
  return fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()) + ".wav");
}

// A tone after a second of silence, then a rest and a tone of three seconds
// (longer than the pieces the samples are streamed in): the file holds them
// at their times, and the long tone keeps its pitch across the pieces.
TEST(WavFile, SoundsLandAtTheirTimesInAValidFile) {
  const int rate = hosts::kWavRate;
  const std::vector<machine::Sound> timeline = {tone(kPitHz, kPitHz / 10, 1193), tone(kPitHz * 11 / 10, kPitHz, 0),
                                                tone(kPitHz * 21 / 10, 3 * kPitHz, 2711)};
  const fs::path path = scratch_file("trigcourse_wav_");
  std::string error;
  ASSERT_TRUE(hosts::write_wav(path.string(), timeline, rate, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  fs::remove(path);
  const std::size_t samples = static_cast<std::size_t>(5.1 * rate);
  ASSERT_EQ(b.size(), 44 + 2 * samples);
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(le32(b, 4), b.size() - 8);
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le32(b, 24), static_cast<std::uint32_t>(rate));
  EXPECT_EQ(b.substr(36, 4), "data");
  EXPECT_EQ(le32(b, 40), 2 * samples);
  std::vector<std::int16_t> v(samples);
  std::memcpy(v.data(), b.data() + 44, 2 * samples);
  const auto rises = [&](double from_s, double to_s) {
    int n = 0;
    for (auto i = static_cast<std::size_t>(from_s * rate) + 1; i < static_cast<std::size_t>(to_s * rate); ++i)
      n += v[i - 1] < 0 && v[i] > 0;
    return n;
  };
  const auto silent = [&](double from_s, double to_s) {
    for (auto i = static_cast<std::size_t>(from_s * rate); i < static_cast<std::size_t>(to_s * rate); ++i)
      if (v[i] != 0) return false;
    return true;
  };
  EXPECT_TRUE(silent(0, 1));
  EXPECT_EQ(v[static_cast<std::size_t>(rate)], 6000);
  EXPECT_NEAR(rises(1, 1.1), 100, 1.5);
  EXPECT_TRUE(silent(1.1001, 2.0999));
  EXPECT_NEAR(rises(2.1, 5.1), 3.0 * kPitHz / 2711, 1.5);
}

// Past what the format's 32-bit sizes hold, the file is refused with a
// clear line before anything is written.
TEST(WavFile, ASoundTooLongForTheFormatIsRefused) {
  const fs::path path = scratch_file("trigcourse_long_");
  std::string error;
  const Cycles fourteen_hours = machine::seconds(14 * 3600);
  EXPECT_FALSE(hosts::write_wav(path.string(), {tone(fourteen_hours, machine::ticks(1), 1193)}, hosts::kWavRate, error));
  EXPECT_EQ(error, "cannot write " + path.string() + ": 14.0 hours of sound is more than a WAV file holds (811 minutes)");
  EXPECT_FALSE(fs::exists(path));
  // Just under the limit is still written (as silence, streamed).
  EXPECT_EQ(hosts::wav_samples({tone(machine::seconds(13 * 3600), 0, 0)}, hosts::kWavRate), 13ull * 3600 * 44100);
}

}  // namespace
