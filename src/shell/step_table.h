// A sequence as a table of steps, read as it is written: text pages with
// their navigation check, and steps on the graphics page that each say where
// the sequence goes next. The introduction, Help and every lesson that is a
// sequence run from one.
#pragma once

#include <span>

#include "screen/screen_images.h"
#include "screen/words.h"
#include "shell/navigation.h"

namespace shell {

// Where a step is entered: from its start, or at the point a later step
// comes back to (each table says which point that is).
enum class Entry { Start, Resume };

struct Move;
using StepRoutine = Move (*)(Entry);

// Where the sequence goes after a step.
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

// The keyboard is emptied when the page is left forward, or not.
inline constexpr bool kFlush = true;
inline constexpr bool kNoFlush = false;

// One row of a table: a text page, or a step on the graphics page.
struct Step {
  // A text page and its navigation check: Alt backs up one step (or to
  // `back_to`), beeps, or leads to the menu, as `alt` says.
  const screen::ScreenImage* page = nullptr;
  TestOrder order = TestOrder::CtrlFirst;
  AltAction alt = AltAction::Back;
  bool flush_after = kFlush;
  StepRoutine back_to = nullptr;

  // A step on the graphics page and the narration it writes, if any.
  StepRoutine run = nullptr;
  const screen::Words* narration = nullptr;
};

// Runs the table from its first step until its last step is left forward.
// Going from a text page to a graphics step enters a fresh graphics page;
// going from a graphics step to a text page returns to the text screen.
void run_steps(std::span<const Step> steps);

}  // namespace shell
