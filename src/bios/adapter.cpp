/*
 * Finds the display adapter by elimination, asking the machine one question after another, and
 * keeps the answer until forget_adapter clears it, as attach_machine does for each machine. The
 * text segment and retrace port are filled in along the way, so display_info means something only
 * after detect_adapter has run.
 */
#include "bios/adapter.h"

#include <optional>

#include "bios/machine_access.h"

namespace bios {
namespace {
std::optional<AdapterCode> g_adapter;
DisplayInfo g_display;
}  // namespace

void forget_adapter() {
  g_adapter.reset();
  g_display = DisplayInfo{};
}

const DisplayInfo& display_info() { return g_display; }

AdapterCode detect_adapter() {
  if (g_adapter) return *g_adapter;
  machine::Machine& m = pc();
  const bool mono_port = m.crt_port_byte() == 0xB4;
  g_display.text_segment = 0xB800;
  const auto finish = [](AdapterCode code) {
    g_adapter = code;
    return code;
  };
  if (mono_port) {
    g_display.text_segment = 0xB000;
    // A Hercules card's retrace bit changes within 32,768 readings.
    if (m.mono_status_bit7_toggles()) return finish(machine::kHercules);
  }
  if (auto d = m.display_combination()) {
    if (*d == 7) return finish(mono_port ? machine::kVgaMono : machine::kVgaMonoInColour);
    if (*d == 8) return finish(mono_port ? machine::kVgaMono : machine::kVgaColour);
  }
  if (auto ega = m.ega_info()) {
    const bool switches_1_and_2 = (ega->cl & 0x06) == 0x06;
    // With both bits set and bh not 0, no EGA answer is given and the checks below decide.
    if (switches_1_and_2) {
      if (ega->bh == 0) return finish(machine::kEgaStandardColour);
    } else {
      return finish(ega->bh == 0 ? machine::kEgaColour : machine::kEgaMono);
    }
  }
  if (mono_port) return finish(machine::kMda);
  // Codes 7 and 8 have already returned, so only other combination codes get here.
  if (auto d = m.display_combination()) {
    g_display.retrace_port = 0;
    return finish(*d == 0x0B ? machine::kMcgaMono : machine::kMcgaColour);
  }
  g_display.retrace_port = 0x3DA;
  return finish(machine::kCga);
}

}  // namespace bios
