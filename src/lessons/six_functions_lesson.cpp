#include "lessons/six_functions_lesson.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/graphics_page.h"
#include "screen/machine_access.h"
#include "screen/show_screen.h"
#include "screen/text.h"
#include "shell/exits.h"
#include "shell/navigation.h"

namespace lessons {
namespace {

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
    "Theta - the name of the angle we want to find, symbol Θ.",
    "HYP   - the longest side, opposite the 90° angle.",
    "ADJ   - the other side next to Theta, always on the x axis.",
    "OPP   - the side opposite Theta, always parallel to the y axis.",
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
    "What if the hypotenuse is not known? Then the sine formula",
    "cannot be used, and two other values of the right triangle are",
    "needed. One angle is always known: it is 90°.",
    "When the opposite side and the adjacent side are known, the",
    "tangent formula solves the triangle.",
    "Press a key to see the tangent formula.",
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

const std::array<StepNarration, 8> kNarration = {{
    {5, &kRightTriangle},
    {6, &kLabels},
    {7, &kTerms},
    {8, &kSine},
    {9, &kMissingHypotenuse},
    {10, &kTangent},
    {11, &kCosine},
    {12, &kReciprocalFunctions},
}};

// ------------------------------------------------------------------ figure

void clear_narration() { screen::fill_box(50, 195, 600, 300, 5); }

// The formula line holds one formula at a time; it is erased by drawing the
// same text again in the panel colour.
constexpr std::string_view kSineFormula = "Sin = Opp ÷ Hyp";
constexpr std::string_view kTangentFormula = "Tan = Opp ÷ Adj";
constexpr std::string_view kCosineFormula = "Cos = Adj ÷ Hyp";

void show_formula(std::string_view formula) { screen::print_at(8, 9, screen::cp437(formula), 14); }
void erase_formula(std::string_view formula) { screen::print_at(8, 9, screen::cp437(formula), 5); }

// -------------------------------------------------------------- navigation

// Where step 5 is entered: from its start, or after its frame, where step 6
// comes back to.
enum class Entry { Start, AfterFrame };

struct Goto {
  int step;
  Entry entry = Entry::Start;
};

constexpr int kMainMenu = 0;

// The navigation check of a figure step; true when the student backs up.
// Every figure step empties the keyboard when it is left forward.
bool backs_up() {
  return shell::navigation_check(TestOrder::CtrlFirst, AltAction::Back, true) == NavResult::Back;
}

// The text pages, in the order they are shown: S77 and S78 come before S76.
struct TextPage {
  int step;
  const screen::ScreenImage* page;
  bool flush_after;
  int back;  // the step Alt leads to; 0 for the first page, which beeps instead
  int next;
};
const std::array<TextPage, 12> kTextPages = {{
    {1, &screen::S67, true, 0, 2},
    {2, &screen::S68, true, 1, 3},
    {3, &screen::S69, true, 2, 4},
    {4, &screen::S70, true, 3, 5},
    {14, &screen::S71, true, 5, 15},
    {15, &screen::S72, false, 14, 16},
    {16, &screen::S73, true, 15, 17},
    {17, &screen::S74, true, 16, 18},
    {18, &screen::S75, false, 17, 19},
    {19, &screen::S77, true, 18, 20},
    {20, &screen::S78, true, 19, 21},
    {21, &screen::S76, true, 20, kMainMenu},
}};

bool is_figure_step(int step) { return step >= 5 && step <= 13; }

// Shows a text page until the student moves on. Going from a text page to
// a figure step always starts a fresh graphics page.
Goto text_page(int step) {
  const TextPage& p = *std::find_if(kTextPages.begin(), kTextPages.end(),
                                    [step](const TextPage& t) { return t.step == step; });
  const AltAction alt = p.back == 0 ? AltAction::BeepShowAgain : AltAction::Back;
  NavResult result;
  do {
    screen::show_screen(*p.page, 0);
    result = shell::navigation_check(TestOrder::CtrlFirst, alt, p.flush_after);
  } while (result == NavResult::ShowAgain);
  const int to = result == NavResult::Back ? p.back : p.next;
  if (to == kMainMenu) shell::return_to_main_menu();
  if (is_figure_step(to)) screen::enter_graphics_page();
  return {to};
}

// ------------------------------------------------------------------- steps

// 5. A right triangle with its right angle marked.
Goto right_triangle(Entry entry) {
  if (entry == Entry::Start) screen::draw_framed_page("THE SIX BASIC TRIG FUNCTIONS", 25, 15);
  screen::draw_line(200, 170, 440, 170, 14);  // the adjacent side
  screen::draw_line(440, 170, 440, 70, 14);   // the opposite side
  screen::draw_line(200, 170, 440, 70, 14);   // the hypotenuse
  screen::draw_line(435, 170, 435, 165, 14);  // the square of the right angle
  screen::draw_line(435, 165, 440, 165, 14);
  narrate(kRightTriangle);
  if (backs_up()) {
    return_to_text_screen();
    return {4};
  }
  clear_narration();
  return {6};
}

// 6. The sides and the angle get their names.
Goto labels() {
  screen::print_at(14, 40, "ADJ", 14);
  screen::print_at(9, 58, "OPP", 14);
  screen::draw_slanted_label("HYP", 100, 40, 3);
  screen::print_at_graphics(163, 19, "Theta", 14);
  narrate(kLabels);
  const bool back = backs_up();
  clear_narration();
  return back ? Goto{5, Entry::AfterFrame} : Goto{7};
}

// 7. What the labels stand for.
Goto terms() {
  narrate(kTerms);
  const bool back = backs_up();
  clear_narration();
  return {back ? 6 : 8};
}

// 8. The sine, opposite over hypotenuse.
Goto sine() {
  show_formula(kSineFormula);
  narrate(kSine);
  const bool back = backs_up();
  clear_narration();
  if (back) erase_formula(kSineFormula);
  return {back ? 7 : 9};
}

// 9. Without the hypotenuse the sine does not help.
Goto missing_hypotenuse() {
  erase_formula(kSineFormula);
  narrate(kMissingHypotenuse);
  const bool back = backs_up();
  clear_narration();
  return {back ? 8 : 10};
}

// 10. The tangent, opposite over adjacent.
Goto tangent() {
  show_formula(kTangentFormula);
  narrate(kTangent);
  if (backs_up()) {
    clear_narration();
    erase_formula(kTangentFormula);
    return {9};
  }
  screen::fill_box(50, 195, 600, 295, 5);
  return {11};
}

// 11. The cosine, adjacent over hypotenuse.
Goto cosine() {
  erase_formula(kTangentFormula);
  show_formula(kCosineFormula);
  narrate(kCosine);
  const bool back = backs_up();
  clear_narration();
  if (back) erase_formula(kCosineFormula);
  return {back ? 10 : 12};
}

// 12. Cosecant, cotangent and secant, the reciprocals of the three.
Goto reciprocal_functions() {
  erase_formula(kCosineFormula);
  narrate(kReciprocalFunctions);
  const bool back = backs_up();
  clear_narration();
  return {back ? 11 : 13};
}

// 13. The six functions side by side.
Goto summary() {
  screen::print_at(16, 24, "Summary of the TRIG Functions ", 14);
  screen::print_at(18, 15, screen::cp437("SIN = OPP ÷ HYP      inverted      CSC = HYP ÷ OPP"), 14);
  screen::print_at(19, 15, screen::cp437("COS = ADJ ÷ HYP      inverted      SEC = HYP ÷ ADJ"), 14);
  screen::print_at(20, 15, screen::cp437("TAN = OPP ÷ ADJ      inverted      COT = ADJ ÷ OPP"), 14);
  if (backs_up()) {
    clear_narration();
    return {12};
  }
  return_to_text_screen();
  return {14};
}

}  // namespace

void run_six_functions_lesson() {
  if (screen::pc().mode() != machine::VideoMode::Text80x25) return_to_text_screen();
  Goto at{1};
  while (true) {
    switch (at.step) {
      case 5: at = right_triangle(at.entry); break;
      case 6: at = labels(); break;
      case 7: at = terms(); break;
      case 8: at = sine(); break;
      case 9: at = missing_hypotenuse(); break;
      case 10: at = tangent(); break;
      case 11: at = cosine(); break;
      case 12: at = reciprocal_functions(); break;
      case 13: at = summary(); break;
      default: at = text_page(at.step); break;
    }
  }
}

std::span<const StepNarration> six_functions_narration() { return kNarration; }

}  // namespace lessons
