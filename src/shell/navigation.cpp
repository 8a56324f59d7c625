/*
 * Turns a key press and the modifiers held at that moment into where a sequence goes next.
 * decide_navigation only maps values and touches no machine state; navigation_check feeds it the
 * live key states and carries out its answer.
 */
#include "shell/navigation.h"

#include "bios/keyboard_state.h"
#include "bios/machine_access.h"
#include "shell/exits.h"
#include "sound/sound.h"

namespace shell {

void wait_for_key_press() { bios::pc().wait_key_press(); }

NavDecision decide_navigation(TestOrder order, AltAction alt, bool ctrl_held, bool alt_held) {
  // Under AltOnly a held Ctrl counts as any other key.
  const bool ctrl = order != TestOrder::AltOnly && ctrl_held;
  if (order == TestOrder::CtrlFirst && ctrl) return NavDecision::MainMenu;
  // With Ctrl and Alt both down, CtrlFirst has already chosen the menu, while AltFirst and AltOnly
  // follow the Alt action here.
  if (alt_held) {
    switch (alt) {
      case AltAction::Back: return NavDecision::Back;
      case AltAction::Menu: return NavDecision::MainMenu;
      case AltAction::BeepShowAgain: return NavDecision::BellShowAgain;
      case AltAction::BeepWaitAgain: return NavDecision::BellWaitAgain;
      case AltAction::BeepGoOn: return NavDecision::BellGoOn;
    }
  }
  if (order == TestOrder::AltFirst && ctrl) return NavDecision::MainMenu;
  return NavDecision::Next;
}

NavResult navigation_check(TestOrder order, AltAction alt, bool flush_after) {
  while (true) {
    wait_for_key_press();
    switch (decide_navigation(order, alt, bios::ctrl_is_down(), bios::alt_is_down())) {
      // This throws, so control cannot fall through to Back.
      case NavDecision::MainMenu: return_to_main_menu();
      case NavDecision::Back: return NavResult::Back;
      case NavDecision::BellShowAgain: sound::system_bell(); return NavResult::ShowAgain;
      case NavDecision::BellWaitAgain: sound::system_bell(); continue;
      case NavDecision::BellGoOn: sound::system_bell(); break;
      case NavDecision::Next: break;
    }
    // Reached by Next and BellGoOn alone; Back and ShowAgain return without emptying the buffer.
    if (flush_after) bios::flush_keyboard();
    return NavResult::Next;
  }
}

}  // namespace shell
