#include "hosts/sdl/key_map.h"

namespace hosts {

using machine::PcKey;

PcKey pc_key_for(SDL_Scancode code) {
  // Letters and digits run in order on both sides, but not in the same order.
  static constexpr PcKey kLetters[26] = {
      PcKey::A, PcKey::B, PcKey::C, PcKey::D, PcKey::E, PcKey::F, PcKey::G, PcKey::H, PcKey::I,
      PcKey::J, PcKey::K, PcKey::L, PcKey::M, PcKey::N, PcKey::O, PcKey::P, PcKey::Q, PcKey::R,
      PcKey::S, PcKey::T, PcKey::U, PcKey::V, PcKey::W, PcKey::X, PcKey::Y, PcKey::Z};
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return kLetters[code - SDL_SCANCODE_A];
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0)
    return static_cast<PcKey>(static_cast<int>(PcKey::D1) + (code - SDL_SCANCODE_1));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10)
    return static_cast<PcKey>(static_cast<int>(PcKey::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_RETURN: return PcKey::Enter;
    case SDL_SCANCODE_ESCAPE: return PcKey::Esc;
    case SDL_SCANCODE_BACKSPACE: return PcKey::Backspace;
    case SDL_SCANCODE_TAB: return PcKey::Tab;
    case SDL_SCANCODE_SPACE: return PcKey::Space;
    case SDL_SCANCODE_MINUS: return PcKey::Minus;
    case SDL_SCANCODE_EQUALS: return PcKey::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return PcKey::LBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return PcKey::RBracket;
    case SDL_SCANCODE_BACKSLASH: return PcKey::Backslash;
    case SDL_SCANCODE_SEMICOLON: return PcKey::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return PcKey::Quote;
    case SDL_SCANCODE_GRAVE: return PcKey::Backquote;
    case SDL_SCANCODE_COMMA: return PcKey::Comma;
    case SDL_SCANCODE_PERIOD: return PcKey::Period;
    case SDL_SCANCODE_SLASH: return PcKey::Slash;
    case SDL_SCANCODE_NONUSBACKSLASH: return PcKey::NonUsBackslash;
    case SDL_SCANCODE_CAPSLOCK: return PcKey::CapsLock;
    case SDL_SCANCODE_F11: return PcKey::F11;
    case SDL_SCANCODE_F12: return PcKey::F12;
    case SDL_SCANCODE_SCROLLLOCK: return PcKey::ScrollLock;
    case SDL_SCANCODE_NUMLOCKCLEAR: return PcKey::NumLock;
    case SDL_SCANCODE_INSERT: return PcKey::Ins;
    case SDL_SCANCODE_HOME: return PcKey::Home;
    case SDL_SCANCODE_PAGEUP: return PcKey::PgUp;
    case SDL_SCANCODE_DELETE: return PcKey::Del;
    case SDL_SCANCODE_END: return PcKey::End;
    case SDL_SCANCODE_PAGEDOWN: return PcKey::PgDn;
    case SDL_SCANCODE_RIGHT: return PcKey::Right;
    case SDL_SCANCODE_LEFT: return PcKey::Left;
    case SDL_SCANCODE_DOWN: return PcKey::Down;
    case SDL_SCANCODE_UP: return PcKey::Up;
    case SDL_SCANCODE_KP_DIVIDE: return PcKey::KpDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return PcKey::KpMultiply;
    case SDL_SCANCODE_KP_MINUS: return PcKey::KpMinus;
    case SDL_SCANCODE_KP_PLUS: return PcKey::KpPlus;
    case SDL_SCANCODE_KP_ENTER: return PcKey::KpEnter;
    case SDL_SCANCODE_KP_1: return PcKey::Kp1;
    case SDL_SCANCODE_KP_2: return PcKey::Kp2;
    case SDL_SCANCODE_KP_3: return PcKey::Kp3;
    case SDL_SCANCODE_KP_4: return PcKey::Kp4;
    case SDL_SCANCODE_KP_5: return PcKey::Kp5;
    case SDL_SCANCODE_KP_6: return PcKey::Kp6;
    case SDL_SCANCODE_KP_7: return PcKey::Kp7;
    case SDL_SCANCODE_KP_8: return PcKey::Kp8;
    case SDL_SCANCODE_KP_9: return PcKey::Kp9;
    case SDL_SCANCODE_KP_0: return PcKey::Kp0;
    case SDL_SCANCODE_KP_PERIOD: return PcKey::KpPeriod;
    case SDL_SCANCODE_LCTRL: return PcKey::LCtrl;
    case SDL_SCANCODE_LSHIFT: return PcKey::LShift;
    case SDL_SCANCODE_LALT: return PcKey::LAlt;
    case SDL_SCANCODE_RCTRL: return PcKey::RCtrl;
    case SDL_SCANCODE_RSHIFT: return PcKey::RShift;
    case SDL_SCANCODE_RALT: return PcKey::RAlt;
    default: return PcKey::None;
  }
}

}  // namespace hosts
