#include <gtest/gtest.h>

#include <ostream>

#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "screen/adapter.h"
#include "screen/keyboard_state.h"
#include "screen/machine_access.h"
#include "screen/timing.h"
#include "test_machine.h"

using machine::KeyEntry;
using machine::Keyboard;
using machine::PcKey;

namespace {

struct Translation {
  std::vector<PcKey> held;
  PcKey key;
  KeyEntry expected;
};

void PrintTo(const Translation& t, std::ostream* os) {
  *os << "key " << static_cast<int>(t.key) << " with " << t.held.size() << " held";
}

class Translate : public ::testing::TestWithParam<Translation> {};

TEST_P(Translate, AsTheBiosDoes) {
  Keyboard kb;
  for (auto k : GetParam().held) kb.press(k);
  kb.press(GetParam().key);
  auto e = kb.pop();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(*e, GetParam().expected) << int(e->ch) << " " << int(e->scan);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Translate,
    ::testing::Values(Translation{{}, PcKey::A, {'a', 0x1E}}, Translation{{PcKey::LShift}, PcKey::A, {'A', 0x1E}},
                      Translation{{PcKey::RShift}, PcKey::D1, {'!', 0x02}},
                      Translation{{PcKey::LCtrl}, PcKey::C, {3, 0x2E}},
                      Translation{{PcKey::RCtrl}, PcKey::Enter, {10, 0x1C}},
                      Translation{{PcKey::LAlt}, PcKey::X, {0, 0x2D}},
                      Translation{{}, PcKey::F1, {0, 0x3B}}, Translation{{PcKey::LShift}, PcKey::F1, {0, 0x54}},
                      Translation{{}, PcKey::F12, {0, 0x86}}, Translation{{}, PcKey::Left, {0, 0x4B}},
                      Translation{{}, PcKey::Enter, {13, 0x1C}}, Translation{{}, PcKey::Esc, {27, 0x01}},
                      Translation{{}, PcKey::Backspace, {8, 0x0E}}, Translation{{}, PcKey::Space, {' ', 0x39}}));

TEST(Keyboard, ModifiersAloneTypeNothingAndCtrlAltLetterNeither) {
  Keyboard kb;
  for (auto k : {PcKey::LCtrl, PcKey::RCtrl, PcKey::LAlt, PcKey::RAlt, PcKey::LShift}) kb.press(k);
  EXPECT_EQ(kb.size(), 0u);
  kb.press(PcKey::X);  // Ctrl+Alt+x
  EXPECT_EQ(kb.size(), 0u);
}

TEST(Keyboard, BufferHoldsFifteenKeysAndDropsTheRest) {
  Keyboard kb;
  for (int i = 0; i < 20; ++i) kb.press(i % 2 ? PcKey::A : PcKey::B);
  EXPECT_EQ(kb.size(), 15u);
  EXPECT_EQ(kb.pop()->ch, 'b');  // the oldest stays first
  kb.flush();
  EXPECT_EQ(kb.size(), 0u);
  EXPECT_FALSE(kb.pop().has_value());
}

using testing_support::ClockHost;

TEST(KeyState, LeftAndRightCtrlAndAltBothCount) {
  ClockHost host;
  machine::Machine pc(host);
  screen::attach_machine(&pc);
  EXPECT_FALSE(screen::ctrl_is_down());
  pc.key_event(PcKey::RCtrl, true);
  EXPECT_TRUE(screen::ctrl_is_down());
  EXPECT_EQ(pc.keys_buffered(), 0u);  // a lone Ctrl leaves the buffer empty
  EXPECT_EQ(pc.key_presses(), 1u);    // but it is a key press
  pc.key_event(PcKey::RCtrl, false);
  pc.key_event(PcKey::LAlt, true);
  EXPECT_FALSE(screen::ctrl_is_down());
  EXPECT_TRUE(screen::alt_is_down());
  pc.key_event(PcKey::RAlt, true);
  pc.key_event(PcKey::LAlt, false);
  EXPECT_TRUE(screen::alt_is_down());  // the right one is still down
  pc.key_event(PcKey::RAlt, false);
  EXPECT_FALSE(screen::alt_is_down());
  EXPECT_EQ(pc.key_presses(), 3u);  // releases are not presses
}

TEST(Timer, WaitTicksWaitsForTickBoundaries) {
  ClockHost host;
  machine::Machine pc(host);
  screen::attach_machine(&pc);
  host.t = 1000;
  screen::wait_ticks(0);
  screen::wait_ticks(-3);
  EXPECT_EQ(host.t, 1000u);
  screen::wait_ticks(1);  // to the next boundary only
  EXPECT_EQ(host.t, machine::kCyclesPerTick);
  screen::wait_ticks(3);
  EXPECT_EQ(host.t, 4 * machine::kCyclesPerTick);
}

TEST(Timer, CountsAtTheBiosRateAndWrapsAtMidnight) {
  ClockHost host;
  machine::Machine pc(host, machine::kVgaColour, machine::kTicksPerDay - 2);
  screen::attach_machine(&pc);
  EXPECT_EQ(screen::tick_count(), 0x1800AEu);
  screen::wait_ticks(1);
  EXPECT_EQ(screen::tick_count(), 0x1800AFu);
  screen::wait_ticks(1);  // the low byte changes from AF to 00: the wait still ends
  EXPECT_EQ(screen::tick_count(), 0u);
  host.t = machine::seconds(10) + 2 * machine::kCyclesPerTick;
  EXPECT_EQ(screen::tick_count(), 182u);  // 18.2065 a second
}

TEST(Adapter, EachKindOfAdapterIsIdentifiedAndRemembered) {
  for (int code = 1; code <= 11; ++code) {
    ClockHost host;
    machine::Machine pc(host, static_cast<machine::AdapterCode>(code));
    screen::attach_machine(&pc);
    EXPECT_EQ(screen::detect_adapter(), code);
    const bool mono = code == 1 || code == 2 || code == 4 || code == 6;
    EXPECT_EQ(screen::display_info().text_segment, mono ? 0xB000 : 0xB800) << code;
    EXPECT_EQ(screen::display_info().retrace_port, code == 3 ? 0x3DA : 0) << code;
    EXPECT_EQ(screen::detect_adapter(), code);
  }
}

}  // namespace
