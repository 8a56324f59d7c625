/*
 * Plays key scripts through a simulated PC and checks when each key arrives and when the run ends.
 * Most tests parse a script into a host, build a machine on it and let the machine's waits pull
 * the tokens, so keys move forward only when the program under test waits. Time is the host's own
 * clock, which jumps to the end of a wait, so minutes of program time cost almost nothing. The
 * table test skips the machine and checks the scheduling function directly.
 */
#include "hosts/scripted_host.h"

#include <gtest/gtest.h>

#include <optional>

#include "machine/machine.h"

namespace {

using machine::WaitKind;

TEST(ScriptedHost, ChordsAreHeldUntilTheNextWait) {
  hosts::ScriptedHost host(hosts::parse_script("Ctrl+x a"));
  machine::Machine pc(host);
  pc.wait_key_press();
  EXPECT_TRUE(pc.ctrl_held());
  // The control character is the letter's place in the alphabet: 'x' is 0x78, and 0x78 & 0x1F =
  // 24.
  EXPECT_EQ(pc.read_key()->ch, 24);  // Ctrl+x
  pc.wait_key_press();               // the chord comes up first
  EXPECT_FALSE(pc.ctrl_held());
  EXPECT_EQ(pc.read_key()->ch, 'a');
  EXPECT_THROW(pc.wait_key_press(), machine::RunEnded);  // the script is used up
}

// Characters no US key types reach the PC as a layout types them, in its
// character set: the same keys the window types from a French or German layout.
TEST(ScriptedHost, AccentedCharactersArriveAsThePcCharacter) {
  // One bare token and one quoted run give four key presses in order, so the loop below needs one
  // wait for each character.
  hosts::ScriptedHost host(hosts::parse_script("é \"ñü£\""));
  machine::Machine pc(host);
  // Code page 437 values: 130 is é, 164 ñ, 129 ü and 156 £.
  for (const int ch : {130, 164, 129, 156}) {
    pc.wait_key_press();
    EXPECT_EQ(pc.read_key()->ch, ch);
  }
  EXPECT_THROW(pc.wait_key_press(), machine::RunEnded);
}

TEST(ScriptedHost, TimeWaitsPassAtOnceAndWaitTokensDelayKeys) {
  hosts::ScriptedHost host(hosts::parse_script("wait:10 a"));
  machine::Machine pc(host);
  EXPECT_FALSE(pc.wait_key_press(machine::ticks(4)));  // a pause runs out before the key comes
  EXPECT_EQ(host.now(), machine::ticks(4));
  EXPECT_TRUE(pc.wait_key_press());
  // The key's due time is fixed when the wait token is taken at time 0. The pause that ended at
  // tick 4 does not push it back, so the key comes at tick 10 and not at 14.
  EXPECT_EQ(host.now(), machine::ticks(10));
}

TEST(ScriptedHost, HoldChangesAModifierWithoutAPress) {
  hosts::ScriptedHost host(hosts::parse_script("hold:Alt b release:Alt"));
  machine::Machine pc(host);
  pc.wait_key_press();
  EXPECT_TRUE(pc.alt_held());
  // Only b counts as a press; the held Alt does not.
  EXPECT_EQ(pc.key_presses(), 1u);
  EXPECT_EQ(pc.read_key()->scan, 0x30);  // Alt+b
  EXPECT_THROW(pc.wait_key_press(), machine::RunEnded);
  // The release token after the last key still takes effect in the wait that ends the run.
  EXPECT_FALSE(pc.alt_held());
}

TEST(ScriptedHost, AProgramThatNeverWaitsForAKeyIsStopped) {
  hosts::ScriptedHost host({});
  machine::Machine pc(host);
  // The exception is the loop's only way out. Each pass moves the host's clock on by a minute, so
  // the limit is reached after about thirty passes.
  try {
    while (true) pc.wait_until(host.now() + machine::seconds(60));
  } catch (const machine::RunEnded& e) {
    EXPECT_EQ(e.exit_code, 3);
    EXPECT_GE(host.now(), machine::seconds(30 * 60));
  }
}

// The scheduling alone: what one wait does with the script, case by case.
struct TurnCase {
  const char* name;
  const char* script;
  // Written as {next, due, timed}: the index of the next token, the time set by a wait token, and
  // whether the next token is still held back until that time.
  hosts::ScriptClock clock;
  // Empty means that the wait has no end of its own.
  std::optional<machine::Cycles> deadline;
  WaitKind kind;
  hosts::ScriptTurn::Kind expected;
  machine::Cycles at;
  hosts::ScriptClock after;
};

TEST(ScriptTurn, TokensComeAtInputWaitsOrWhenTheirWaitIsOver) {
  using Kind = hosts::ScriptTurn::Kind;
  using machine::ticks;
  // A start other than zero tells absolute times from lengths: wait:5 taken here must give 105,
  // not 5.
  const machine::Cycles now = ticks(100);
  // Take "wait:5 x" with a deadline of 102: the wait token is used up (next 1) and x falls due at
  // 105, after the deadline, so the turn passes at 102 with timed still set. Typing a key clears
  // timed but leaves the old due time in place, which is why {2, ticks(105), false} is expected.
  const TurnCase cases[] = {
      {"a key wait with the script used up ends the run", "", {}, {}, WaitKind::Key, Kind::EndRun, now, {}},
      {"a poll counts as a key wait", "", {}, {}, WaitKind::Poll, Kind::EndRun, now, {}},
      {"a time wait with the script used up runs out", "", {}, ticks(104), WaitKind::Time, Kind::Pass, ticks(104), {}},
      {"a busy wait without a deadline passes at once", "x", {}, {}, WaitKind::Busy, Kind::Pass, now, {}},
      {"a key is not typed during a busy wait", "x", {}, ticks(103), WaitKind::Busy, Kind::Pass, ticks(103), {}},
      {"a key wait types the next key at once", "x y", {}, {}, WaitKind::Key, Kind::Type, now, {1, 0, false}},
      {"a pause a key can end types it too", "x", {}, ticks(150), WaitKind::Time, Kind::Type, now, {1, 0, false}},
      {"a wait token times the key after it", "wait:5 x", {}, {}, WaitKind::Key, Kind::Type, ticks(105),
       {2, ticks(105), false}},
      {"a deadline before the timed key ends the wait first", "wait:5 x", {}, ticks(102), WaitKind::Key, Kind::Pass,
       ticks(102), {1, ticks(105), true}},
      {"a wait token is taken at a busy wait", "wait:5 x", {}, ticks(101), WaitKind::Busy, Kind::Pass, ticks(101),
       {1, ticks(105), true}},
      {"a timed key comes during a busy wait", "x", {0, ticks(102), true}, ticks(110), WaitKind::Busy, Kind::Type,
       ticks(102), {1, ticks(102), false}},
      {"a timed key already due is typed now", "x", {0, ticks(90), true}, ticks(110), WaitKind::Busy, Kind::Type, now,
       {1, ticks(90), false}},
      {"a trailing wait token leaves the script used up", "wait:5", {}, {}, WaitKind::Key, Kind::EndRun, now,
       {1, ticks(105), true}},
      {"a second wait token is typed when the first has run out", "wait:5 wait:2 x", {}, {}, WaitKind::Key,
       Kind::Type, ticks(105), {2, ticks(105), false}},
  };
  for (const TurnCase& c : cases) {
    hosts::Script script = hosts::parse_script(c.script);
    const hosts::ScriptTurn turn = hosts::next_script_turn(script, c.clock, now, c.deadline, c.kind);
    EXPECT_EQ(turn.kind, c.expected) << c.name;
    EXPECT_EQ(turn.at, c.at) << c.name;
    // With "wait:5 x" typed, next is 2 and the token is 1, the x. Turns that type nothing must
    // report 0.
    EXPECT_EQ(turn.token, c.expected == Kind::Type ? c.after.next - 1 : 0) << c.name;  // the token just passed
    EXPECT_EQ(turn.clock.next, c.after.next) << c.name;
    EXPECT_EQ(turn.clock.due, c.after.due) << c.name;
    EXPECT_EQ(turn.clock.timed, c.after.timed) << c.name;
  }
}

// A key wait as long as the script makes it (here about 37 minutes) is
// waiting for a key all along: the 30 minutes count from its end.
TEST(ScriptedHost, ThirtyMinutesCountFromTheEndOfTheLastKeyWait) {
  hosts::ScriptedHost host(hosts::parse_script("wait:40000 a"));
  machine::Machine pc(host);
  EXPECT_TRUE(pc.wait_key_press());
  const machine::Cycles key_at = host.now();
  EXPECT_EQ(key_at, machine::ticks(40000));
  // By now the clock is far past 30 minutes, so this short wait would throw if the limit counted
  // from the start of the run.
  EXPECT_NO_THROW(pc.wait_until(key_at + machine::ticks(10)));
  try {
    while (true) pc.wait_until(host.now() + machine::seconds(60));
  } catch (const machine::RunEnded& e) {
    EXPECT_EQ(e.exit_code, 3);
    EXPECT_GE(host.now() - key_at, machine::seconds(30 * 60));
    // The clock moves in steps of 60 seconds, so the end may overshoot the limit by up to one
    // step.
    EXPECT_LE(host.now() - key_at, machine::seconds(31 * 60));
  }
}

}  // namespace
