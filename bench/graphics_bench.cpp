// How long the graphics page's drawing and the number formats take on the
// host: a full-screen filled box, a large circle, a full row of transparent
// text, and a batch of picture formats.
#include <benchmark/benchmark.h>

#include <string>

#include "bios/machine_access.h"
#include "hosts/headless/headless_run.h"
#include "screen/graphics_page.h"
#include "screen/number_formats.h"
#include "screen/text.h"

namespace {

// A headless machine on the graphics page, attached as the program's PC.
struct Page {
  hosts::HeadlessSession session{{}, machine::kVgaColour};
  Page() {
    bios::attach_machine(&session.pc);
    screen::enter_graphics_page();
  }
  ~Page() { bios::attach_machine(nullptr); }
};

void BM_FullScreenFilledBox(benchmark::State& state) {
  Page page;
  for (auto _ : state) {
    screen::fill_box(0, 0, 639, 349, 3);
    benchmark::DoNotOptimize(page.session.pc.pixels().data());
  }
}
BENCHMARK(BM_FullScreenFilledBox);

void BM_CircleRadius150(benchmark::State& state) {
  Page page;
  for (auto _ : state) {
    screen::draw_circle(320, 170, 150, 14);
    benchmark::DoNotOptimize(page.session.pc.pixels().data());
  }
}
BENCHMARK(BM_CircleRadius150);

void BM_PrintAt80Characters(benchmark::State& state) {
  Page page;
  const std::string row(80, 'W');
  for (auto _ : state) {
    screen::print_at(12, 1, row, 15);
    benchmark::DoNotOptimize(page.session.pc.pixels().data());
  }
}
BENCHMARK(BM_PrintAt80Characters);

void BM_FormatPicture10000(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      std::string s = screen::format_picture(i * 0.0731 - 300.0, "###.###");
      benchmark::DoNotOptimize(s);
    }
  }
}
BENCHMARK(BM_FormatPicture10000)->Unit(benchmark::kMillisecond);

}  // namespace
