#include "machine/keyboard.h"

#include <cctype>

namespace machine {
namespace {

struct Chars { char normal, shifted; };

// Characters of the main block by scan code (US layout); 0 where none.
constexpr std::array<Chars, 0x3A> kMainBlock = [] {
  std::array<Chars, 0x3A> t{};
  const char* normal = "\0\0331234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./\0*\0 ";
  const char* shifted = "\0\033!@#$%^&*()_+\b\0QWERTYUIOP{}\r\0ASDFGHJKL:\"~\0|ZXCVBNM<>?\0*\0 ";
  for (int i = 0; i < 0x3A; ++i) t[i] = {normal[i], shifted[i]};
  return t;
}();

// The extended codes of the function keys, F1 (F11) first, by modifier.
constexpr int kF1Code = 0x3B, kShiftF1Code = 0x54, kCtrlF1Code = 0x5E, kAltF1Code = 0x68;
constexpr int kF11Code = 0x85, kShiftF11Code = 0x87, kCtrlF11Code = 0x89, kAltF11Code = 0x8B;
// Alt with the keys 1 to = of the top row.
constexpr int kAltD1Code = 0x78;
// What Shift or Num Lock makes the keypad type, from keypad 7 on.
constexpr std::string_view kKeypadChars = "789-456+1230.";

// The extended codes the cursor keys give with Ctrl (those that have one).
std::optional<std::uint8_t> ctrl_cursor_code(PcKey key) {
  switch (static_cast<PcKey>(scan_code(key))) {
    case PcKey::Kp7: return 0x77;  // Home
    case PcKey::Kp9: return 0x84;  // PgUp
    case PcKey::Kp4: return 0x73;  // Left
    case PcKey::Kp6: return 0x74;  // Right
    case PcKey::Kp1: return 0x75;  // End
    case PcKey::Kp3: return 0x76;  // PgDn
    default: return std::nullopt;
  }
}

// How many keys `key` comes after `first` in scan-code order.
int keys_after(PcKey first, PcKey key) { return static_cast<int>(key) - static_cast<int>(first); }

// What Ctrl makes of a character: Ctrl+A is 1, Ctrl+[ is Escape.
constexpr std::uint8_t control_code(char c) { return static_cast<std::uint8_t>(c & 0x1F); }

bool is_grey(PcKey key) { return (static_cast<int>(key) & 0x100) != 0; }
bool is_keypad(PcKey key) { return key >= PcKey::Kp7 && key <= PcKey::KpPeriod; }

// The US layout's characters of a main-block key; the 102nd key of
// European keyboards types the backslash there.
Chars us_chars(PcKey key) {
  if (key == PcKey::NonUsBackslash) return {'\\', '|'};
  if (is_grey(key)) return {0, 0};
  const int scan = scan_code(key);
  return scan < static_cast<int>(kMainBlock.size()) ? kMainBlock[scan] : Chars{0, 0};
}

}  // namespace

bool is_modifier(PcKey key) {
  switch (key) {
    case PcKey::LShift: case PcKey::RShift: case PcKey::LCtrl: case PcKey::RCtrl:
    case PcKey::LAlt: case PcKey::RAlt: case PcKey::CapsLock: case PcKey::NumLock:
    case PcKey::ScrollLock:
      return true;
    default:
      return false;
  }
}

bool types_from_layout(PcKey key) { return us_chars(key).normal >= ' ' && key != PcKey::KpMultiply; }

std::optional<TypedKey> key_for_char(char ch) {
  for (int scan = 1; scan < 0x3A; ++scan) {
    const Chars c = kMainBlock[scan];
    if (c.normal == ch && ch != 0) return TypedKey{static_cast<PcKey>(scan), false};
    if (c.shifted == ch && ch != 0) return TypedKey{static_cast<PcKey>(scan), true};
  }
  return std::nullopt;
}

std::optional<KeyEntry> Keyboard::translate(PcKey key, const std::optional<LayoutKey>& layout) const {
  if (is_modifier(key)) return std::nullopt;
  const std::uint8_t scan = scan_code(key);
  const bool shift = lshift_ || rshift_;
  const bool ctrl = lctrl_ || rctrl_;
  const bool alt = lalt_ || ralt_;
  const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };

  // Function keys: each modifier moves them to a block of extended codes.
  if (key >= PcKey::F1 && key <= PcKey::F10) {
    const int k = keys_after(PcKey::F1, key);
    if (alt) return KeyEntry{0, u8(kAltF1Code + k)};
    if (ctrl) return KeyEntry{0, u8(kCtrlF1Code + k)};
    if (shift) return KeyEntry{0, u8(kShiftF1Code + k)};
    return KeyEntry{0, u8(kF1Code + k)};
  }
  if (key == PcKey::F11 || key == PcKey::F12) {
    const int k = key == PcKey::F11 ? 0 : 1;
    if (alt) return KeyEntry{0, u8(kAltF11Code + k)};
    if (ctrl) return KeyEntry{0, u8(kCtrlF11Code + k)};
    if (shift) return KeyEntry{0, u8(kShiftF11Code + k)};
    return KeyEntry{0, u8(kF11Code + k)};
  }
  if (key == PcKey::KpEnter) return KeyEntry{ctrl ? kLineFeedChar : kEnterChar, kGreyKeyScan};
  if (key == PcKey::KpDivide) return KeyEntry{'/', kGreyKeyScan};
  if (key == PcKey::KpMinus) return KeyEntry{'-', scan};
  if (key == PcKey::KpPlus) return KeyEntry{'+', scan};
  // The cursor block: the grey keys, and the keypad unless it types digits.
  if (is_grey(key) || is_keypad(key)) {
    if (alt) return std::nullopt;
    if (ctrl) {
      if (const auto code = ctrl_cursor_code(key)) return KeyEntry{0, *code};
      return std::nullopt;
    }
    // Shift turns the keypad into digits while Num Lock is off, and back
    // into cursor keys while it is on.
    if (is_keypad(key) && shift != num_lock_) return KeyEntry{u8(kKeypadChars[keys_after(PcKey::Kp7, key)]), scan};
    return KeyEntry{0, scan};
  }
  const Chars c = us_chars(key);
  if (c.normal == 0) return std::nullopt;

  // A key that types a character: the layout says which one, and whether
  // it is a letter, where the host knows it.
  const bool from_layout = layout.has_value() && types_from_layout(key);
  const char letter = from_layout ? layout->letter : std::isalpha(static_cast<unsigned char>(c.normal)) ? c.normal : 0;
  if (alt) {
    if (ctrl) return std::nullopt;  // Ctrl+Alt+key types nothing
    if (letter != 0) return KeyEntry{0, scan};
    if (key >= PcKey::D1 && key <= PcKey::Equals) return KeyEntry{0, u8(kAltD1Code + keys_after(PcKey::D1, key))};
    return std::nullopt;
  }
  if (ctrl) {
    if (letter != 0) return KeyEntry{control_code(letter), scan};
    switch (key) {
      case PcKey::Enter: return KeyEntry{kLineFeedChar, scan};
      case PcKey::Backspace: return KeyEntry{kCtrlBackspaceChar, scan};
      case PcKey::Esc: return KeyEntry{kEscapeChar, scan};
      case PcKey::Space: return KeyEntry{' ', scan};
      // The control codes of the characters on these keys (^ and _ with Shift).
      case PcKey::LBracket: return KeyEntry{control_code('['), scan};
      case PcKey::Backslash: return KeyEntry{control_code('\\'), scan};
      case PcKey::RBracket: return KeyEntry{control_code(']'), scan};
      case PcKey::D6: return KeyEntry{control_code('^'), scan};
      case PcKey::Minus: return KeyEntry{control_code('_'), scan};
      case PcKey::D2: return KeyEntry{0, scan};  // Ctrl+@ is the extended code 3
      default: return std::nullopt;
    }
  }
  if (key == PcKey::Tab && shift) return KeyEntry{0, scan};
  if (from_layout) {
    if (!layout->ch) return std::nullopt;
    return KeyEntry{*layout->ch, scan};
  }
  return KeyEntry{u8(static_cast<unsigned char>(shift ? c.shifted : c.normal)), scan};
}

void Keyboard::set_held(PcKey key, bool held) {
  switch (key) {
    case PcKey::LShift: lshift_ = held; break;
    case PcKey::RShift: rshift_ = held; break;
    case PcKey::LCtrl: lctrl_ = held; break;
    case PcKey::RCtrl: rctrl_ = held; break;
    case PcKey::LAlt: lalt_ = held; break;
    case PcKey::RAlt: ralt_ = held; break;
    default: break;
  }
}

bool Keyboard::held(PcKey key) const {
  switch (key) {
    case PcKey::LShift: return lshift_;
    case PcKey::RShift: return rshift_;
    case PcKey::LCtrl: return lctrl_;
    case PcKey::RCtrl: return rctrl_;
    case PcKey::LAlt: return lalt_;
    case PcKey::RAlt: return ralt_;
    default: return false;
  }
}

void Keyboard::press(PcKey key, const std::optional<LayoutKey>& layout) {
  if (key == PcKey::NumLock) {
    if (!num_lock_held_) num_lock_ = !num_lock_;
    num_lock_held_ = true;
    return;
  }
  if (is_modifier(key)) {
    set_held(key, true);
    return;
  }
  if (auto e = translate(key, layout)) push(*e);
}

void Keyboard::release(PcKey key) {
  if (key == PcKey::NumLock) num_lock_held_ = false;
  if (is_modifier(key)) set_held(key, false);
}

std::uint8_t Keyboard::shift_flags() const {
  std::uint8_t f = 0;
  if (rshift_) f |= kRightShiftBit;
  if (lshift_) f |= kLeftShiftBit;
  if (lctrl_ || rctrl_) f |= kCtrlBit;
  if (lalt_ || ralt_) f |= kAltBit;
  if (num_lock_) f |= kNumLockBit;
  return f;
}

bool Keyboard::push(KeyEntry e) {
  const int next = (tail_ + 1) % kSlots;
  if (next == head_) return false;  // full: the key is lost, as on the PC
  ring_[tail_] = e;
  tail_ = next;
  return true;
}

std::optional<KeyEntry> Keyboard::pop() {
  if (head_ == tail_) return std::nullopt;
  const KeyEntry e = ring_[head_];
  head_ = (head_ + 1) % kSlots;
  return e;
}

}  // namespace machine
