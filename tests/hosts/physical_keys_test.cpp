#include "hosts/physical_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using machine::PcKey;

// One row a key: no usage, name or PC key is there twice.
TEST(PhysicalKeys, EachKeyIsInTheTableOnce) {
  std::set<unsigned> usages;
  std::set<std::string_view> codes;
  std::set<PcKey> keys;
  for (const auto& k : hosts::kPhysicalKeys) {
    EXPECT_TRUE(usages.insert(k.usb_usage).second) << k.code;
    EXPECT_TRUE(codes.insert(k.code).second) << k.code;
    EXPECT_TRUE(keys.insert(k.key).second) << k.code;
    EXPECT_NE(k.key, PcKey::None) << k.code;
  }
}

// The same key found by its usage and by its name: the letters are in
// alphabetical order on the one side and in keyboard order on the other,
// and the grey keys are not the keypad's.
TEST(PhysicalKeys, UsageAndNameFindTheSameKey) {
  const struct {
    unsigned usage;
    const char* code;
    PcKey key;
  } cases[] = {
      {0x04, "KeyA", PcKey::A},           {0x14, "KeyQ", PcKey::Q},           {0x1D, "KeyZ", PcKey::Z},
      {0x1E, "Digit1", PcKey::D1},        {0x27, "Digit0", PcKey::D0},        {0x28, "Enter", PcKey::Enter},
      {0x58, "NumpadEnter", PcKey::KpEnter}, {0x52, "ArrowUp", PcKey::Up},    {0x60, "Numpad8", PcKey::Kp8},
      {0x4A, "Home", PcKey::Home},        {0x5F, "Numpad7", PcKey::Kp7},      {0x54, "NumpadDivide", PcKey::KpDivide},
      {0x38, "Slash", PcKey::Slash},      {0x64, "IntlBackslash", PcKey::NonUsBackslash},
      {0xE0, "ControlLeft", PcKey::LCtrl}, {0xE4, "ControlRight", PcKey::RCtrl}, {0xE6, "AltRight", PcKey::RAlt},
      {0x3A, "F1", PcKey::F1},            {0x45, "F12", PcKey::F12},          {0x53, "NumLock", PcKey::NumLock},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hosts::pc_key_at_usb_usage(c.usage), c.key) << c.code;
    EXPECT_EQ(hosts::pc_key_at_code(c.code), c.key) << c.code;
  }
}

TEST(PhysicalKeys, KeysThePcLacksAreNone) {
  for (unsigned usage : {0x00u, 0x46u, 0x48u, 0x65u, 0xE3u, 0xE7u, 0xFFu})
    EXPECT_EQ(hosts::pc_key_at_usb_usage(usage), PcKey::None) << usage;
  for (const char* code : {"", "MetaLeft", "PrintScreen", "Pause", "keya", "KeyA "})
    EXPECT_EQ(hosts::pc_key_at_code(code), PcKey::None) << code;
}

}  // namespace
