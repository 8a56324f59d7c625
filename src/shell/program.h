// The course from start to end: start-up and the title sequence, then the
// activity loop around the main menu.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace shell {

// A lesson the main menu starts: its menu letter and its routine, which
// ends through one of the exits.
struct MenuLesson {
  char choice;
  void (*run)();
};

// Runs the course with the program's own command-line words and the menu's
// lessons. Ends only by throwing machine::RunEnded (the closing sequence, or
// the host).
[[noreturn]] void run_program(const std::vector<std::string>& args, std::span<const MenuLesson> lessons);

// Start-up: the switch, the text mode, the adapter check, the title
// sequence, the welcome pages and the introduction.
void start_up(const std::vector<std::string>& args);

// The main menu: shows S06 and starts the chosen activity. Never returns
// normally: every activity ends through one of the exits.
void main_menu(std::span<const MenuLesson> lessons);

// The Help sequence (menu choice H; the circle lesson ends here too).
[[noreturn]] void help_sequence();

// How deep the stack stood at each visit of the main menu, so that a test
// can show that leaving an activity never nests calls.
struct MenuVisits {
  std::uint64_t count = 0;
  std::uintptr_t lowest_frame = 0;
  std::uintptr_t highest_frame = 0;
};
const MenuVisits& menu_visits();
void forget_menu_visits();

}  // namespace shell
