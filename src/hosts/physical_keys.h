// The PC keys a host's keyboard reaches, one table for every host: each
// physical key by its USB HID usage (page 7; SDL's scancodes are these) and
// by the name the web's KeyboardEvent.code gives it, with the PC key it is.
// Keys the PC keyboard lacks (the Windows keys, Print Screen, Pause) are
// not in it.
#pragma once

#include <cstdint>
#include <string_view>

#include "machine/keyboard.h"

namespace hosts {

// One row of the table, filled by position, so the order of the members must stay that of the
// values in each row. Both lookups read the same rows, so a key added once is reached by number
// and by name alike. No usage or code appears twice; a repeated one would compile, but the later
// row would never be found by it. Left and right modifiers have rows of their own, as do the
// keypad keys: 0x28 gives Enter and 0x58 gives KpEnter.
struct PhysicalKey {
  // The largest usage held is 0xE6 (230), so a byte is enough. The lookup takes a wider unsigned
  // and compares it unshortened: 0x104 matches nothing and gives None, where cutting it to a byte
  // first would give 0x04, the A key.
  std::uint8_t usb_usage;
  // Names a place on the keyboard, not the character typed there: on a French AZERTY layout the
  // key that types "a" reports "KeyQ" and so gives PcKey::Q. The view owns no text; the rows point
  // at string literals, which last as long as the program.
  std::string_view code;  // KeyboardEvent.code
  // No row holds PcKey::None, so a lookup that returns None has always missed.
  machine::PcKey key;
};

// clang-format off
inline constexpr PhysicalKey kPhysicalKeys[] = {
    {0x04, "KeyA", machine::PcKey::A},
    {0x05, "KeyB", machine::PcKey::B},
    {0x06, "KeyC", machine::PcKey::C},
    {0x07, "KeyD", machine::PcKey::D},
    {0x08, "KeyE", machine::PcKey::E},
    {0x09, "KeyF", machine::PcKey::F},
    {0x0A, "KeyG", machine::PcKey::G},
    {0x0B, "KeyH", machine::PcKey::H},
    {0x0C, "KeyI", machine::PcKey::I},
    {0x0D, "KeyJ", machine::PcKey::J},
    {0x0E, "KeyK", machine::PcKey::K},
    {0x0F, "KeyL", machine::PcKey::L},
    {0x10, "KeyM", machine::PcKey::M},
    {0x11, "KeyN", machine::PcKey::N},
    {0x12, "KeyO", machine::PcKey::O},
    {0x13, "KeyP", machine::PcKey::P},
    {0x14, "KeyQ", machine::PcKey::Q},
    {0x15, "KeyR", machine::PcKey::R},
    {0x16, "KeyS", machine::PcKey::S},
    {0x17, "KeyT", machine::PcKey::T},
    {0x18, "KeyU", machine::PcKey::U},
    {0x19, "KeyV", machine::PcKey::V},
    {0x1A, "KeyW", machine::PcKey::W},
    {0x1B, "KeyX", machine::PcKey::X},
    {0x1C, "KeyY", machine::PcKey::Y},
    {0x1D, "KeyZ", machine::PcKey::Z},
    {0x1E, "Digit1", machine::PcKey::D1},
    {0x1F, "Digit2", machine::PcKey::D2},
    {0x20, "Digit3", machine::PcKey::D3},
    {0x21, "Digit4", machine::PcKey::D4},
    {0x22, "Digit5", machine::PcKey::D5},
    {0x23, "Digit6", machine::PcKey::D6},
    {0x24, "Digit7", machine::PcKey::D7},
    {0x25, "Digit8", machine::PcKey::D8},
    {0x26, "Digit9", machine::PcKey::D9},
    {0x27, "Digit0", machine::PcKey::D0},
    {0x28, "Enter", machine::PcKey::Enter},
    {0x29, "Escape", machine::PcKey::Esc},
    {0x2A, "Backspace", machine::PcKey::Backspace},
    {0x2B, "Tab", machine::PcKey::Tab},
    {0x2C, "Space", machine::PcKey::Space},
    {0x2D, "Minus", machine::PcKey::Minus},
    {0x2E, "Equal", machine::PcKey::Equals},
    {0x2F, "BracketLeft", machine::PcKey::LBracket},
    {0x30, "BracketRight", machine::PcKey::RBracket},
    {0x31, "Backslash", machine::PcKey::Backslash},
    {0x33, "Semicolon", machine::PcKey::Semicolon},
    {0x34, "Quote", machine::PcKey::Quote},
    {0x35, "Backquote", machine::PcKey::Backquote},
    {0x36, "Comma", machine::PcKey::Comma},
    {0x37, "Period", machine::PcKey::Period},
    {0x38, "Slash", machine::PcKey::Slash},
    {0x39, "CapsLock", machine::PcKey::CapsLock},
    {0x3A, "F1", machine::PcKey::F1},
    {0x3B, "F2", machine::PcKey::F2},
    {0x3C, "F3", machine::PcKey::F3},
    {0x3D, "F4", machine::PcKey::F4},
    {0x3E, "F5", machine::PcKey::F5},
    {0x3F, "F6", machine::PcKey::F6},
    {0x40, "F7", machine::PcKey::F7},
    {0x41, "F8", machine::PcKey::F8},
    {0x42, "F9", machine::PcKey::F9},
    {0x43, "F10", machine::PcKey::F10},
    {0x44, "F11", machine::PcKey::F11},
    {0x45, "F12", machine::PcKey::F12},
    {0x47, "ScrollLock", machine::PcKey::ScrollLock},
    {0x49, "Insert", machine::PcKey::Ins},
    {0x4A, "Home", machine::PcKey::Home},
    {0x4B, "PageUp", machine::PcKey::PgUp},
    {0x4C, "Delete", machine::PcKey::Del},
    {0x4D, "End", machine::PcKey::End},
    {0x4E, "PageDown", machine::PcKey::PgDn},
    {0x4F, "ArrowRight", machine::PcKey::Right},
    {0x50, "ArrowLeft", machine::PcKey::Left},
    {0x51, "ArrowDown", machine::PcKey::Down},
    {0x52, "ArrowUp", machine::PcKey::Up},
    {0x53, "NumLock", machine::PcKey::NumLock},
    {0x54, "NumpadDivide", machine::PcKey::KpDivide},
    {0x55, "NumpadMultiply", machine::PcKey::KpMultiply},
    {0x56, "NumpadSubtract", machine::PcKey::KpMinus},
    {0x57, "NumpadAdd", machine::PcKey::KpPlus},
    {0x58, "NumpadEnter", machine::PcKey::KpEnter},
    {0x59, "Numpad1", machine::PcKey::Kp1},
    {0x5A, "Numpad2", machine::PcKey::Kp2},
    {0x5B, "Numpad3", machine::PcKey::Kp3},
    {0x5C, "Numpad4", machine::PcKey::Kp4},
    {0x5D, "Numpad5", machine::PcKey::Kp5},
    {0x5E, "Numpad6", machine::PcKey::Kp6},
    {0x5F, "Numpad7", machine::PcKey::Kp7},
    {0x60, "Numpad8", machine::PcKey::Kp8},
    {0x61, "Numpad9", machine::PcKey::Kp9},
    {0x62, "Numpad0", machine::PcKey::Kp0},
    {0x63, "NumpadDecimal", machine::PcKey::KpPeriod},
    {0x64, "IntlBackslash", machine::PcKey::NonUsBackslash},
    {0xE0, "ControlLeft", machine::PcKey::LCtrl},
    {0xE1, "ShiftLeft", machine::PcKey::LShift},
    {0xE2, "AltLeft", machine::PcKey::LAlt},
    {0xE4, "ControlRight", machine::PcKey::RCtrl},
    {0xE5, "ShiftRight", machine::PcKey::RShift},
    {0xE6, "AltRight", machine::PcKey::RAlt},
};
// clang-format on

// The PC key at a USB usage, or at a KeyboardEvent.code; PcKey::None for a
// key the table does not hold.
machine::PcKey pc_key_at_usb_usage(unsigned usage);
// Compares the whole name, case included: "ShiftLeft" gives LShift, while "shiftleft", "Shift" and
// an empty name give None. The text is only read during the call, so the caller may free it
// afterwards. Neither lookup keeps any state, so a key's press and its release give the same PcKey
// as long as the host passes the same usage or code for both.
machine::PcKey pc_key_at_code(std::string_view code);

}  // namespace hosts
