#include "lessons/six_functions_lesson.h"

#include <array>
#include <string_view>

#include "bios/machine_access.h"
#include "lessons/step_table.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "shell/exits.h"
#include "shell/navigation.h"

namespace lessons {
namespace {

using namespace screen::colours;
using shell::AltAction;
using shell::NavResult;
using shell::TestOrder;

// ---------------------------------------------------------------- narration

const Narration kRightTriangle{15, 10, {
    "This is a right triangle, because one of its angles is 90°.",
    "The small square in the corner marks this right angle.",
    "To solve a triangle means to find all three of its sides and",
    "all three of its angles. To solve a right triangle, you must",
    "know two more of its values besides the right angle, and at",
    "least one of them must be a side. Press a key to continue.",
}};

const Narration kLabels{16, 10, {
    "The parts of the triangle are now labeled in the standard way.",
    "Whenever you find the SIN, COS or TAN of the angle Theta, the",
    "formulas always refer to these labels: HYP, OPP and ADJ.",
    "Learn them well before you go on. Press a key for",
    "an explanation of these terms.",
}};

const Narration kTerms{16, 10, {
    "Theta - the angle we work with, symbol Θ.",
    "HYP   - the longest side, opposite the 90° angle.",
    "ADJ   - the other side next to Theta; here it is on the x axis.",
    "OPP   - the side across from Theta; here it is vertical.",
}};

const Narration kSine{16, 10, {
    "The sine of Theta is found by dividing the opposite side by the",
    "hypotenuse, as the formula above shows. Both sides are lengths",
    "in the same unit, so the units cancel. The result is a pure",
    "number with no units.",
    "A table of trig values or a calculator turns this number into",
    "the size of the angle Theta.",
}};

const Narration kMissingHypotenuse{16, 10, {
    "What if the hypotenuse is not known? Then we cannot divide OPP",
    "by HYP, so the sine formula cannot give us the angle Theta.",
    "(Once Theta is known, it still gives HYP = OPP ÷ SIN Θ.)",
    "Besides the 90° angle we need two other values. When the",
    "opposite and adjacent sides are known, the tangent formula",
    "solves the triangle. Press a key to continue.",
}};

const Narration kTangent{16, 10, {
    "The tangent of Theta is the opposite side divided by the",
    "adjacent side, as the formula above shows.",
    "A table of tangents or a calculator gives the angle Theta that",
    "belongs to this ratio. Once Theta is known, every other part",
    "of the triangle can be found: the third angle and the length",
    "of the hypotenuse.",
}};

const Narration kCosine{16, 10, {
    "When the hypotenuse and the adjacent side are known, use the",
    "cosine. The cosine of Theta is the adjacent side divided by",
    "the hypotenuse, as the formula above shows.",
    "A table of cosines or a calculator gives the angle Theta, and",
    "from it the other values of the triangle follow.",
    "Press a key to continue.",
}};

const Narration kReciprocalFunctions{16, 10, {
    "Invert the right side of each formula (turn it upside down) to",
    "get its reciprocal. This gives three more functions: the",
    "cosecant (CSC), the secant (SEC) and the cotangent (COT).",
    "A function times its reciprocal is 1. Press any key for a",
    "summary of the six functions.",
    "SIN, COS and TAN will be on the left, reciprocals on the right.",
}};

// ------------------------------------------------------------------ figure

// The narration area under the triangle.
constexpr ClearBox kNarration{50, 195, 600, 300};
// The same, ending five pixel rows higher.
constexpr ClearBox kNarrationShorter{50, 195, 600, 295};

// The formula line holds one formula at a time; it is erased by drawing the
// same text again in the panel colour.
constexpr std::string_view kSineFormula = "Sin = Opp ÷ Hyp";
constexpr std::string_view kTangentFormula = "Tan = Opp ÷ Adj";
constexpr std::string_view kCosineFormula = "Cos = Adj ÷ Hyp";

void show_formula(std::string_view formula) { screen::print_at(8, 9, screen::cp437(formula), kYellow); }
void erase_formula(std::string_view formula) { screen::print_at(8, 9, screen::cp437(formula), kPanel); }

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
  if (entry == Entry::Start) screen::draw_framed_page("THE SIX BASIC TRIG FUNCTIONS", 25, kWhite);
  screen::draw_line(200, 170, 440, 170, kYellow);  // the adjacent side
  screen::draw_line(440, 170, 440, 70, kYellow);   // the opposite side
  screen::draw_line(200, 170, 440, 70, kYellow);   // the hypotenuse
  screen::draw_line(435, 170, 435, 165, kYellow);  // the square of the right angle
  screen::draw_line(435, 165, 440, 165, kYellow);
  narrate(kRightTriangle);
  if (backs_up()) return Move::back();
  clear(kNarration);
  return Move::next();
}

// The sides and the angle get their names.
Move labels(Entry) {
  screen::print_at(14, 40, "ADJ", kYellow);
  screen::print_at(9, 58, "OPP", kYellow);
  screen::draw_slanted_label("HYP", 100, 40, 3);
  screen::print_at_graphics(163, 19, "Theta", kYellow);
  narrate(kLabels);
  const bool back = backs_up();
  clear(kNarration);
  return back ? Move::resume(right_triangle) : Move::next();
}

// What the labels stand for.
Move terms(Entry) {
  narrate(kTerms);
  const bool back = backs_up();
  clear(kNarration);
  return back ? Move::back() : Move::next();
}

// The sine, opposite over hypotenuse.
Move sine(Entry) {
  show_formula(kSineFormula);
  narrate(kSine);
  const bool back = backs_up();
  clear(kNarration);
  if (back) erase_formula(kSineFormula);
  return back ? Move::back() : Move::next();
}

// Without the hypotenuse the sine does not help.
Move missing_hypotenuse(Entry) {
  erase_formula(kSineFormula);
  narrate(kMissingHypotenuse);
  const bool back = backs_up();
  clear(kNarration);
  return back ? Move::back() : Move::next();
}

// The tangent, opposite over adjacent.
Move tangent(Entry) {
  show_formula(kTangentFormula);
  narrate(kTangent);
  if (backs_up()) {
    clear(kNarration);
    erase_formula(kTangentFormula);
    return Move::back();
  }
  clear(kNarrationShorter);
  return Move::next();
}

// The cosine, adjacent over hypotenuse.
Move cosine(Entry) {
  erase_formula(kTangentFormula);
  show_formula(kCosineFormula);
  narrate(kCosine);
  const bool back = backs_up();
  clear(kNarration);
  if (back) erase_formula(kCosineFormula);
  return back ? Move::back() : Move::next();
}

// Cosecant, cotangent and secant, the reciprocals of the three.
Move reciprocal_functions(Entry) {
  erase_formula(kCosineFormula);
  narrate(kReciprocalFunctions);
  const bool back = backs_up();
  clear(kNarration);
  return back ? Move::back() : Move::next();
}

// The six functions side by side.
Move summary(Entry) {
  screen::print_at(16, 24, "Summary of the TRIG Functions ", kYellow);
  screen::print_at(18, 15, screen::cp437("SIN = OPP ÷ HYP      inverted      CSC = HYP ÷ OPP"), kYellow);
  screen::print_at(19, 15, screen::cp437("COS = ADJ ÷ HYP      inverted      SEC = HYP ÷ ADJ"), kYellow);
  screen::print_at(20, 15, screen::cp437("TAN = OPP ÷ ADJ      inverted      COT = ADJ ÷ OPP"), kYellow);
  if (backs_up()) {
    clear(kNarration);
    return Move::back();
  }
  return Move::next();
}

// Four text pages of terms, the figure page, then eight more text pages, in
// the order they are shown: S77 and S78 come before S76.
const std::array<LessonStep, 21> kSteps = {{
    /*  1 */ {.page = &screen::S67},
    /*  2 */ {.page = &screen::S68},
    /*  3 */ {.page = &screen::S69},
    /*  4 */ {.page = &screen::S70},
    /*  5 */ {.run = right_triangle, .narration = &kRightTriangle},
    /*  6 */ {.run = labels, .narration = &kLabels},
    /*  7 */ {.run = terms, .narration = &kTerms},
    /*  8 */ {.run = sine, .narration = &kSine},
    /*  9 */ {.run = missing_hypotenuse, .narration = &kMissingHypotenuse},
    /* 10 */ {.run = tangent, .narration = &kTangent},
    /* 11 */ {.run = cosine, .narration = &kCosine},
    /* 12 */ {.run = reciprocal_functions, .narration = &kReciprocalFunctions},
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
  run_steps(kSteps);
  shell::return_to_main_menu();
}

std::span<const StepNarration> six_functions_narration() {
  static const std::vector<StepNarration> narration = narration_by_step(kSteps);
  return narration;
}

}  // namespace lessons
