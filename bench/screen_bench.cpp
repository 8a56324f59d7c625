// How fast the text side of the display is: decoding a full page, and a
// whole headless run from start to the main menu.
#include <benchmark/benchmark.h>

#include "bios/machine_access.h"
#include "hosts/headless/headless_run.h"
#include "machine/display.h"
#include "screen/screen_images.h"
#include "screen/show_screen.h"

namespace {

// The clock stands at 0 and a wait returns at once, so none of the measured time goes to a host.
struct IdleHost : machine::Host {
  machine::Cycles now() override { return 0; }
  void pump(machine::Machine&, std::optional<machine::Cycles>, machine::WaitKind) override {}
};

// The machine must be attached first, because the program's code reaches it only through
// bios::pc().
void BM_ShowScreenFullPage(benchmark::State& state) {
  IdleHost host;
  machine::Machine pc(host);
  bios::attach_machine(&pc);
  for (auto _ : state) {
    screen::show_screen(screen::S19, 0);
    benchmark::DoNotOptimize(pc.shown_text()[0]);
  }
}
BENCHMARK(BM_ShowScreenFullPage);

// The page is drawn once before the loop, so the timing covers only turning text into colours.
void BM_RenderTextScreen(benchmark::State& state) {
  IdleHost host;
  machine::Machine pc(host);
  bios::attach_machine(&pc);
  screen::show_screen(screen::S19, 0);
  for (auto _ : state) benchmark::DoNotOptimize(machine::render_colours(pc, 0));
}
BENCHMARK(BM_RenderTextScreen);

// The session is built inside the loop because a run uses up its script. The time therefore
// includes parsing the keys and building the machine.
void BM_StartUpToMainMenuHeadless(benchmark::State& state) {
  for (auto _ : state) {
    hosts::HeadlessSession s(hosts::parse_script("Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter"), machine::kVgaColour);
    s.run({"/S"});
    benchmark::DoNotOptimize(s.exit_code);
  }
}
BENCHMARK(BM_StartUpToMainMenuHeadless);

}  // namespace
