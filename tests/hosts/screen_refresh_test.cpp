#include "hosts/screen_refresh.h"

#include <gtest/gtest.h>

#include "machine/display.h"
#include "test_machine.h"

namespace {

using machine::Cycles;
using machine::kBlinkHalfPeriod;

struct Screen {
  testing_support::TestMachine m;
  hosts::ScreenRefresh refresh;
  // A text screen with the cursor hidden, shown once at time 0.
  Screen() {
    m.pc.set_mode(machine::VideoMode::Text80x25);
    m.pc.set_cursor_visible(false);
    EXPECT_TRUE(refresh.due(m.pc, 0));
  }
};

TEST(ScreenRefresh, ShowsAgainWhenTheMachineDrewOnly) {
  Screen s;
  EXPECT_FALSE(s.refresh.due(s.m.pc, 1));
  // Nothing blinks: the phase turning changes nothing.
  EXPECT_FALSE(s.refresh.due(s.m.pc, kBlinkHalfPeriod));
  s.m.pc.cell(0, 0) = {'A', 0x07};
  s.m.pc.touch();
  EXPECT_TRUE(s.refresh.due(s.m.pc, kBlinkHalfPeriod + 1));
  EXPECT_FALSE(s.refresh.due(s.m.pc, kBlinkHalfPeriod + 2));
}

// What blinks: a cell with the blink bit or the cursor, on the text screen only.
TEST(ScreenRefresh, ShowsAgainAtEachTurnOfTheBlinkPhaseWhileSomethingBlinks) {
  const struct {
    const char* what;
    bool blink_cell, cursor, graphics, blinks;
  } cases[] = {
      {"a blinking cell", true, false, false, true},
      {"the cursor", false, true, false, true},
      {"plain text", false, false, false, false},
      {"the graphics page", true, true, true, false},
  };
  for (const auto& c : cases) {
    Screen s;
    if (c.graphics) s.m.pc.set_mode(machine::VideoMode::Graphics640x350);
    if (c.blink_cell) s.m.pc.cell(3, 4) = {'B', 0x87};
    s.m.pc.set_cursor_visible(c.cursor);
    EXPECT_EQ(hosts::shows_blinking(s.m.pc), c.blinks) << c.what;
    EXPECT_TRUE(s.refresh.due(s.m.pc, 10)) << c.what;
    EXPECT_FALSE(s.refresh.due(s.m.pc, kBlinkHalfPeriod - 1)) << c.what;  // the same phase
    EXPECT_EQ(s.refresh.due(s.m.pc, kBlinkHalfPeriod), c.blinks) << c.what;
    EXPECT_FALSE(s.refresh.due(s.m.pc, 2 * kBlinkHalfPeriod - 1)) << c.what;
    EXPECT_EQ(s.refresh.due(s.m.pc, 2 * kBlinkHalfPeriod), c.blinks) << c.what;
    // Sleeping: up to the deadline, or the next turn when it blinks and that comes first.
    const Cycles t = 3 * kBlinkHalfPeriod + 5;
    EXPECT_EQ(s.refresh.wake(std::nullopt, t), c.blinks ? std::optional<Cycles>(4 * kBlinkHalfPeriod) : std::nullopt)
        << c.what;
    EXPECT_EQ(s.refresh.wake(t + 7, t), std::optional<Cycles>(t + 7)) << c.what;
    EXPECT_EQ(s.refresh.wake(t + kBlinkHalfPeriod, t), c.blinks ? 4 * kBlinkHalfPeriod : t + kBlinkHalfPeriod)
        << c.what;
  }
}

TEST(ScreenRefresh, MillisecondsRoundUpSoThatWakingIsNeverEarly) {
  const struct {
    Cycles wake, t;
    std::int64_t ms;
  } cases[] = {
      {100, 100, 0}, {50, 100, 0}, {101, 100, 1}, {machine::kPitHz, 0, 1000}, {machine::kPitHz + 1, 0, 1001},
      {1000 + machine::kPitHz / 1000, 1000, 1},  // just under a millisecond
  };
  for (const auto& c : cases) EXPECT_EQ(hosts::milliseconds_until(c.wake, c.t), c.ms) << c.wake << " " << c.t;
}

}  // namespace
