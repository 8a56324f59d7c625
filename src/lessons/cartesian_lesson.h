// Lesson C: the Cartesian coordinate system built up on 21 text pages.
#pragma once

namespace lessons {

[[noreturn]] void run_cartesian_lesson();

}  // namespace lessons
