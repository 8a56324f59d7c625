// The text-page decoder on any bytes, as an image and shown on the screen:
// never a crash, never more cells than the header's window holds.
#include <cstdint>
#include <cstdlib>

#include "bios/machine_access.h"
#include "hosts/scripted_host.h"
#include "screen/show_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const screen::ScreenImage image{data, size};
  const auto span = [&](int first, int last) { return static_cast<std::size_t>(last >= first ? last - first + 1 : 0); };
  const std::size_t window = size < 4 ? 0 : span(data[0], data[2]) * span(data[1], data[3]);
  if (screen::decode_screen_image(image).size() > window) std::abort();
  hosts::ScriptedHost host({});
  machine::Machine pc(host);
  bios::attach_machine(&pc);
  screen::show_screen(image, size ? static_cast<screen::ColourMode>(data[0] % 6) : 0);
  bios::attach_machine(nullptr);
  return 0;
}
