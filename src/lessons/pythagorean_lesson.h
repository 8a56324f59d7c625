// Menu choice E: the Pythagorean theorem stated, shown on a labelled right
// triangle, demonstrated with the squares on its sides, then practised by
// computing any side from the other two.
#pragma once

namespace lessons {

// Runs the lesson; leaves only for the main menu, when Ctrl is held.
[[noreturn]] void run_pythagorean_lesson();

}  // namespace lessons
