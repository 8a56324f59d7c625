// The page's input events as the page hands them over: one number each, so
// that a wait costs no allocation on either side. The bit layout and the
// page's key codes are defined here alone; the wasm module hands both to
// the page at start (page_layout_json), so the page copies nothing by hand.
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/keyboard.h"

namespace hosts {

// The start gesture's answer: bits for how the course starts.
constexpr int kStartSilent = 1;        // as /S: pauses instead of the title music
constexpr int kStartVirtualClock = 2;  // time passes at once unless a key is wanted (tests)
constexpr int kStartScript = 4;        // a key script drives the run (tests)

struct PageEvent {
  enum Kind { None, Key, Chord, ReleaseAll } kind = None;
  machine::PcKey key = machine::PcKey::None;
  bool down = false;
  // Key: the character the layout typed (0: the key's own, such as Enter's;
  // kNothingTyped: nothing, as a dead key) and whether Num Lock was on.
  char32_t typed = 0;
  bool num_lock = false;
  // Chord: the modifier held around `key` (a button's Ctrl or Alt).
  machine::PcKey modifier = machine::PcKey::None;
};

// A dead key types nothing; its accent comes with the next key.
constexpr char32_t kNothingTyped = 0xFFFD;

// One field of an event: `width` bits from bit `shift`. The page builds the
// number by multiplication (it has more than 32 bits).
struct EventField {
  std::string_view name;
  int shift;
  int width;
  constexpr std::uint64_t of(std::uint64_t raw) const { return (raw >> shift) & ((std::uint64_t{1} << width) - 1); }
};
inline constexpr EventField kEventKey{"key", 0, 10};          // scan code, 0x100 for the grey keys
inline constexpr EventField kEventModifier{"modifier", 10, 9};  // Chord
inline constexpr EventField kEventDown{"down", 19, 1};          // Key
inline constexpr EventField kEventKind{"kind", 20, 3};
inline constexpr EventField kEventNumLock{"numLock", 23, 1};    // Key
inline constexpr EventField kEventTyped{"typed", 24, 21};       // Key: the Unicode code point
inline constexpr EventField kEventFields[] = {kEventKey, kEventModifier, kEventDown, kEventKind, kEventNumLock, kEventTyped};

constexpr PageEvent decode_page_event(std::uint64_t raw) {
  PageEvent e;
  const auto kind = static_cast<int>(kEventKind.of(raw));
  if (kind < PageEvent::Key || kind > PageEvent::ReleaseAll) return e;
  e.kind = static_cast<PageEvent::Kind>(kind);
  e.key = static_cast<machine::PcKey>(kEventKey.of(raw));
  e.modifier = static_cast<machine::PcKey>(kEventModifier.of(raw));
  e.down = kEventDown.of(raw) != 0;
  e.num_lock = kEventNumLock.of(raw) != 0;
  e.typed = static_cast<char32_t>(kEventTyped.of(raw));
  return e;
}

// The PC key of each physical key, by the name KeyboardEvent.code gives it.
struct PageKey {
  std::string_view code;
  machine::PcKey key;
};
// clang-format off
inline constexpr PageKey kPageKeys[] = {
  {"Escape", machine::PcKey::Esc}, {"Digit1", machine::PcKey::D1}, {"Digit2", machine::PcKey::D2},
  {"Digit3", machine::PcKey::D3}, {"Digit4", machine::PcKey::D4}, {"Digit5", machine::PcKey::D5},
  {"Digit6", machine::PcKey::D6}, {"Digit7", machine::PcKey::D7}, {"Digit8", machine::PcKey::D8},
  {"Digit9", machine::PcKey::D9}, {"Digit0", machine::PcKey::D0}, {"Minus", machine::PcKey::Minus},
  {"Equal", machine::PcKey::Equals}, {"Backspace", machine::PcKey::Backspace}, {"Tab", machine::PcKey::Tab},
  {"KeyQ", machine::PcKey::Q}, {"KeyW", machine::PcKey::W}, {"KeyE", machine::PcKey::E}, {"KeyR", machine::PcKey::R},
  {"KeyT", machine::PcKey::T}, {"KeyY", machine::PcKey::Y}, {"KeyU", machine::PcKey::U}, {"KeyI", machine::PcKey::I},
  {"KeyO", machine::PcKey::O}, {"KeyP", machine::PcKey::P}, {"BracketLeft", machine::PcKey::LBracket},
  {"BracketRight", machine::PcKey::RBracket}, {"Enter", machine::PcKey::Enter}, {"ControlLeft", machine::PcKey::LCtrl},
  {"KeyA", machine::PcKey::A}, {"KeyS", machine::PcKey::S}, {"KeyD", machine::PcKey::D}, {"KeyF", machine::PcKey::F},
  {"KeyG", machine::PcKey::G}, {"KeyH", machine::PcKey::H}, {"KeyJ", machine::PcKey::J}, {"KeyK", machine::PcKey::K},
  {"KeyL", machine::PcKey::L}, {"Semicolon", machine::PcKey::Semicolon}, {"Quote", machine::PcKey::Quote},
  {"Backquote", machine::PcKey::Backquote}, {"ShiftLeft", machine::PcKey::LShift}, {"Backslash", machine::PcKey::Backslash},
  {"KeyZ", machine::PcKey::Z}, {"KeyX", machine::PcKey::X}, {"KeyC", machine::PcKey::C}, {"KeyV", machine::PcKey::V},
  {"KeyB", machine::PcKey::B}, {"KeyN", machine::PcKey::N}, {"KeyM", machine::PcKey::M}, {"Comma", machine::PcKey::Comma},
  {"Period", machine::PcKey::Period}, {"Slash", machine::PcKey::Slash}, {"ShiftRight", machine::PcKey::RShift},
  {"NumpadMultiply", machine::PcKey::KpMultiply}, {"AltLeft", machine::PcKey::LAlt}, {"Space", machine::PcKey::Space},
  {"CapsLock", machine::PcKey::CapsLock}, {"F1", machine::PcKey::F1}, {"F2", machine::PcKey::F2}, {"F3", machine::PcKey::F3},
  {"F4", machine::PcKey::F4}, {"F5", machine::PcKey::F5}, {"F6", machine::PcKey::F6}, {"F7", machine::PcKey::F7},
  {"F8", machine::PcKey::F8}, {"F9", machine::PcKey::F9}, {"F10", machine::PcKey::F10}, {"NumLock", machine::PcKey::NumLock},
  {"ScrollLock", machine::PcKey::ScrollLock}, {"Numpad7", machine::PcKey::Kp7}, {"Numpad8", machine::PcKey::Kp8},
  {"Numpad9", machine::PcKey::Kp9}, {"NumpadSubtract", machine::PcKey::KpMinus}, {"Numpad4", machine::PcKey::Kp4},
  {"Numpad5", machine::PcKey::Kp5}, {"Numpad6", machine::PcKey::Kp6}, {"NumpadAdd", machine::PcKey::KpPlus},
  {"Numpad1", machine::PcKey::Kp1}, {"Numpad2", machine::PcKey::Kp2}, {"Numpad3", machine::PcKey::Kp3},
  {"Numpad0", machine::PcKey::Kp0}, {"NumpadDecimal", machine::PcKey::KpPeriod}, {"IntlBackslash", machine::PcKey::NonUsBackslash},
  {"F12", machine::PcKey::F12}, {"NumpadEnter", machine::PcKey::KpEnter}, {"ControlRight", machine::PcKey::RCtrl},
  {"NumpadDivide", machine::PcKey::KpDivide}, {"AltRight", machine::PcKey::RAlt}, {"Home", machine::PcKey::Home},
  {"ArrowUp", machine::PcKey::Up}, {"PageUp", machine::PcKey::PgUp}, {"ArrowLeft", machine::PcKey::Left},
  {"ArrowRight", machine::PcKey::Right}, {"End", machine::PcKey::End}, {"ArrowDown", machine::PcKey::Down},
  {"PageDown", machine::PcKey::PgDn}, {"Insert", machine::PcKey::Ins}, {"Delete", machine::PcKey::Del},
};
// clang-format on

}  // namespace hosts
