// Lesson G: circle trigonometry with counter-clockwise and clockwise ray
// rotation, the reference angle and the signs by quadrant, then the
// practice of building and solving triangles in any quadrant.
#pragma once

#include <span>

#include "lessons/figure_page.h"

namespace lessons {

// Runs the lesson on one graphics page. Leaves for the main menu when Ctrl
// is held at one of its tests, otherwise for the Help sequence once the
// practice is over.
[[noreturn]] void run_circle_rotation_lesson();

// The narration the lesson writes between the demonstrations and the
// practice, and the band under the figure that is cleared before each but
// the first (the last goes with the practice's page).
std::span<const StepNarration> circle_lesson_narration();
ClearBox circle_lesson_band();

}  // namespace lessons
