// The open-ended practice that ends the circle lesson: the student gives
// angle A, one side letter and its length, and the program solves and draws
// the triangle, round after round.
#pragma once

namespace lesson_routines {

// Runs practice rounds on the lesson's page (its frame and bottom caption
// stay). Returns only when Ctrl was held at one of its Ctrl tests.
void circle_practice();

}  // namespace lesson_routines
