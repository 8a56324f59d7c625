// The after-page protocol every page of the course follows: wait for a key,
// then a held Ctrl goes to the main menu and a held Alt backs up (or beeps
// where there is nothing to back up to).
#pragma once

namespace shell {

enum class TestOrder { CtrlFirst, AltFirst, AltOnly };

enum class AltAction {
  Back,           // re-run the previous step from its display
  Menu,           // return_to_main_menu
  BeepShowAgain,  // bell, then show the page again and repeat the check
  BeepWaitAgain,  // bell, then wait again without redrawing
  BeepGoOn,       // bell, then go on as for any other key
};

// What the caller does next. Ctrl (and Alt with the action Menu) never come
// back: they leave through return_to_main_menu.
enum class NavResult { Next, Back, ShowAgain };

// Waits for a key press (lone modifiers too; keys already buffered do not
// count, and the pressed key's character stays buffered), then tests the held
// modifiers in the given order.
NavResult navigation_check(TestOrder order, AltAction alt, bool flush_after);

// What a key press at a navigation check leads to, from the modifiers held
// at that moment.
enum class NavDecision {
  MainMenu,       // return_to_main_menu
  Next,           // go on
  Back,           // back up
  BellShowAgain,  // the bell, then show the page again
  BellWaitAgain,  // the bell, then wait for another key
  BellGoOn,       // the bell, then go on
};
NavDecision decide_navigation(TestOrder order, AltAction alt, bool ctrl_held, bool alt_held);

// Waits for the next key press, including Shift, Ctrl or Alt alone.
void wait_for_key_press();

}  // namespace shell
