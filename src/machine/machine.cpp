/*
 * Holds the state of the emulated PC and lets time pass only by handing control to the host. The
 * waits go through Host::pump, during which the host can deliver keys through key_event, so the
 * key buffer and the press counter may change in any wait. Mode, cursor, pixel and palette changes
 * set a dirty flag for the host to take, and sounds collect until it drains them. The
 * identification answers all follow from the adapter code given at construction.
 */
#include "machine/machine.h"

#include <algorithm>

namespace machine {
namespace {

// The standard EGA palette: colour index n shows display colour n.
std::array<std::uint8_t, 16> default_palette() {
  std::array<std::uint8_t, 16> p{};
  for (int i = 0; i < 16; ++i) p[i] = static_cast<std::uint8_t>(i);
  return p;
}

bool is_mono_adapter(AdapterCode code) {
  return code == kMda || code == kHercules || code == kEgaMono || code == kVgaMono;
}

// A CGA's horizontal retrace comes about 15,700 times a second.
constexpr Cycles kRetracePeriod = kPitHz / 15700;

}  // namespace

// The host is kept by reference and must outlive the machine.
Machine::Machine(Host& host, AdapterCode adapter, std::uint32_t start_tick)
    : host_(host), adapter_(adapter), start_tick_(start_tick % kTicksPerDay),
      pixels_(kScreenWidth * kScreenHeight, 0), palette_(default_palette()) {
  colour_text_.fill(Cell{' ', 0x07});
  mono_text_.fill(Cell{' ', 0x07});
}

std::uint32_t Machine::tick_count() const {
  // The sum is made in 64 bits before the wrap: one tick after 0x1800AF the count is 0.
  return static_cast<std::uint32_t>((start_tick_ + now() / kCyclesPerTick) % kTicksPerDay);
}

void Machine::wait_until(Cycles deadline) {
  while (now() < deadline) host_.pump(*this, deadline, WaitKind::Busy);
}

// Waits on the press counter, not the buffer: keys already buffered do not end the wait, while a
// lone modifier or a key lost to a full buffer does.
bool Machine::wait_key_press(std::optional<Cycles> deadline) {
  const std::uint64_t before = key_presses_;
  while (key_presses_ == before) {
    if (deadline && now() >= *deadline) return false;
    host_.pump(*this, deadline, deadline ? WaitKind::Time : WaitKind::Key);
  }
  return true;
}

void Machine::poll() {
  // Adding 1 keeps the deadline ahead of the clock even exactly on a tick: at cycle 65536 it is
  // 131072.
  const Cycles next_tick = (now() / kCyclesPerTick + 1) * kCyclesPerTick;
  host_.pump(*this, next_tick, WaitKind::Poll);
}

void Machine::key_event(PcKey key, bool pressed, const std::optional<LayoutKey>& layout) {
  if (pressed) {
    ++key_presses_;
    keyboard_.press(key, layout);
  } else {
    keyboard_.release(key);
  }
}

// Leaves the press counter alone, so it does not end wait_key_press.
void Machine::set_modifier(PcKey key, bool held) { keyboard_.set_held(key, held); }
std::optional<KeyEntry> Machine::read_key() { return keyboard_.pop(); }
std::size_t Machine::keys_buffered() const { return keyboard_.size(); }
void Machine::flush_keyboard() { keyboard_.flush(); }
std::uint8_t Machine::shift_flags() const { return keyboard_.shift_flags(); }
bool Machine::held(PcKey key) const { return keyboard_.held(key); }

// Both text pages are cleared whichever one is shown; the code page and the cursor's visibility
// survive the switch.
void Machine::set_mode(VideoMode mode) {
  mode_ = mode;
  colour_text_.fill(Cell{' ', 0x07});
  mono_text_.fill(Cell{' ', 0x07});
  std::fill(pixels_.begin(), pixels_.end(), 0);
  palette_ = default_palette();
  cursor_row_ = cursor_col_ = 0;
  touch();
}

bool Machine::mono_display() const { return is_mono_adapter(adapter_); }

void Machine::set_cursor(int row0, int col0) {
  cursor_row_ = std::clamp(row0, 0, kTextRows - 1);
  cursor_col_ = std::clamp(col0, 0, kTextCols - 1);
  touch();
}

std::uint8_t Machine::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return pixels_[y * kScreenWidth + x];
}

void Machine::set_pixel(int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  pixels_[y * kScreenWidth + x] = colour & 15;
  dirty_ = true;
}

void Machine::set_palette(int index, std::uint8_t display_colour) {
  palette_[index & 15] = display_colour & 15;
  touch();
}

// The answers below are what each kind of adapter's BIOS gives, so that the
// program's own identification routine arrives at the configured code.
std::uint8_t Machine::crt_port_byte() const {
  // The four adapters answering B4h must stay the same as those in is_mono_adapter, which decides
  // the text page shown.
  switch (adapter_) {
    case kMda: case kHercules: case kEgaMono: case kVgaMono: return 0xB4;
    default: return 0xD4;
  }
}

bool Machine::mono_status_bit7_toggles() const { return adapter_ == kHercules; }

std::optional<std::uint8_t> Machine::display_combination() const {
  switch (adapter_) {
    case kVgaMono: case kVgaMonoInColour: return 7;
    case kVgaColour: return 8;
    case kMcgaMono: return 0x0B;
    case kMcgaColour: return 0x0C;
    default: return std::nullopt;
  }
}

// No adapter answers both this and display_combination; MDA, Hercules and CGA answer neither.
std::optional<Machine::EgaInfo> Machine::ega_info() const {
  switch (adapter_) {
    case kEgaMono: return EgaInfo{1, 0x0B};
    case kEgaColour: return EgaInfo{0, 0x09};
    case kEgaStandardColour: return EgaInfo{0, 0x07};
    default: return std::nullopt;
  }
}

void Machine::wait_for_retrace() {
  ++retrace_waits_;
  const Cycles t = now();
  // Rounds up to the next multiple of the period, which integer division makes 75 cycles: a call
  // at cycle 150 waits until 225.
  wait_until((t / kRetracePeriod + 1) * kRetracePeriod);
}

void Machine::play(const Sound& s) {
  Sound snd = s;
  // A sound that would overlap is pushed back: with the speaker busy until 1000, one asked for at
  // 400 with length 200 runs from 1000 to 1200.
  snd.start = std::max(snd.start, busy_until_);
  busy_until_ = snd.start + snd.length;
  new_sounds_.push_back(snd);
}

std::vector<Sound> Machine::drain_sounds() {
  std::vector<Sound> out;
  // Only the list is emptied; busy_until_ stays, so later sounds still queue behind those already
  // handed over.
  out.swap(new_sounds_);
  return out;
}

}  // namespace machine
