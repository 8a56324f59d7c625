/*
 * Gives callers access to one machine held in g_pc: key state, tick waits, adapter identification
 * and glyph text. attach_machine has to come before the calls that go through pc(), which
 * dereferences the pointer without testing it. detect_adapter keeps its code in g_adapter and
 * leaves the text segment and retrace port in g_display; reset_services clears both, so the next
 * detection probes again. The two print functions differ only in the unit of their row and meet in
 * draw_lines, which splits the text at column 80 and passes each piece to draw_text.
 */
#include "screen/services.h"

#include "machine/font.h"
#include "screen/machine_access.h"
#include "screen/text.h"

namespace screen {
namespace {

machine::Machine* g_pc = nullptr;
AdapterCode g_adapter = 0;
DisplayInfo g_display;

constexpr int kCharHeight = 14;  // 0040:0085 in the 640 x 350 mode

void draw_text(int x, int y, std::string_view text, int colour) {
  machine::Machine& m = pc();
  const std::uint8_t c = static_cast<std::uint8_t>(colour & 15);
  for (unsigned char ch : text) {
    const machine::Glyph& g = machine::kFont8x14[ch];
    for (int row = 0; row < kCharHeight; ++row) {
      const std::uint8_t bits = g[row];
      // The high bit is the leftmost pixel. Clear bits are skipped, not painted, which keeps the
      // background visible.
      for (int bit = 0; bit < 8; ++bit)
        if (bits & (0x80 >> bit)) m.set_pixel(x + bit, y + row, c);
    }
    x += 8;
  }
}

// The first line holds what fits up to column 80; the rest follows in lines
// of 80 from column 1, one character row further down each.
void draw_lines(int y, int column, std::string_view text, int colour) {
  if (text.empty()) return;
  // At column 75 six characters fit: a text of ten puts six at x = 592 and four at x = 0, 14
  // pixels lower. Past column 80 the count is held at 0, so the whole text starts on the next
  // line.
  const int first = std::max(0, 80 - (column - 1));
  draw_text(8 * (column - 1), y, text.substr(0, std::min<std::size_t>(first, text.size())), colour);
  for (std::size_t pos = first; pos < text.size(); pos += 80) {
    y += kCharHeight;
    if (y >= machine::kScreenHeight) break;
    draw_text(0, y, text.substr(pos, 80), colour);
  }
}

}  // namespace

void attach_machine(machine::Machine* m) {
  g_pc = m;
  // The adapter belongs to the machine, so an answer found on the previous one must not survive
  // the change.
  reset_services();
}

machine::Machine& pc() { return *g_pc; }

void reset_services() {
  g_adapter = 0;
  g_display = DisplayInfo{};
}

std::int16_t ctrl_is_down() { return (pc().shift_flags() & machine::kCtrlBit) ? -1 : 0; }
std::int16_t alt_is_down() { return (pc().shift_flags() & machine::kAltBit) ? -1 : 0; }
void flush_keyboard() { pc().flush_keyboard(); }
std::uint32_t tick_count() { return pc().tick_count(); }

void wait_ticks(int n) {
  for (int i = 0; i < n; ++i) {
    // The low byte of the counter changes at every tick boundary, midnight
    // included, so waiting for the next boundary is waiting for a change.
    const machine::Cycles t = pc().now();
    // A time already on a boundary moves on to the following one, so successive passes wait for
    // successive ticks.
    pc().wait_until((t / machine::kCyclesPerTick + 1) * machine::kCyclesPerTick);
  }
}

AdapterCode detect_adapter() {
  // 0 means not yet identified; every code passed to finish is nonzero.
  if (g_adapter != 0) return g_adapter;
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
    if (m.mono_status_bit7_toggles()) return finish(2);
  }
  if (auto d = m.display_combination()) {
    // Combination codes other than 7 and 8 fall through to the EGA test and may be looked at again
    // further down.
    if (*d == 7) return finish(mono_port ? 6 : 11);
    if (*d == 8) return finish(mono_port ? 6 : 7);
  }
  if (auto ega = m.ega_info()) {
    // Both bits must be set: 0x0E passes, 0x0A does not. When they are set but bh is nonzero, the
    // tests below decide.
    const bool switches_1_and_2 = (ega->cl & 0x06) == 0x06;
    if (switches_1_and_2) {
      if (ega->bh == 0) return finish(10);
    } else {
      return finish(ega->bh == 0 ? 5 : 4);
    }
  }
  if (mono_port) return finish(1);
  if (auto d = m.display_combination()) {
    g_display.retrace_port = 0;
    return finish(*d == 0x0B ? 8 : 9);
  }
  // This is the one path that sets a nonzero retrace port, which makes show_screen wait before
  // each cell it writes.
  g_display.retrace_port = 0x3DA;
  return finish(3);
}

void print_narration(int first_row, int column, std::initializer_list<std::string_view> lines) {
  int row = first_row;
  for (std::string_view line : lines) print_at(row++, column, cp437(line), 14);
}

void pause_seconds(double n) {
  if (n <= 0) return;
  pc().wait_key_press(pc().now() + machine::seconds(n));
}

const DisplayInfo& display_info() { return g_display; }

void print_at(int row, int column, std::string_view text, int colour) {
  draw_lines(kCharHeight * (row - 1), column, text, colour);
}

void print_at_graphics(int pixel_row, int column, std::string_view text, int colour) {
  draw_lines(pixel_row, column, text, colour);
}

}  // namespace screen
