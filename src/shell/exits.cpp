/*
 * Ends an activity by throwing: run_program catches ToMainMenu and ToHelpSequence in its loop but
 * lets machine::RunEnded through, so closing_sequence ends the run with exit code 0.
 */
#include "shell/exits.h"

#include "bios/keyboard_state.h"
#include "bios/machine_access.h"
#include "screen/show_screen.h"
#include "shell/navigation.h"

namespace shell {

void return_to_main_menu() {
  bios::pc().set_mode(machine::VideoMode::Text80x25);
  bios::pc().set_cursor_visible(false);
  throw ToMainMenu{};
}

void enter_help_sequence() { throw ToHelpSequence{}; }

void closing_sequence() {
  screen::show_screen(screen::S79, 0);
  wait_for_key_press();
  bios::flush_keyboard();
  bios::pc().set_mode(machine::VideoMode::Text80x25);
  throw machine::RunEnded{0, ""};
}

}  // namespace shell
