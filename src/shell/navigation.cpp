#include "shell/navigation.h"

#include "screen/keyboard_state.h"
#include "screen/machine_access.h"
#include "screen/show_screen.h"
#include "shell/exits.h"
#include "sound/sound.h"

namespace shell {

void wait_for_key_press() { screen::pc().wait_key_press(); }

NavResult navigation_check(TestOrder order, AltAction alt, bool flush_after) {
  while (true) {
    wait_for_key_press();
    const bool ctrl = order != TestOrder::AltOnly && screen::ctrl_is_down();
    const bool alt_held = screen::alt_is_down();
    if (order == TestOrder::CtrlFirst && ctrl) return_to_main_menu();
    if (alt_held) {
      switch (alt) {
        case AltAction::Back:
          return NavResult::Back;
        case AltAction::Menu:
          return_to_main_menu();
        case AltAction::BeepShowAgain:
          sound::system_bell();
          return NavResult::ShowAgain;
        case AltAction::BeepWaitAgain:
          sound::system_bell();
          continue;
        case AltAction::BeepGoOn:
          sound::system_bell();
          break;
      }
    } else if (order == TestOrder::AltFirst && ctrl) {
      return_to_main_menu();
    }
    if (flush_after) screen::flush_keyboard();
    return NavResult::Next;
  }
}

void run_page_sequence(std::span<const PageStep> steps) {
  std::size_t i = 0;
  while (i < steps.size()) {
    const PageStep& step = steps[i];
    screen::show_screen(*step.page, 0);
    switch (navigation_check(step.order, step.alt, step.flush_after)) {
      case NavResult::Next: ++i; break;
      case NavResult::Back: if (i > 0) --i; break;
      case NavResult::ShowAgain: break;
    }
  }
}

}  // namespace shell
