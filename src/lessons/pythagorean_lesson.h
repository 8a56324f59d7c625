// Menu choice E: the Pythagorean theorem stated, shown on a labelled right
// triangle, demonstrated with the squares on its sides, then practised by
// computing any side from the other two.
#pragma once

#include "lesson_routines/value_entry.h"

namespace lessons {

// Runs the lesson; leaves only for the main menu, when Ctrl is held.
[[noreturn]] void run_pythagorean_lesson();

// How the practice chosen with LETTER ('A', 'B' or 'C', the side it computes)
// asks for its first known side, and for the second once the first is FIRST.
// Throws std::invalid_argument for another letter.
lesson_routines::ValueEntry pythagorean_first_entry(char letter);
lesson_routines::ValueEntry pythagorean_second_entry(char letter, float first);

}  // namespace lessons
