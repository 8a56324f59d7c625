// The PC keyboard as the BIOS sees it: physical keys by scan code, the
// translation of a press into a (character, scan code) pair, the 15-key
// buffer and the shift-state flags.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace machine {

// A physical key: its set-1 scan code, plus 0x100 for the keys that send an
// E0 prefix (right Ctrl and Alt, the grey cursor block).
enum class PcKey : std::uint16_t {
  None = 0,
  Esc = 0x01, D1, D2, D3, D4, D5, D6, D7, D8, D9, D0, Minus, Equals, Backspace,
  Tab, Q, W, E, R, T, Y, U, I, O, P, LBracket, RBracket, Enter,
  LCtrl, A, S, D, F, G, H, J, K, L, Semicolon, Quote, Backquote,
  LShift, Backslash, Z, X, C, V, B, N, M, Comma, Period, Slash, RShift,
  KpMultiply, LAlt, Space, CapsLock,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  NumLock, ScrollLock,
  Kp7, Kp8, Kp9, KpMinus, Kp4, Kp5, Kp6, KpPlus, Kp1, Kp2, Kp3, Kp0, KpPeriod,
  NonUsBackslash = 0x56,  // the 102nd key, between left Shift and Z
  F11 = 0x57, F12 = 0x58,
  RCtrl = 0x11D, RAlt = 0x138, KpEnter = 0x11C, KpDivide = 0x135,
  Home = 0x147, Up = 0x148, PgUp = 0x149, Left = 0x14B, Right = 0x14D,
  End = 0x14F, Down = 0x150, PgDn = 0x151, Ins = 0x152, Del = 0x153,
};

constexpr std::uint8_t scan_code(PcKey key) { return static_cast<std::uint8_t>(static_cast<int>(key) & 0xFF); }

// The shift-state flags, as at 0040:0017.
constexpr std::uint8_t kRightShiftBit = 0x01;
constexpr std::uint8_t kLeftShiftBit = 0x02;
constexpr std::uint8_t kCtrlBit = 0x04;
constexpr std::uint8_t kAltBit = 0x08;
constexpr std::uint8_t kNumLockBit = 0x20;

// Characters the control keys put in the buffer.
constexpr std::uint8_t kBackspaceChar = 8;
constexpr std::uint8_t kLineFeedChar = 10;  // Enter with Ctrl
constexpr std::uint8_t kEnterChar = 13;
constexpr std::uint8_t kEscapeChar = 27;
constexpr std::uint8_t kCtrlBackspaceChar = 127;
// The scan code of the enhanced keyboard's keys that type a character but
// are not the main block's: keypad Enter and keypad /.
constexpr std::uint8_t kGreyKeyScan = 0xE0;

// What one key press leaves in the buffer: the character (0 for an extended
// key) and the scan code.
struct KeyEntry {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  bool operator==(const KeyEntry&) const = default;
};

bool is_modifier(PcKey key);

// What the user's keyboard layout makes of a key of the main block, when
// the host knows it: the PC character the key types with the Shift state
// of the moment (none when it types nothing, as a dead key or a character
// the code page lacks), and the letter 'a' to 'z' it is marked with (0 for
// none), which Ctrl and Alt go by.
struct LayoutKey {
  std::optional<std::uint8_t> ch;
  char letter = 0;
};

// Whether the layout decides what `key` types: the keys of the main block
// that type a printable character, and the 102nd key.
bool types_from_layout(PcKey key);

// The key that types `ch` on a US keyboard, and whether Shift is needed.
struct TypedKey { PcKey key; bool shift; };
std::optional<TypedKey> key_for_char(char ch);

// The BIOS keyboard state: held keys, shift flags and the key buffer.
class Keyboard {
 public:
  static constexpr int kSlots = 16;  // a ring of 16 holds 15 keys

  // A key goes down: returns the entry the BIOS would buffer, if any. The
  // characters are the US layout's unless the layout says otherwise.
  std::optional<KeyEntry> translate(PcKey key, const std::optional<LayoutKey>& layout = std::nullopt) const;
  void press(PcKey key, const std::optional<LayoutKey>& layout = std::nullopt);
  void release(PcKey key);
  void set_held(PcKey key, bool held);
  bool held(PcKey key) const;
  std::uint8_t shift_flags() const;
  // Num Lock turns the keypad into digits; its key toggles it.
  bool num_lock() const { return num_lock_; }
  void set_num_lock(bool on) { num_lock_ = on; }

  bool push(KeyEntry e);  // false when the buffer is full
  std::optional<KeyEntry> pop();
  std::size_t size() const { return (tail_ + kSlots - head_) % kSlots; }
  void flush() { head_ = tail_ = 0; }

 private:
  bool lshift_ = false, rshift_ = false, lctrl_ = false, rctrl_ = false, lalt_ = false, ralt_ = false;
  bool num_lock_ = false;
  bool num_lock_held_ = false;  // a held key repeats, but toggles only once
  std::array<KeyEntry, kSlots> ring_{};
  int head_ = 0, tail_ = 0;
};

}  // namespace machine
