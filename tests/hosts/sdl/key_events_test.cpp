#include "hosts/sdl/key_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_machine.h"

namespace {

using machine::PcKey;

SDL_Event key(SDL_Scancode code, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.keysym.scancode = code;
  return ev;
}

SDL_Event text(const char* utf8) {
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  SDL_strlcpy(ev.text.text, utf8, sizeof ev.text.text);
  return ev;
}

SDL_Event window(SDL_WindowEventID what) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = static_cast<Uint8>(what);
  return ev;
}

// The events are handed over directly, past SDL's own keyboard state: what
// is tested is the window's part, not SDL's release of keys on focus loss.
TEST(KeyEvents, LosingTheKeyboardLetsGoOfEveryHeldModifier) {
  testing_support::TestMachine m;
  hosts::KeyEvents keys;
  for (SDL_Scancode code : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RALT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_A})
    EXPECT_TRUE(keys.deliver(m.pc, key(code, true))) << code;
  ASSERT_TRUE(m.pc.ctrl_held());
  ASSERT_TRUE(m.pc.alt_held());
  EXPECT_FALSE(keys.deliver(m.pc, window(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_TRUE(m.pc.ctrl_held());

  EXPECT_TRUE(keys.deliver(m.pc, window(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_FALSE(m.pc.ctrl_held());
  EXPECT_FALSE(m.pc.alt_held());
  for (PcKey k : {PcKey::LCtrl, PcKey::RAlt, PcKey::LShift}) EXPECT_FALSE(m.pc.held(k));
  // Nothing was held the second time.
  EXPECT_FALSE(keys.deliver(m.pc, window(SDL_WINDOWEVENT_FOCUS_LOST)));
}

TEST(KeyEvents, PressesAndReleasesReachThePcKeyboard) {
  testing_support::TestMachine m;
  hosts::KeyEvents keys;
  EXPECT_TRUE(keys.deliver(m.pc, key(SDL_SCANCODE_RCTRL, true)));
  EXPECT_TRUE(m.pc.held(PcKey::RCtrl));
  EXPECT_TRUE(keys.deliver(m.pc, key(SDL_SCANCODE_RCTRL, false)));
  EXPECT_FALSE(m.pc.held(PcKey::RCtrl));
  EXPECT_TRUE(keys.deliver(m.pc, key(SDL_SCANCODE_Q, true)));
  EXPECT_TRUE(keys.deliver(m.pc, text("q")));  // the character comes behind its key
  ASSERT_EQ(m.pc.keys_buffered(), 1u);
  EXPECT_EQ(m.pc.read_key()->ch, 'q');
  // A key the PC keyboard does not have.
  EXPECT_FALSE(keys.deliver(m.pc, key(SDL_SCANCODE_F13, true)));
  EXPECT_EQ(m.pc.keys_buffered(), 0u);
}

// Holding Num Lock down, the window hears its press again and again; it
// toggles once, and the next press toggles it back.
TEST(KeyEvents, NumLockHeldDownTogglesOnce) {
  testing_support::TestMachine m;
  hosts::KeyEvents keys;
  SDL_Event repeat = key(SDL_SCANCODE_NUMLOCKCLEAR, true);
  repeat.key.repeat = 1;
  keys.deliver(m.pc, key(SDL_SCANCODE_NUMLOCKCLEAR, true));
  for (int i = 0; i < 3; ++i) keys.deliver(m.pc, repeat);
  EXPECT_EQ(m.pc.shift_flags() & machine::kNumLockBit, machine::kNumLockBit);
  keys.deliver(m.pc, key(SDL_SCANCODE_NUMLOCKCLEAR, false));
  keys.deliver(m.pc, key(SDL_SCANCODE_NUMLOCKCLEAR, true));
  EXPECT_EQ(m.pc.shift_flags() & machine::kNumLockBit, 0);
  EXPECT_EQ(m.pc.keys_buffered(), 0u);
}

// Num Lock may change while another window has the keyboard.
TEST(KeyEvents, GainingTheKeyboardTakesItsNumLock) {
  testing_support::TestMachine m;
  hosts::KeyEvents keys;
  SDL_SetModState(KMOD_NUM);
  keys.deliver(m.pc, window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(m.pc.shift_flags() & machine::kNumLockBit, machine::kNumLockBit);
  SDL_SetModState(KMOD_NONE);
  keys.deliver(m.pc, window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_NE(m.pc.shift_flags() & machine::kNumLockBit, 0);  // losing it changes nothing
  keys.deliver(m.pc, window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(m.pc.shift_flags() & machine::kNumLockBit, 0);
}

// A layout's key: the character from its text, the scan code from its place.
TEST(KeyEvents, AKeyTypesTheTextOfTheLayout) {
  testing_support::TestMachine m;
  hosts::KeyEvents keys;
  SDL_Event azerty_a = key(SDL_SCANCODE_Q, true);
  azerty_a.key.keysym.sym = SDLK_a;
  EXPECT_TRUE(keys.deliver(m.pc, azerty_a));
  EXPECT_EQ(m.pc.keys_buffered(), 0u);  // not before its text
  EXPECT_TRUE(keys.deliver(m.pc, text("a")));
  EXPECT_TRUE(keys.deliver(m.pc, key(SDL_SCANCODE_LEFTBRACKET, true)));  // a dead key
  EXPECT_TRUE(keys.deliver(m.pc, key(SDL_SCANCODE_LEFTBRACKET, false)));
  EXPECT_TRUE(keys.deliver(m.pc, key(SDL_SCANCODE_E, true)));
  EXPECT_TRUE(keys.deliver(m.pc, text("é")));
  EXPECT_TRUE(keys.deliver(m.pc, key(SDL_SCANCODE_2, true)));
  EXPECT_TRUE(keys.settle(m.pc));  // no text came
  std::vector<machine::KeyEntry> typed;
  while (auto k = m.pc.read_key()) typed.push_back(*k);
  EXPECT_EQ(typed, (std::vector<machine::KeyEntry>{{'a', 0x10}, {0x82, 0x12}}));
  EXPECT_EQ(m.pc.key_presses(), 4u);
}

}  // namespace
