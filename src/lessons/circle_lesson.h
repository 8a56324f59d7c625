// Lesson G: circle trigonometry with counter-clockwise and clockwise ray
// rotation, the reference angle and the signs by quadrant, then the
// practice of building and solving triangles in any quadrant.
#pragma once

namespace lessons {

// Runs the lesson on one graphics page. Leaves for the main menu when Ctrl
// is held at one of its tests, otherwise for the Help sequence once the
// practice is over.
[[noreturn]] void run_circle_rotation_lesson();

}  // namespace lessons
