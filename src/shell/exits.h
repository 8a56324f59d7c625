// The ways an activity ends. None of them returns: each unwinds to the
// activity loop, so the menu is always entered from the same stack depth.
#pragma once

namespace shell {

// Thrown to reach the main menu; the activity loop catches it.
struct ToMainMenu {};
// Thrown to start the Help sequence (the circle lesson ends there).
struct ToHelpSequence {};

// Re-enters the 80 x 25 colour text mode with the cursor hidden, then the
// main menu: the one way back to the menu, whether the activity ends on a
// text page or on the graphics page.
[[noreturn]] void return_to_main_menu();
// Enters the Help sequence.
[[noreturn]] void enter_help_sequence();
// Shows the closing screen, waits for a key and ends the program.
[[noreturn]] void closing_sequence();

}  // namespace shell
