/*
 * Checks that the map from SDL scancodes to PC keys leaves no needed key out and gives no PC key
 * two sources. The first two tests invert the map by trying each scancode, then look up the keys
 * they need in the result; the last asks for single scancodes directly.
 */
#include "hosts/sdl/key_map.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using machine::PcKey;

// Every PC key the host's keyboard reaches, and from which scancode.
std::map<PcKey, SDL_Scancode> reachable() {
  std::map<PcKey, SDL_Scancode> keys;
  for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
    const auto code = static_cast<SDL_Scancode>(i);
    const PcKey k = hosts::pc_key_for(code);
    if (k == PcKey::None) continue;
    // The message is built only when the check fails, so keys[k] reads the earlier scancode there
    // and does not insert an empty entry.
    EXPECT_FALSE(keys.contains(k)) << "scancodes " << keys[k] << " and " << i << " are the same PC key";
    keys[k] = code;
  }
  return keys;
}

// Whatever the course can ask a student to type is on the keyboard.
TEST(KeyMap, EveryPrintableCharacterCanBeTyped) {
  const auto keys = reachable();
  for (char ch = ' '; ch <= '~'; ++ch) {
    // Only the key itself is looked up below; whether the character also needs Shift plays no
    // part.
    const auto typed = machine::key_for_char(ch);
    // Stops the test here, because the next line dereferences the result.
    ASSERT_TRUE(typed.has_value()) << ch;
    EXPECT_TRUE(keys.contains(typed->key)) << "no key types '" << ch << "'";
  }
}

TEST(KeyMap, ControlKeysAndBothModifiersAreThere) {
  const auto keys = reachable();
  const PcKey wanted[] = {
      PcKey::Enter, PcKey::Esc, PcKey::Backspace, PcKey::Tab, PcKey::Space, PcKey::F1, PcKey::F2, PcKey::F3,
      PcKey::F4, PcKey::F5, PcKey::F6, PcKey::F7, PcKey::F8, PcKey::F9, PcKey::F10, PcKey::F12,
      PcKey::Up, PcKey::Down, PcKey::Left, PcKey::Right, PcKey::Home, PcKey::End, PcKey::PgUp, PcKey::PgDn,
      PcKey::Ins, PcKey::Del, PcKey::Kp0, PcKey::Kp1, PcKey::Kp2, PcKey::Kp3, PcKey::Kp4, PcKey::Kp5,
      PcKey::Kp6, PcKey::Kp7, PcKey::Kp8, PcKey::Kp9, PcKey::KpPeriod, PcKey::KpEnter, PcKey::KpPlus,
      PcKey::KpMinus, PcKey::KpMultiply, PcKey::KpDivide, PcKey::LShift, PcKey::RShift, PcKey::LCtrl,
      PcKey::RCtrl, PcKey::LAlt, PcKey::RAlt, PcKey::NumLock, PcKey::NonUsBackslash};
  for (PcKey k : wanted) EXPECT_TRUE(keys.contains(k)) << "PC key 0x" << std::hex << static_cast<int>(k);
}

// The grey cursor block and the keypad are different keys to the PC.
TEST(KeyMap, GreyKeysAreNotTheKeypad) {
  // On a PC keyboard both Up keys share scan code 0x48, and the grey one is told apart by an E0
  // prefix, so the map has to keep them as separate keys.
  EXPECT_EQ(hosts::pc_key_for(SDL_SCANCODE_UP), PcKey::Up);
  EXPECT_EQ(hosts::pc_key_for(SDL_SCANCODE_KP_8), PcKey::Kp8);
  EXPECT_EQ(hosts::pc_key_for(SDL_SCANCODE_RCTRL), PcKey::RCtrl);
  EXPECT_EQ(hosts::pc_key_for(SDL_SCANCODE_KP_ENTER), PcKey::KpEnter);
}

}  // namespace
