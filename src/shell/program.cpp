#include "shell/program.h"

#include "shell/exits.h"

namespace shell {

void run_program(const std::vector<std::string>& args, std::span<const MenuLesson> lessons) {
  enum class Next { Menu, Help } next = Next::Menu;
  forget_menu_visits();
  try {
    start_up(args);
  } catch (const ToMainMenu&) {
  }
  // The activity loop: every exit unwinds to here, so each visit of the
  // menu starts from the same stack depth.
  while (true) {
    try {
      if (next == Next::Help) {
        next = Next::Menu;
        help_sequence();
      }
      main_menu(lessons);
    } catch (const ToMainMenu&) {
      next = Next::Menu;
    } catch (const ToHelpSequence&) {
      next = Next::Help;
    }
  }
}

}  // namespace shell
