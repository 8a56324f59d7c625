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

int scan_of(PcKey key) { return static_cast<int>(key) & 0xFF; }
bool is_grey(PcKey key) { return (static_cast<int>(key) & 0x100) != 0; }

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

std::optional<TypedKey> key_for_char(char ch) {
  for (int scan = 1; scan < 0x3A; ++scan) {
    const Chars c = kMainBlock[scan];
    if (c.normal == ch && ch != 0) return TypedKey{static_cast<PcKey>(scan), false};
    if (c.shifted == ch && ch != 0) return TypedKey{static_cast<PcKey>(scan), true};
  }
  return std::nullopt;
}

std::optional<KeyEntry> Keyboard::translate(PcKey key) const {
  if (is_modifier(key)) return std::nullopt;
  const int scan = scan_of(key);
  const bool shift = lshift_ || rshift_;
  const bool ctrl = lctrl_ || rctrl_;
  const bool alt = lalt_ || ralt_;
  const auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };

  // Function keys: each modifier moves them to a block of extended codes.
  if (key >= PcKey::F1 && key <= PcKey::F10) {
    const int k = scan - scan_of(PcKey::F1);
    if (alt) return KeyEntry{0, u8(0x68 + k)};
    if (ctrl) return KeyEntry{0, u8(0x5E + k)};
    if (shift) return KeyEntry{0, u8(0x54 + k)};
    return KeyEntry{0, u8(scan)};
  }
  if (key == PcKey::F11 || key == PcKey::F12) {
    const int k = key == PcKey::F11 ? 0 : 1;
    if (alt) return KeyEntry{0, u8(0x8B + k)};
    if (ctrl) return KeyEntry{0, u8(0x89 + k)};
    if (shift) return KeyEntry{0, u8(0x87 + k)};
    return KeyEntry{0, u8(0x85 + k)};
  }
  // The cursor block (grey keys and the keypad without Num Lock).
  if (is_grey(key) || (scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E)) {
    if (key == PcKey::KpEnter) return KeyEntry{u8(ctrl ? 10 : 13), 0xE0};
    if (key == PcKey::KpDivide) return KeyEntry{'/', 0xE0};
    if (alt) return std::nullopt;
    if (ctrl) {
      switch (scan) {
        case 0x47: return KeyEntry{0, 0x77};
        case 0x49: return KeyEntry{0, 0x84};
        case 0x4B: return KeyEntry{0, 0x73};
        case 0x4D: return KeyEntry{0, 0x74};
        case 0x4F: return KeyEntry{0, 0x75};
        case 0x51: return KeyEntry{0, 0x76};
        default: return std::nullopt;
      }
    }
    if (shift && !is_grey(key)) {  // Shift turns the keypad into digits
      const char* digits = "789-456+1230.";
      return KeyEntry{u8(digits[scan - 0x47]), u8(scan)};
    }
    return KeyEntry{0, u8(scan)};
  }
  if (key == PcKey::KpMinus) return KeyEntry{'-', u8(scan)};
  if (key == PcKey::KpPlus) return KeyEntry{'+', u8(scan)};
  if (scan >= 0x3A) return std::nullopt;

  const Chars c = kMainBlock[scan];
  if (alt) {
    if (ctrl) return std::nullopt;  // Ctrl+Alt+key types nothing
    if (std::isalpha(static_cast<unsigned char>(c.normal))) return KeyEntry{0, u8(scan)};
    if (key >= PcKey::D1 && key <= PcKey::Equals) return KeyEntry{0, u8(0x78 + scan - 2)};
    return std::nullopt;
  }
  if (ctrl) {
    if (std::isalpha(static_cast<unsigned char>(c.normal))) return KeyEntry{u8(c.normal - 'a' + 1), u8(scan)};
    switch (key) {
      case PcKey::Enter: return KeyEntry{10, u8(scan)};
      case PcKey::Backspace: return KeyEntry{127, u8(scan)};
      case PcKey::Esc: return KeyEntry{27, u8(scan)};
      case PcKey::Space: return KeyEntry{' ', u8(scan)};
      case PcKey::LBracket: return KeyEntry{27, u8(scan)};
      case PcKey::Backslash: return KeyEntry{28, u8(scan)};
      case PcKey::RBracket: return KeyEntry{29, u8(scan)};
      case PcKey::D6: return KeyEntry{30, u8(scan)};
      case PcKey::Minus: return KeyEntry{31, u8(scan)};
      case PcKey::D2: return KeyEntry{0, 3};
      default: return std::nullopt;
    }
  }
  if (key == PcKey::Tab && shift) return KeyEntry{0, u8(scan)};
  const char ch = shift ? c.shifted : c.normal;
  if (ch == 0) return std::nullopt;
  return KeyEntry{u8(static_cast<unsigned char>(ch)), u8(scan)};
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

void Keyboard::press(PcKey key) {
  if (is_modifier(key)) {
    set_held(key, true);
    return;
  }
  if (auto e = translate(key)) push(*e);
}

void Keyboard::release(PcKey key) {
  if (is_modifier(key)) set_held(key, false);
}

std::uint8_t Keyboard::shift_flags() const {
  std::uint8_t f = 0;
  if (rshift_) f |= kRightShiftBit;
  if (lshift_) f |= kLeftShiftBit;
  if (lctrl_ || rctrl_) f |= kCtrlBit;
  if (lalt_ || ralt_) f |= kAltBit;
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
