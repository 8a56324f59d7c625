// The emulated PC the course runs on: text and graphics memory, the video
// mode, the BIOS keyboard buffer and shift flags, the timer tick, the speaker
// and the adapter identification. A host supplies the clock and the input.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/adapter_code.h"
#include "machine/code_page.h"
#include "machine/keyboard.h"

namespace machine {

// Time is counted in cycles of the timer's input clock; the BIOS tick is
// 65,536 of them (about 18.2065 ticks a second).
using Cycles = std::uint64_t;
constexpr Cycles kPitHz = 1193182;
constexpr Cycles kCyclesPerTick = 65536;
constexpr std::uint32_t kTicksPerDay = 0x1800B0;

constexpr Cycles seconds(double s) { return static_cast<Cycles>(s * kPitHz + 0.5); }
constexpr Cycles ticks(double t) { return static_cast<Cycles>(t * kCyclesPerTick + 0.5); }

constexpr int kTextRows = 25;
constexpr int kTextCols = 80;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;

enum class VideoMode { Text80x25, Graphics640x350 };

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

using TextPage = std::array<Cell, kTextRows * kTextCols>;

// What the program is waiting for when it hands control to the host: a key,
// a pause that a key can end, a poll of the keyboard, or time alone (a tick
// wait, the speaker queue, a retrace) during which keys are only buffered.
enum class WaitKind { Key, Time, Poll, Busy };

// One sound on the speaker timeline: a tone (or a rest, divisor 0) that
// starts at a time and lasts a while. The host renders them as a square wave.
enum class SoundKind { Seq, Tone, Bell, Music };
struct Sound {
  Cycles start = 0;
  Cycles length = 0;
  double freq_hz = 0;        // what the program asked for; 0 for a rest
  std::uint16_t divisor = 0; // what the timer was loaded with; 0 when silent
  SoundKind kind = SoundKind::Tone;
};

class Machine;

// The small interface a host offers: a clock, and a blocking wait for input.
class Host {
 public:
  virtual ~Host() = default;
  virtual Cycles now() = 0;
  // Blocks until the host has delivered input to the machine or the clock
  // reaches the deadline (none: until input). May throw to end the run.
  virtual void pump(Machine& pc, std::optional<Cycles> deadline, WaitKind kind) = 0;
};

class Machine {
 public:
  explicit Machine(Host& host, AdapterCode adapter = kVgaColour, std::uint32_t start_tick = 0);

  // ----- time
  Cycles now() const { return host_.now(); }
  // The BIOS tick counter: counts from the start tick and wraps at midnight.
  std::uint32_t tick_count() const;
  // Blocks until the clock reaches `deadline`; keys typed meanwhile are buffered.
  void wait_until(Cycles deadline);
  // Blocks until the next key press (a lone modifier counts) or the deadline.
  // Returns true when a key was pressed.
  bool wait_key_press(std::optional<Cycles> deadline = std::nullopt);
  // Yields to the host until the next input event or the next tick.
  void poll();
  // Counts every key press since power-on, modifiers alone included.
  std::uint64_t key_presses() const { return key_presses_; }
  // Whether the program reads a number now: a hint for a host that brings
  // up a keyboard of its own (a phone's), which can offer digits. The PC
  // itself shows nothing of it.
  bool reading_number() const { return reading_number_; }
  void set_reading_number(bool on) { reading_number_ = on; }

  // ----- keyboard (what the BIOS keyboard handler keeps)
  // A key goes down or up; `layout` says what the user's layout types with
  // it, where the host knows that (otherwise the US layout's characters).
  void key_event(PcKey key, bool pressed, const std::optional<LayoutKey>& layout = std::nullopt);
  void set_modifier(PcKey key, bool held);  // change a shift state, no press
  std::optional<KeyEntry> read_key();       // one buffered key, without waiting
  std::size_t keys_buffered() const;
  void flush_keyboard();
  std::uint8_t shift_flags() const;         // as at 0040:0017
  bool ctrl_held() const { return (shift_flags() & kCtrlBit) != 0; }
  bool alt_held() const { return (shift_flags() & kAltBit) != 0; }
  bool held(PcKey key) const;
  // Num Lock as the BIOS keeps it (in the shift flags); a host sets it from
  // its own keyboard's.
  void set_num_lock(bool on) { keyboard_.set_num_lock(on); }

  // ----- video
  VideoMode mode() const { return mode_; }
  // Switching modes clears the display and resets the palette.
  void set_mode(VideoMode mode);
  bool mono_display() const;  // the adapter shows the monochrome text page
  TextPage& text_page(bool mono) { return mono ? mono_text_ : colour_text_; }
  const TextPage& text_page(bool mono) const { return mono ? mono_text_ : colour_text_; }
  // The text page the display shows.
  const TextPage& shown_text() const { return text_page(mono_display()); }
  Cell& cell(int row0, int col0, bool mono = false) { return text_page(mono)[row0 * kTextCols + col0]; }

  int cursor_row() const { return cursor_row_; }  // 0-based
  int cursor_col() const { return cursor_col_; }
  void set_cursor(int row0, int col0);
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool v) { cursor_visible_ = v; touch(); }

  std::uint8_t pixel(int x, int y) const;
  void set_pixel(int x, int y, std::uint8_t colour);  // clipped to the screen
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Palette registers: which of the 16 display colours each colour index shows.
  std::uint8_t palette(int index) const { return palette_[index & 15]; }
  void set_palette(int index, std::uint8_t display_colour);

  // The character generator's font: which code page the screen shows (the
  // PC's own until a font is loaded).
  CodePage code_page() const { return code_page_; }
  void load_code_page(CodePage page) { code_page_ = page; touch(); }

  // The display's memory changed since the host last looked.
  bool take_dirty() { bool d = dirty_; dirty_ = false; return d; }
  void touch() { dirty_ = true; }

  // ----- adapter identification, as the video BIOS answers it
  AdapterCode adapter() const { return adapter_; }
  std::uint8_t crt_port_byte() const;          // 0040:0063, low byte
  bool mono_status_bit7_toggles() const;       // a Hercules card's retrace bit
  std::optional<std::uint8_t> display_combination() const;  // int 10h AX=1A00h
  struct EgaInfo { std::uint8_t bh, cl; };
  std::optional<EgaInfo> ega_info() const;     // int 10h AH=12h BL=10h
  // CGA retrace: waits for the start of the next horizontal retrace.
  void wait_for_retrace();
  std::uint64_t retrace_waits() const { return retrace_waits_; }

  // ----- speaker
  // Adds a sound to the timeline; sounds never overlap, and the timeline is
  // kept in order of start.
  void play(const Sound& s);
  // Hands the sounds added since the last call to the host.
  std::vector<Sound> drain_sounds();
  // When the last sound on the timeline ends.
  Cycles speaker_busy_until() const { return busy_until_; }

 private:
  Host& host_;
  AdapterCode adapter_;
  std::uint32_t start_tick_;

  VideoMode mode_ = VideoMode::Text80x25;
  TextPage colour_text_{};
  TextPage mono_text_{};
  int cursor_row_ = 0, cursor_col_ = 0;
  bool cursor_visible_ = true;
  std::vector<std::uint8_t> pixels_;
  std::array<std::uint8_t, 16> palette_{};
  CodePage code_page_ = CodePage::Cp437;
  bool dirty_ = true;

  Keyboard keyboard_;
  std::uint64_t key_presses_ = 0;
  bool reading_number_ = false;

  std::vector<Sound> new_sounds_;
  Cycles busy_until_ = 0;
  std::uint64_t retrace_waits_ = 0;
};

}  // namespace machine

namespace machine {

// Thrown to end a run: by the program when it ends, by a host when its
// input is used up or its window is closed.
struct RunEnded {
  int exit_code = 0;
  std::string message;
};

// Marks the program as reading a number while it lives.
class ReadingNumber {
 public:
  explicit ReadingNumber(Machine& pc) : pc_(pc), was_(pc.reading_number()) { pc.set_reading_number(true); }
  ~ReadingNumber() { pc_.set_reading_number(was_); }
  ReadingNumber(const ReadingNumber&) = delete;
  ReadingNumber& operator=(const ReadingNumber&) = delete;

 private:
  Machine& pc_;
  bool was_;
};

}  // namespace machine
