#include "hosts/sdl/typed_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_machine.h"

namespace {

using machine::KeyEntry;
using machine::PcKey;

std::vector<KeyEntry> buffered(machine::Machine& pc) {
  std::vector<KeyEntry> keys;
  while (auto k = pc.read_key()) keys.push_back(*k);
  return keys;
}

TEST(TypedKeys, AKeyTypesTheTextThatFollowsIt) {
  testing_support::TestMachine m;
  hosts::TypedKeys typed;
  typed.key_down(m.pc, PcKey::Q, SDLK_a);  // AZERTY: the key marked A
  EXPECT_EQ(m.pc.key_presses(), 0u);       // not before its text
  EXPECT_TRUE(typed.text(m.pc, "a"));
  typed.key_down(m.pc, PcKey::D6, SDLK_6);
  typed.text(m.pc, "-");
  EXPECT_FALSE(typed.settle(m.pc));
  EXPECT_EQ(buffered(m.pc), (std::vector<KeyEntry>{{'a', 0x10}, {'-', 0x07}}));
  EXPECT_EQ(m.pc.key_presses(), 2u);
}

// A dead key types nothing; the key after it types the composed letter.
TEST(TypedKeys, ADeadKeyThenALetterTypeTheComposedLetter) {
  testing_support::TestMachine m;
  hosts::TypedKeys typed;
  typed.key_down(m.pc, PcKey::LBracket, SDLK_UNKNOWN);
  typed.key_down(m.pc, PcKey::E, SDLK_e);  // the dead key got no text
  typed.text(m.pc, "ê");
  typed.key_down(m.pc, PcKey::LBracket, SDLK_UNKNOWN);
  typed.key_down(m.pc, PcKey::Q, SDLK_a);
  typed.text(m.pc, "^a");  // did not combine: both characters
  typed.key_down(m.pc, PcKey::E, SDLK_e);
  typed.text(m.pc, "€");  // not in the code page
  EXPECT_FALSE(typed.settle(m.pc));
  EXPECT_EQ(buffered(m.pc), (std::vector<KeyEntry>{{0x88, 0x12}, {'^', 0x10}, {'a', 0x10}}));
  EXPECT_EQ(m.pc.key_presses(), 6u);  // every key went down, the unpaired one included
}

TEST(TypedKeys, AWaitingKeyWithoutTextTypesNothingWhenTheEventsRunOut) {
  testing_support::TestMachine m;
  hosts::TypedKeys typed;
  typed.key_down(m.pc, PcKey::Equals, SDLK_UNKNOWN);
  EXPECT_TRUE(typed.settle(m.pc));
  EXPECT_FALSE(typed.settle(m.pc));
  EXPECT_EQ(m.pc.key_presses(), 1u);
  EXPECT_TRUE(buffered(m.pc).empty());
}

TEST(TypedKeys, CtrlAndAltGoByTheMarkedLetterAtOnceAndDropTheirText) {
  testing_support::TestMachine m;
  hosts::TypedKeys typed;
  m.pc.key_event(PcKey::LCtrl, true);
  typed.key_down(m.pc, PcKey::Q, SDLK_a);
  EXPECT_EQ(m.pc.key_presses(), 2u);
  m.pc.key_event(PcKey::LCtrl, false);
  m.pc.key_event(PcKey::LAlt, true);
  typed.key_down(m.pc, PcKey::Semicolon, SDLK_m);
  EXPECT_FALSE(typed.text(m.pc, "m"));  // Alt+M has reached the PC already
  EXPECT_EQ(buffered(m.pc), (std::vector<KeyEntry>{{1, 0x10}, {0, 0x27}}));
}

// Keys outside the main block do not wait, and their text is not typed again.
TEST(TypedKeys, TheKeypadAndControlKeysGoStraightThrough) {
  testing_support::TestMachine m;
  hosts::TypedKeys typed;
  m.pc.set_num_lock(true);
  typed.key_down(m.pc, PcKey::Kp1, SDLK_KP_1);
  EXPECT_FALSE(typed.text(m.pc, "1"));
  typed.key_down(m.pc, PcKey::KpPeriod, SDLK_KP_PERIOD);
  EXPECT_FALSE(typed.text(m.pc, ","));  // a German keypad's comma is still the point
  typed.key_down(m.pc, PcKey::Enter, SDLK_RETURN);
  EXPECT_EQ(buffered(m.pc), (std::vector<KeyEntry>{{'1', 0x4F}, {'.', 0x53}, {13, 0x1C}}));
}

}  // namespace
