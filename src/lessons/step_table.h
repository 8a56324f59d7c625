// A lesson as a table of steps: text pages and figure steps run in the
// order of the table, each figure step saying where the lesson goes next, so
// a lesson reads top to bottom as its steps.
#pragma once

#include <span>
#include <vector>

#include "lessons/figure_page.h"
#include "screen/screen_images.h"

namespace lessons {

// Where a step is entered: from its start, or at the point a later step
// comes back to (each lesson says which point that is).
enum class Entry { Start, Resume };

struct Move;
using StepRoutine = Move (*)(Entry);

// Where the lesson goes after a step.
struct Move {
  enum class Kind { Next, Back, To };
  Kind kind = Kind::Next;
  StepRoutine to = nullptr;  // Kind::To: the step to run
  Entry entry = Entry::Start;

  // The step after this one; after the last step the table is done.
  static Move next() { return {}; }
  // The step before this one, from its start.
  static Move back() { return {Kind::Back}; }
  // Another step of the table, from its start.
  static Move back_to(StepRoutine step) { return {Kind::To, step}; }
  // Another step of the table, at the point it is resumed from.
  static Move resume(StepRoutine step) { return {Kind::To, step, Entry::Resume}; }
};

// One row of a lesson's table: a text page, or a step on the figure page.
struct LessonStep {
  // A text page, shown until the student leaves it: Alt backs up, or on the
  // first step of the table beeps and shows the page again.
  const screen::ScreenImage* page = nullptr;
  bool flush_after = true;         // the keyboard is emptied when the page is left forward
  StepRoutine back_to = nullptr;   // where Alt leads when not to the step before

  // A figure step and what it writes under the figure.
  StepRoutine run = nullptr;
  const screen::Words* narration = nullptr;
};

// Runs the table from its first step until its last step is left forward.
// Going from a text page to a figure step enters a fresh graphics page;
// going from a figure step to a text page returns to the text screen.
void run_steps(std::span<const LessonStep> steps);

// The narration of every figure step, numbered from 1 in table order.
std::vector<StepNarration> narration_by_step(std::span<const LessonStep> steps);

}  // namespace lessons
