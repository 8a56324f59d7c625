// Lesson F: right triangles built by counter-clockwise rotation from a point
// the student enters, with their functions, hypotenuse and angle.
#pragma once

namespace lessons {

// The introduction, then problem after problem on the lesson graph; leaves
// only through return_to_main_menu when the student holds Ctrl.
[[noreturn]] void run_right_triangles_lesson();

}  // namespace lessons
