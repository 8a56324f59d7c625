// Lesson D, the six basic trig functions: four text pages of terms, one
// figure page where a right triangle is labelled and sine, tangent and
// cosine are explained, and eight more text pages.
#pragma once

#include <span>

#include "lessons/figure_page.h"

namespace lessons {

// Runs the lesson from its first page; leaves through return_to_main_menu.
[[noreturn]] void run_six_functions_lesson();

// Every narration the lesson writes on its figure page.
std::span<const StepNarration> six_functions_narration();

}  // namespace lessons
