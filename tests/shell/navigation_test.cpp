/*
 * Checks what a page does with the key that ends its wait, given the order in which Ctrl and Alt
 * are tested and the action Alt stands for. The first tests run navigation_check on a scripted
 * machine through check, which folds a returned result, a jump to the main menu and a script that
 * ran out into one Outcome. The last test gives decide_navigation the held keys directly, with no
 * machine or waiting.
 */
#include "shell/navigation.h"

#include <gtest/gtest.h>

#include "bios/machine_access.h"
#include "hosts/headless/headless_run.h"
#include "shell/exits.h"

namespace {

using shell::AltAction;
using shell::NavDecision;
using shell::NavResult;
using shell::TestOrder;

// Look at to_menu before result: a jump to the menu leaves result at its default, Next. waits is 0
// unless the keys ran out during the wait, which sets it to -1.
struct Outcome {
  bool to_menu = false;
  NavResult result = NavResult::Next;
  int bells = 0;
  std::size_t buffered = 0;
  int waits = 0;  // key presses taken
};

Outcome check(const char* keys, TestOrder order, AltAction alt, bool flush) {
  hosts::HeadlessSession s(hosts::parse_script(keys), machine::kVgaColour);
  // navigation_check is not handed a machine, so this one must be attached first. It lives only as
  // long as this call, and each check attaches its own.
  bios::attach_machine(&s.pc);
  Outcome o;
  try {
    o.result = shell::navigation_check(order, alt, flush);
  } catch (const shell::ToMainMenu&) {
    o.to_menu = true;
  } catch (const machine::RunEnded&) {
    o.result = NavResult::ShowAgain;  // still waiting when the keys ran out
    o.waits = -1;
  }
  // Placed after the handlers so that bells are counted however the wait ended, even when it was
  // left by an exception.
  s.host.collect_sounds(s.pc);
  for (const auto& snd : s.host.sounds()) o.bells += snd.kind == machine::SoundKind::Bell;
  o.buffered = s.pc.keys_buffered();
  return o;
}

TEST(NavigationCheck, CtrlFirstAltFirstAndAltOnly) {
  EXPECT_TRUE(check("Ctrl+x", TestOrder::CtrlFirst, AltAction::Back, false).to_menu);
  EXPECT_TRUE(check("Ctrl+Alt+x", TestOrder::CtrlFirst, AltAction::Back, false).to_menu);
  // The same keys as the line above, but here Alt is tested first and wins over Ctrl.
  EXPECT_EQ(check("Ctrl+Alt+x", TestOrder::AltFirst, AltAction::Back, false).result, NavResult::Back);
  EXPECT_TRUE(check("Ctrl+x", TestOrder::AltFirst, AltAction::Back, false).to_menu);
  const auto alt_only = check("Ctrl+x", TestOrder::AltOnly, AltAction::Back, false);
  EXPECT_FALSE(alt_only.to_menu);  // a held Ctrl counts as any other key
  EXPECT_EQ(alt_only.result, NavResult::Next);
  // The right-hand keys count like the left-hand ones, and either ends the wait with no other key
  // pressed.
  EXPECT_EQ(check("RCtrl", TestOrder::CtrlFirst, AltAction::Back, false).to_menu, true);
  EXPECT_EQ(check("RAlt", TestOrder::CtrlFirst, AltAction::Back, false).result, NavResult::Back);
}

TEST(NavigationCheck, TheFiveAltActions) {
  EXPECT_EQ(check("Alt+x", TestOrder::CtrlFirst, AltAction::Back, false).result, NavResult::Back);
  EXPECT_TRUE(check("Alt+x", TestOrder::CtrlFirst, AltAction::Menu, false).to_menu);
  const auto show = check("Alt+x", TestOrder::CtrlFirst, AltAction::BeepShowAgain, false);
  EXPECT_EQ(show.result, NavResult::ShowAgain);
  EXPECT_EQ(show.bells, 1);
  const auto wait_again = check("Alt+x", TestOrder::CtrlFirst, AltAction::BeepWaitAgain, false);
  EXPECT_EQ(wait_again.waits, -1);  // it waits for another key without returning
  EXPECT_EQ(wait_again.bells, 1);
  // The bell answers Alt+x and the wait goes on; "y", with nothing held, then ends it.
  EXPECT_EQ(check("Alt+x y", TestOrder::CtrlFirst, AltAction::BeepWaitAgain, false).result, NavResult::Next);
  const auto go_on = check("Alt+x", TestOrder::CtrlFirst, AltAction::BeepGoOn, true);
  EXPECT_EQ(go_on.result, NavResult::Next);
  EXPECT_EQ(go_on.bells, 1);
  EXPECT_EQ(go_on.buffered, 0u);  // going on flushes as any key would
}

TEST(NavigationCheck, KeysAlreadyTypedDoNotEndTheWaitAndThePressedKeyStays) {
  // Built by hand instead of through check, because the "a" has to be in the buffer before the
  // wait begins.
  hosts::HeadlessSession s(hosts::parse_script("q"), machine::kVgaColour);
  bios::attach_machine(&s.pc);
  s.pc.key_event(machine::PcKey::A, true);  // typed ahead
  s.pc.key_event(machine::PcKey::A, false);
  EXPECT_EQ(shell::navigation_check(TestOrder::CtrlFirst, AltAction::Back, false), NavResult::Next);
  // Without a flush both keys are left, the early "a" and the "q" that ended the wait, and they
  // are read in the order typed.
  EXPECT_EQ(s.pc.keys_buffered(), 2u);
  EXPECT_EQ(s.pc.read_key()->ch, 'a');
  EXPECT_EQ(s.pc.read_key()->ch, 'q');
  // With a flush the key that ended the wait is removed too.
  EXPECT_EQ(check("q", TestOrder::CtrlFirst, AltAction::Back, true).buffered, 0u);
}

// The decision alone, for the held keys a test order and an Alt action meet.
struct DecisionCase {
  TestOrder order;
  AltAction alt;
  bool ctrl, alt_held;
  NavDecision expected;
};

// AltAction keeps a prefix because it has a Back, as NavDecision does, and the bare name would be
// ambiguous.
TEST(NavigationDecision, FollowsTheTestOrderAndTheAltAction) {
  using enum TestOrder;
  using Alt = AltAction;
  using enum NavDecision;
  // The rows with both keys held tell the orders apart: with Alt::Back, CtrlFirst gives MainMenu
  // while AltFirst and AltOnly give Back. With Ctrl alone, AltOnly gives Next where the other two
  // give MainMenu.
  const DecisionCase cases[] = {
      {CtrlFirst, Alt::Back, false, false, Next},
      {CtrlFirst, Alt::Back, true, false, MainMenu},
      {CtrlFirst, Alt::Back, true, true, MainMenu},  // Ctrl is tested first
      {CtrlFirst, Alt::Back, false, true, Back},
      {CtrlFirst, Alt::Menu, false, true, MainMenu},
      {CtrlFirst, Alt::Menu, false, false, Next},
      {CtrlFirst, Alt::BeepShowAgain, false, true, BellShowAgain},
      {CtrlFirst, Alt::BeepWaitAgain, false, true, BellWaitAgain},
      {CtrlFirst, Alt::BeepGoOn, false, true, BellGoOn},
      {CtrlFirst, Alt::BeepGoOn, true, true, MainMenu},
      {AltFirst, Alt::Back, true, true, Back},  // Alt is tested first
      {AltFirst, Alt::BeepGoOn, true, true, BellGoOn},  // and Ctrl is then not tested
      {AltFirst, Alt::Back, true, false, MainMenu},
      {AltFirst, Alt::Back, false, false, Next},
      {AltOnly, Alt::Back, true, false, Next},  // a held Ctrl counts as any other key
      {AltOnly, Alt::Back, true, true, Back},
      {AltOnly, Alt::Menu, false, true, MainMenu},
      {AltOnly, Alt::BeepShowAgain, false, false, Next},
  };
  // A failed row does not stop the loop, so the message gives the order, action and held keys that
  // identify it.
  for (const DecisionCase& c : cases)
    EXPECT_EQ(shell::decide_navigation(c.order, c.alt, c.ctrl, c.alt_held), c.expected)
        << "order " << static_cast<int>(c.order) << ", Alt action " << static_cast<int>(c.alt) << ", Ctrl "
        << c.ctrl << ", Alt " << c.alt_held;
}

}  // namespace
