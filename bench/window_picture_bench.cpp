// What a frame costs the window on the processor: scaling the screen into
// the window's pixels, whole (a new page) or only a changed text row (a
// blink), and turning a tune into samples for the sound device.
#include <benchmark/benchmark.h>

#include <random>

#include "hosts/scaled_picture.h"
#include "hosts/speaker_stream.h"
#include "machine/display.h"

namespace {

std::vector<std::uint8_t> random_screen(unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<std::uint8_t> v(machine::kScreenWidth * machine::kScreenHeight);
  for (auto& c : v) c = static_cast<std::uint8_t>(gen() % 16);
  return v;
}

// A whole new page in a window of range(0) x range(1) pixels.
void BM_PaintWholePage(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  const std::vector<std::uint8_t> screens[2] = {random_screen(1), random_screen(2)};
  hosts::ScaledPicture picture;
  picture.resize(w, h);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(picture.paint(screens[k++ & 1], machine::kDisplayRgb, pixels.data(), w * 4));
  }
}
BENCHMARK(BM_PaintWholePage)->Args({1280, 960})->Args({3840, 2160});

// One text row changing, as blinking text does four times a second.
void BM_PaintBlinkingRow(benchmark::State& state) {
  const int w = 1280, h = 960;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  std::vector<std::uint8_t> screens[2] = {random_screen(3), random_screen(3)};
  for (int y = 14 * 20; y < 14 * 21; ++y)
    for (int x = 80; x < 400; ++x) screens[1][y * machine::kScreenWidth + x] ^= 7;
  hosts::ScaledPicture picture;
  picture.resize(w, h);
  picture.paint(screens[0], machine::kDisplayRgb, pixels.data(), w * 4);
  std::size_t k = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(picture.paint(screens[k++ & 1], machine::kDisplayRgb, pixels.data(), w * 4));
  }
}
BENCHMARK(BM_PaintBlinkingRow);

// One second of a tune of eighth notes and rests, handed over note by note.
void BM_SpeakerStreamSecondOfTune(benchmark::State& state) {
  std::vector<machine::Sound> tune;
  for (int i = 0; i < 16; ++i) {
    machine::Sound s;
    s.start = machine::seconds(i / 16.0);
    s.length = machine::seconds(1 / 16.0);
    s.divisor = i % 4 == 3 ? 0 : static_cast<std::uint16_t>(2000 + 300 * i);
    tune.push_back(s);
  }
  for (auto _ : state) {
    hosts::SpeakerStream stream(44100, machine::seconds(0.05));
    std::size_t n = 0;
    for (const auto& s : tune) n += stream.render({s}, s.start, 1000).size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_SpeakerStreamSecondOfTune);

}  // namespace
