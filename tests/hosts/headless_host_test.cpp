/*
 * Scripted keys drive a machine on a simulated clock: each test parses a script into a host,
 * builds the machine on it, then alternates waits with checks of keys, modifiers and time. The
 * script advances during waits, so their order matters.
 */
#include "hosts/headless/headless_host.h"

#include <gtest/gtest.h>

#include "machine/machine.h"

namespace {

using machine::WaitKind;

TEST(HeadlessHost, ChordsAreHeldUntilTheNextWait) {
  hosts::HeadlessHost host(hosts::parse_script("Ctrl+x a"));
  machine::Machine pc(host);
  pc.wait_key_press();
  EXPECT_TRUE(pc.ctrl_held());
  // The control code is the letter's low five bits: 'x' is 0x78, and 0x78 & 0x1f = 24.
  EXPECT_EQ(pc.read_key()->ch, 24);  // Ctrl+x
  pc.wait_key_press();               // the chord comes up first
  EXPECT_FALSE(pc.ctrl_held());
  EXPECT_EQ(pc.read_key()->ch, 'a');
  EXPECT_THROW(pc.wait_key_press(), machine::RunEnded);  // the script is used up
}

TEST(HeadlessHost, TimeWaitsPassAtOnceAndWaitTokensDelayKeys) {
  hosts::HeadlessHost host(hosts::parse_script("wait:10 a"));
  machine::Machine pc(host);
  EXPECT_FALSE(pc.wait_key_press(machine::ticks(4)));  // a pause runs out before the key comes
  EXPECT_EQ(host.now(), machine::ticks(4));
  // Without a limit, this wait covers the remaining 6 of the 10 ticks.
  EXPECT_TRUE(pc.wait_key_press());
  EXPECT_EQ(host.now(), machine::ticks(10));
}

TEST(HeadlessHost, HoldChangesAModifierWithoutAPress) {
  hosts::HeadlessHost host(hosts::parse_script("hold:Alt b release:Alt"));
  machine::Machine pc(host);
  pc.wait_key_press();
  EXPECT_TRUE(pc.alt_held());
  EXPECT_EQ(pc.key_presses(), 1u);
  EXPECT_EQ(pc.read_key()->scan, 0x30);  // Alt+b
  // The trailing release still takes effect, though this wait ends the run.
  EXPECT_THROW(pc.wait_key_press(), machine::RunEnded);
  EXPECT_FALSE(pc.alt_held());
}

TEST(HeadlessHost, AProgramThatNeverWaitsForAKeyIsStopped) {
  hosts::HeadlessHost host({});
  machine::Machine pc(host);
  // Only RunEnded leaves this loop; 30 simulated minutes take 30 rounds.
  try {
    while (true) pc.wait_until(host.now() + machine::seconds(60));
  } catch (const machine::RunEnded& e) {
    EXPECT_EQ(e.exit_code, 3);
    EXPECT_GE(host.now(), machine::seconds(30 * 60));
  }
}

}  // namespace
