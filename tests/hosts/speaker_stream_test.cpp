#include "hosts/speaker_stream.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "hosts/headless/wav_file.h"

namespace {

using hosts::SpeakerStream;
using machine::Cycles;
using machine::kPitHz;
using machine::Sound;

constexpr int kRate = 44100;
constexpr Cycles kLatency = machine::seconds(0.04);

std::int64_t samples_in(Cycles t) { return static_cast<std::int64_t>(t * kRate / kPitHz); }

Sound tone(Cycles start, Cycles length, std::uint16_t divisor) {
  Sound s;
  s.start = start;
  s.length = length;
  s.divisor = divisor;
  s.freq_hz = divisor ? static_cast<double>(kPitHz) / divisor : 0;
  return s;
}

// The timeline as the WAV writer renders it, from clock 0 to its last sound.
std::vector<std::int16_t> whole_file(const std::vector<Sound>& timeline) {
  std::vector<std::int16_t> out;
  hosts::render_timeline(timeline, kRate, [&](std::span<const std::int16_t> part) {
    out.insert(out.end(), part.begin(), part.end());
    return true;
  });
  return out;
}

std::size_t leading_silence(const std::vector<std::int16_t>& v) {
  return static_cast<std::size_t>(std::find_if(v.begin(), v.end(), [](std::int16_t s) { return s != 0; }) - v.begin());
}

// Handed over a few sounds at a time while the device keeps playing, the
// stream is the same square wave the WAV writer makes of the whole timeline:
// notes that join keep their phase, rests and gaps stay silent.
TEST(SpeakerStream, PiecesMakeTheSameWaveAsTheWholeTimeline) {
  const Cycles t0 = kLatency;  // so that the stream's first sample is time 0
  const std::vector<Sound> timeline = {
      tone(t0 + 1000, machine::ticks(2), 1193),
      tone(t0 + 1000 + machine::ticks(2), machine::ticks(1.5), 2711),   // joins the first
      tone(t0 + 1000 + machine::ticks(3.5), machine::ticks(1), 0),      // a rest
      tone(t0 + 1000 + machine::ticks(4.5), machine::ticks(3), 904),
      tone(t0 + machine::seconds(1), machine::ticks(2), 5424),          // after a gap
  };
  SpeakerStream stream(kRate, kLatency);
  std::vector<std::int16_t> got;
  const std::vector<std::vector<Sound>> pieces = {
      {timeline[0]}, {timeline[1], timeline[2]}, {timeline[3], timeline[4]}};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const auto part = stream.render(pieces[i], t0 + 500 * i, i == 0 ? 0 : 4000);
    got.insert(got.end(), part.begin(), part.end());
  }
  const auto whole = whole_file(timeline);
  ASSERT_EQ(got.size(), whole.size());
  EXPECT_TRUE(got == whole);
  EXPECT_EQ(leading_silence(got), static_cast<std::size_t>(samples_in(timeline[0].start)));
}

// A tune as the program plays it: each note or rest handed over when it
// starts, while a device takes the samples in real time. The rests are long
// enough for the device to run dry if they were not written out, and the tune
// must still come out as the WAV writer renders it.
TEST(SpeakerStream, ATuneHandedOverNoteByNoteKeepsItsTiming) {
  std::vector<Sound> tune;
  Cycles t = kLatency;  // the stream's sample 0 is time 0, as in the WAV
  for (std::uint16_t divisor : {4304, 3834, 3620, 3416}) {
    tune.push_back(tone(t, machine::ticks(2.655), divisor));
    t += machine::ticks(2.655);
    tune.push_back(tone(t, machine::ticks(4), 0));
    t += machine::ticks(4);
  }
  SpeakerStream stream(kRate, kLatency);
  std::vector<std::int16_t> got;
  const Cycles device_start = tune.front().start;
  for (const auto& s : tune) {
    // What the device has not played yet when the program hands this over.
    const auto played = samples_in(s.start - device_start);
    const auto queued = std::max<std::int64_t>(0, static_cast<std::int64_t>(got.size()) - played);
    const auto part = stream.render({s}, s.start, static_cast<std::size_t>(queued));
    got.insert(got.end(), part.begin(), part.end());
  }
  const auto whole = whole_file(tune);
  ASSERT_EQ(got.size(), whole.size());
  EXPECT_TRUE(got == whole);
}

// A sound played now comes out one latency later: the stream starts with
// that much silence after the device has run dry, each time it has.
TEST(SpeakerStream, EmptyQueueStartsOneLatencyBehindTheClock) {
  SpeakerStream stream(kRate, kLatency);
  const Cycles now1 = machine::seconds(3);
  const auto first = stream.render({tone(now1, machine::ticks(1), 1193)}, now1, 0);
  const auto lead = static_cast<std::int64_t>(leading_silence(first));
  EXPECT_NEAR(lead, samples_in(kLatency), 1);

  // Much later, with the device's queue empty again: the same lead, not the
  // silence since the first sound.
  const Cycles now2 = machine::seconds(10);
  const auto second = stream.render({tone(now2, machine::ticks(1), 1193)}, now2, 0);
  EXPECT_NEAR(static_cast<std::int64_t>(leading_silence(second)), samples_in(kLatency), 1);
  EXPECT_NEAR(static_cast<std::int64_t>(second.size()), samples_in(kLatency) + samples_in(machine::ticks(1)), 2);
}

// What should already have been heard is dropped, so later sounds stay in
// time with the program.
TEST(SpeakerStream, LateSoundsAreCutAtTheFront) {
  SpeakerStream stream(kRate, kLatency);
  const Cycles now = machine::seconds(5);
  EXPECT_TRUE(stream.render({tone(now - machine::seconds(1), machine::ticks(2), 1193)}, now, 0).empty());
  const Cycles len = machine::seconds(0.5);
  const auto part = stream.render({tone(now - machine::seconds(0.2), len, 1193)}, now, 0);
  EXPECT_EQ(leading_silence(part), 0u);
  EXPECT_NEAR(static_cast<std::int64_t>(part.size()), samples_in(len - machine::seconds(0.2) + kLatency), 2);
}

// A divisor d sounds at kPitHz / d: count the square wave's rising edges.
TEST(SpeakerStream, PitchIsTheTimerFrequency) {
  for (std::uint16_t divisor : {1193, 2711, 5424}) {
    SpeakerStream stream(kRate, kLatency);
    const auto v = stream.render({tone(kLatency, machine::seconds(1), divisor)}, kLatency, 0);
    int rises = 0;
    for (std::size_t i = 1; i < v.size(); ++i) rises += v[i - 1] < 0 && v[i] > 0;
    EXPECT_NEAR(rises, static_cast<double>(kPitHz) / divisor, 1.5) << divisor;
    EXPECT_EQ(*std::max_element(v.begin(), v.end()), SpeakerStream::kAmplitude);
  }
}

}  // namespace
