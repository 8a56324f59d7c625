// Lesson B, the review of geometry: three text pages, then one figure page
// with the parts of an angle, the straight angle and the full turn, and two
// similar right triangles.
#pragma once

#include <span>

#include "lessons/figure_page.h"

namespace lessons {

// Runs the lesson from its first page; leaves through return_to_main_menu.
[[noreturn]] void run_geometry_review();

// Every narration the lesson writes on its figure page.
std::span<const StepNarration> geometry_review_narration();

}  // namespace lessons
