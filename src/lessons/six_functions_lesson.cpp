#include "lessons/six_functions_lesson.h"

#include <array>

#include "bios/machine_access.h"
#include "lessons/figure_page.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "screen/words.h"
#include "shell/exits.h"
#include "shell/navigation.h"
#include "shell/step_table.h"
#include "words/six_functions_lesson.h"

namespace lessons {
namespace {

using namespace screen::colours;
namespace text = words::six_functions_lesson;
using shell::AltAction;
using shell::Entry;
using shell::Move;
using shell::NavResult;
using shell::TestOrder;

// ------------------------------------------------------------------ figure

// The narration area under the triangle.
constexpr ClearBox kNarration{50, 195, 600, 300};
// The same, ending five pixel rows higher.
constexpr ClearBox kNarrationShorter{50, 195, 600, 295};

// The formula line holds one formula at a time; it is erased by drawing the
// same text again in the panel colour.
void show_formula(const screen::Words& formula) { screen::show(formula); }
void erase_formula(const screen::Words& formula) { screen::show(formula, kPanel); }

// -------------------------------------------------------------- navigation

// The navigation check of a figure step; true when the student backs up.
// Every figure step empties the keyboard when it is left forward.
bool backs_up() {
  return shell::navigation_check(TestOrder::CtrlFirst, AltAction::Back, true) == NavResult::Back;
}

// ------------------------------------------------------------------- steps

// A right triangle with its right angle marked. Resumed after its frame,
// where the labels come back to.
Move right_triangle(Entry entry) {
  if (entry == Entry::Start) screen::draw_framed_page(text::title.line(), text::title.column, kWhite);
  screen::draw_line(200, 170, 440, 170, kYellow);  // the adjacent side
  screen::draw_line(440, 170, 440, 70, kYellow);   // the opposite side
  screen::draw_line(200, 170, 440, 70, kYellow);   // the hypotenuse
  screen::draw_line(435, 170, 435, 165, kYellow);  // the square of the right angle
  screen::draw_line(435, 165, 440, 165, kYellow);
  screen::show(text::right_triangle);
  if (backs_up()) return Move::back();
  clear(kNarration);
  return Move::next();
}

// The sides and the angle get their names.
Move labels(Entry) {
  screen::show(text::adjacent_label);
  screen::show(text::opposite_label);
  const screen::Words& hypotenuse = text::hypotenuse_label;
  screen::draw_slanted_label(hypotenuse.line(), hypotenuse.row, hypotenuse.column, 3);
  screen::show(text::theta_label);
  screen::show(text::labels);
  const bool back = backs_up();
  clear(kNarration);
  return back ? Move::resume(right_triangle) : Move::next();
}

// What the labels stand for.
Move terms(Entry) {
  screen::show(text::terms);
  const bool back = backs_up();
  clear(kNarration);
  return back ? Move::back() : Move::next();
}

// The sine, opposite over hypotenuse.
Move sine(Entry) {
  show_formula(text::sine_formula);
  screen::show(text::sine);
  const bool back = backs_up();
  clear(kNarration);
  if (back) erase_formula(text::sine_formula);
  return back ? Move::back() : Move::next();
}

// Without the hypotenuse the sine does not help.
Move missing_hypotenuse(Entry) {
  erase_formula(text::sine_formula);
  screen::show(text::missing_hypotenuse);
  const bool back = backs_up();
  clear(kNarration);
  return back ? Move::back() : Move::next();
}

// The tangent, opposite over adjacent.
Move tangent(Entry) {
  show_formula(text::tangent_formula);
  screen::show(text::tangent);
  if (backs_up()) {
    clear(kNarration);
    erase_formula(text::tangent_formula);
    return Move::back();
  }
  clear(kNarrationShorter);
  return Move::next();
}

// The cosine, adjacent over hypotenuse.
Move cosine(Entry) {
  erase_formula(text::tangent_formula);
  show_formula(text::cosine_formula);
  screen::show(text::cosine);
  const bool back = backs_up();
  clear(kNarration);
  if (back) erase_formula(text::cosine_formula);
  return back ? Move::back() : Move::next();
}

// Cosecant, cotangent and secant, the reciprocals of the three.
Move reciprocal_functions(Entry) {
  erase_formula(text::cosine_formula);
  screen::show(text::reciprocal_functions);
  const bool back = backs_up();
  clear(kNarration);
  return back ? Move::back() : Move::next();
}

// The six functions side by side.
Move summary(Entry) {
  screen::show(text::summary_title);
  screen::show(text::summary);
  if (backs_up()) {
    clear(kNarration);
    return Move::back();
  }
  return Move::next();
}

// Four text pages of terms, the figure page, then eight more text pages, in
// the order they are shown: S77 and S78 come before S76.
const std::array<shell::Step, 21> kSteps = {{
    /*  1 */ {.page = &screen::S67, .alt = AltAction::BeepShowAgain},
    /*  2 */ {.page = &screen::S68},
    /*  3 */ {.page = &screen::S69},
    /*  4 */ {.page = &screen::S70},
    /*  5 */ {.run = right_triangle, .narration = &text::right_triangle},
    /*  6 */ {.run = labels, .narration = &text::labels},
    /*  7 */ {.run = terms, .narration = &text::terms},
    /*  8 */ {.run = sine, .narration = &text::sine},
    /*  9 */ {.run = missing_hypotenuse, .narration = &text::missing_hypotenuse},
    /* 10 */ {.run = tangent, .narration = &text::tangent},
    /* 11 */ {.run = cosine, .narration = &text::cosine},
    /* 12 */ {.run = reciprocal_functions, .narration = &text::reciprocal_functions},
    /* 13 */ {.run = summary},
    /* 14 */ {.page = &screen::S71, .back_to = right_triangle},
    /* 15 */ {.page = &screen::S72, .flush_after = false},
    /* 16 */ {.page = &screen::S73},
    /* 17 */ {.page = &screen::S74},
    /* 18 */ {.page = &screen::S75, .flush_after = false},
    /* 19 */ {.page = &screen::S77},
    /* 20 */ {.page = &screen::S78},
    /* 21 */ {.page = &screen::S76},
}};

}  // namespace

void run_six_functions_lesson() {
  if (bios::pc().mode() != machine::VideoMode::Text80x25) return_to_text_screen();
  shell::run_steps(kSteps);
  shell::return_to_main_menu();
}

std::span<const StepNarration> six_functions_narration() {
  static const std::vector<StepNarration> narration = narration_by_step(kSteps);
  return narration;
}

}  // namespace lessons
