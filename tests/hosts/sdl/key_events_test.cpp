#include "hosts/sdl/key_events.h"

#include <gtest/gtest.h>

#include "test_machine.h"

namespace {

using machine::PcKey;

SDL_Event key(SDL_Scancode code, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.keysym.scancode = code;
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
  for (SDL_Scancode code : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RALT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_A})
    EXPECT_TRUE(hosts::deliver_key_event(m.pc, key(code, true))) << code;
  ASSERT_TRUE(m.pc.ctrl_held());
  ASSERT_TRUE(m.pc.alt_held());
  EXPECT_FALSE(hosts::deliver_key_event(m.pc, window(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_TRUE(m.pc.ctrl_held());

  EXPECT_TRUE(hosts::deliver_key_event(m.pc, window(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_FALSE(m.pc.ctrl_held());
  EXPECT_FALSE(m.pc.alt_held());
  for (PcKey k : {PcKey::LCtrl, PcKey::RAlt, PcKey::LShift}) EXPECT_FALSE(m.pc.held(k));
  // Nothing was held the second time.
  EXPECT_FALSE(hosts::deliver_key_event(m.pc, window(SDL_WINDOWEVENT_FOCUS_LOST)));
}

TEST(KeyEvents, PressesAndReleasesReachThePcKeyboard) {
  testing_support::TestMachine m;
  EXPECT_TRUE(hosts::deliver_key_event(m.pc, key(SDL_SCANCODE_RCTRL, true)));
  EXPECT_TRUE(m.pc.held(PcKey::RCtrl));
  EXPECT_TRUE(hosts::deliver_key_event(m.pc, key(SDL_SCANCODE_RCTRL, false)));
  EXPECT_FALSE(m.pc.held(PcKey::RCtrl));
  EXPECT_TRUE(hosts::deliver_key_event(m.pc, key(SDL_SCANCODE_Q, true)));
  ASSERT_EQ(m.pc.keys_buffered(), 1u);
  EXPECT_EQ(m.pc.read_key()->ch, 'q');
  // A key the PC keyboard does not have.
  EXPECT_FALSE(hosts::deliver_key_event(m.pc, key(SDL_SCANCODE_F13, true)));
  EXPECT_EQ(m.pc.keys_buffered(), 0u);
}

}  // namespace
