#include "lesson_routines/circle_practice_results.h"

#include <array>
#include <cmath>
#include <string>

#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/keyboard_state.h"
#include "screen/number_formats.h"
#include "screen/text.h"
#include "shell/navigation.h"
#include "sound/sound.h"

namespace lesson_routines {
namespace {

using namespace screen::colours;

const std::string& degree_sign() {
  static const std::string s = screen::cp437("°");
  return s;
}

// Where the number on row 18 of the formula page comes from.
enum class FormulaResult {
  HypotenuseAtColumn55,  // c = a / sin A, by its size
  ProductAppended,       // a = tan A x b, right after the text
  ProductAtColumn55,     // b = cos A x c
};

struct FormulaPage {
  char side_letter;
  const char* numerator;    // row 7, column 66
  const char* function;     // row 8, column 57
  const char* denominator;  // row 9, column 66
  const char* find;         // row 14, before the angle
  bool angle_as_typed;      // else the entered value in the default format
  const char* function_picture;
  const char* rearrange;    // row 16 (UTF-8)
  const char* formula;      // row 18 (UTF-8)
  FormulaResult result;
};

constexpr std::array<FormulaPage, 3> kFormulaPages = {{
    {'a', " a", "sin A =", " c", " Use a calculator or Table to find  sin ", true, "#.###",
     " We rearrange    sin A = a ÷ c   to   c = a ÷ sin A", " And the formula     c = a ÷ sin A      =",
     FormulaResult::HypotenuseAtColumn55},
    {'b', " a", "tan A =", " b", " Use a calculator or Table to find  tan ", false, "##.###",
     " We rearrange    tan A = a ÷ b   to   a = tan A x b", " And the formula     a = tan A x ADJ    =    ",
     FormulaResult::ProductAppended},
    {'c', " b", "cos A =", " c", " Use a calculator or Table to find cos ", false, "#.###",
     " We rearrange    cos A = b ÷ c   to   b = cos A x c", " And the formula     b = cos A x c      =    ",
     FormulaResult::ProductAtColumn55},
}};

const FormulaPage& formula_page_for(char side_letter) {
  for (const FormulaPage& page : kFormulaPages)
    if (page.side_letter == side_letter) return page;
  return kFormulaPages[0];
}

// How a solved side is shown on the result page.
enum class Shown { AsSolved, Positive, Negative };

// The eight places a triangle can end up. A clockwise case tests w, the
// size of the (negative) angle; a counter-clockwise one the angle itself.
struct ResultCase {
  bool clockwise;
  float above, below;       // strictly between
  float ref_offset;         // Ref Ang = ref_offset + ref_w_sign * w
  float ref_w_sign;
  bool angle_b_from_sum;    // Angle B = |180 - (angle + 90)|, else 90 - Ref Ang
  Shown side_a, side_b;
  bool needs_positive_side_a;  // no quadrant text otherwise
  const char* quadrant;
};

constexpr std::array<ResultCase, 8> kResultCases = {{
    {false, 0, 90, 0, 1, true, Shown::AsSolved, Shown::AsSolved, true, "I with CCW rotation."},
    {true, 0, 90, 0, 1, false, Shown::Negative, Shown::AsSolved, false, "IV with CW rotation."},
    {false, 90, 180, 180, -1, true, Shown::Positive, Shown::Negative, false, "II with CCW rotation."},
    {true, 90, 180, 180, -1, false, Shown::Negative, Shown::Negative, false, "III with CW rotation."},
    {false, 270, 360, 360, -1, false, Shown::Negative, Shown::Positive, false, "IV with CCW rotation."},
    {true, 270, 360, 360, -1, false, Shown::Positive, Shown::AsSolved, false, "I with CW rotation."},
    {false, 180, 270, -180, 1, false, Shown::Negative, Shown::Negative, false, "III with CCW rotation."},
    {true, 180, 270, -180, 1, false, Shown::Positive, Shown::Negative, false, "II with CW rotation."},
}};

const ResultCase* result_case_for(float angle) {
  const float w = std::fabs(angle);
  for (const ResultCase& c : kResultCases) {
    const bool matches = c.clockwise ? (angle < 0 && w > c.above && w < c.below)
                                     : (angle > c.above && angle < c.below);
    if (matches) return &c;
  }
  return nullptr;  // not reached for an accepted angle
}

float shown(float side, Shown how) {
  switch (how) {
    case Shown::AsSolved: return side;
    case Shown::Positive: return std::fabs(side);
    case Shown::Negative: return -std::fabs(side);
  }
  return side;
}

// The small circle the triangle is drawn in.
constexpr float kCentreX = 320, kCentreY = 107, kRadius = 60;

void show_selection(const PracticeProblem& p) {
  screen::fill_box(230, 30, 420, 160, kPanel);
  screen::draw_line(320, 63, 320, 150, kLightRed);
  screen::draw_line(262, 107, 377, 107, kLightRed);
  screen::draw_circle(kCentreX, kCentreY, kRadius, kLightRed);
  sound::page_turn_cue();
  screen::print_at(5, 11, "You Selected", kYellow);
  screen::draw_box(50, 75, 210, 135, kWhite);
  screen::print_cell_text(7, 10, "Angle A = " + p.angle_text + degree_sign());
  screen::print_cell_text(9, 10, std::string("Side  ") + p.side_letter + " =" + screen::format_default(p.length));
  screen::print_at(5, 58, "Formula Used", kYellow);
  screen::draw_box(425, 75, 585, 135, kWhite);
  screen::fill_box(50, 170, 600, 300, kPanel);
}

void show_formula_page(const PracticeProblem& p) {
  const FormulaPage& page = formula_page_for(p.side_letter);
  const float f = practice_function_value(p.side_letter, p.angle_radians);
  screen::print_cell_text(7, 66, page.numerator);
  screen::print_cell_text(8, 57, page.function);
  screen::print_cell_text(9, 66, page.denominator);
  screen::draw_line(517, 104, 550, 104, kWhite);  // the fraction bar
  screen::draw_box(80, 170, 550, 290, kWhite);
  const std::string angle = page.angle_as_typed ? p.angle_text : screen::format_default(p.angle_value);
  screen::print_cell_text(
      14, 14, page.find + angle + degree_sign() + " = " + screen::format_picture(f, page.function_picture));
  screen::print_cell_text(16, 14, screen::cp437(page.rearrange));
  switch (page.result) {
    case FormulaResult::HypotenuseAtColumn55:
      screen::print_cell_text(18, 14, screen::cp437(page.formula));
      screen::print_cell_text(18, 55, screen::format_picture(std::fabs(p.length / f), "######.###"));
      break;
    case FormulaResult::ProductAppended:
      screen::print_cell_text(18, 14, screen::cp437(page.formula) + screen::format_default(f * p.length));
      break;
    case FormulaResult::ProductAtColumn55:
      screen::print_cell_text(18, 14, screen::cp437(page.formula));
      screen::print_cell_text(18, 55, screen::format_picture(f * p.length, "######.###"));
      break;
  }
  screen::print_cell_text(20, 14, " Use Pythagorean Theorem to complete the solution.");
  screen::print_at(24, 33, "Press Any Key", kYellow);
}

// Writes the result page; a clockwise angle then becomes its
// counter-clockwise equivalent, ready for drawing.
void show_result_page(PracticeProblem& p) {
  screen::fill_box(50, 170, 600, 300, kPanel);
  screen::draw_box(80, 165, 570, 185, kWhite);
  screen::print_at(13, 12, "    Here are the values for the triangle you just built.", kYellow);

  const ResultCase* c = result_case_for(p.angle);
  const float w = std::fabs(p.angle);
  if (c) {
    const float ref = c->ref_offset + c->ref_w_sign * w;
    const float angle_b = c->angle_b_from_sum ? std::fabs(180 - (p.angle + 90)) : 90 - ref;
    screen::print_cell_text(15, 58, "Ref Ang = " + screen::format_default(ref) + degree_sign());
    screen::print_cell_text(17, 58, "Angle B = " + screen::format_default(angle_b) + degree_sign());
    screen::print_cell_text(15, 33, "Side  a =  ");
    screen::print_cell_text(15, 42, screen::format_picture(shown(p.side_a, c->side_a), "######.###"));
    screen::print_cell_text(17, 33, "Side  b = ");
    screen::print_cell_text(17, 42, screen::format_picture(shown(p.side_b, c->side_b), "######.###"));
  }

  screen::print_cell_text(15, 11, "sin A =");
  screen::print_cell_text(15, 19, screen::format_picture(std::sin(p.angle_radians), "##.###"));
  screen::print_cell_text(17, 11, "cos A =");
  screen::print_cell_text(17, 19, screen::format_picture(std::cos(p.angle_radians), "##.###"));
  screen::print_cell_text(19, 11, "tan A = ");
  screen::print_cell_text(19, 19, screen::format_picture(std::tan(p.angle_radians), "##.###"));

  screen::print_cell_text(19, 58, "Angle C =  90 " + degree_sign());
  screen::print_cell_text(19, 33, "Side  c =");
  screen::print_cell_text(19, 42, screen::format_picture(std::fabs(p.side_c), "######.###"));

  screen::draw_box(80, 275, 570, 297, kWhite);
  screen::print_at(21, 14, "  This triangle lies in Quadrant", kYellow);
  screen::print_at(24, 33, "Press Any Key", kPanel);
  screen::print_at(24, 15, "Press <CTRL> Key For Menu - Any Other Key For Repeat", kYellow);

  if (c && (!c->needs_positive_side_a || p.side_a > 0)) screen::print_at(21, 47, c->quadrant, kYellow);
  if (p.angle < 0) {
    p.angle = 360 - w;
    p.angle_radians = p.angle * kPracticeRadiansPerDegree;
  }
}

// The terminal side (the hypotenuse) with the arc of angle A, and the
// vertical leg; the horizontal leg is the stretch of the X axis.
void draw_practice_triangle(const PracticeProblem& p) {
  screen::draw_arc(kCentreX, kCentreY, kRadius, kLightRed, 0, -p.angle_radians);
  const float foot_x = kCentreX + kRadius * std::cos(p.angle_radians);
  // 45 as the vertical scale puts the top within a pixel or two of the
  // terminal side's end on the circle (vertical radius about 44).
  screen::draw_line(foot_x, kCentreY, foot_x, kCentreY - 45 * std::sin(p.angle_radians), kLightRed);
}

}  // namespace

float practice_function_value(char side_letter, float angle_radians) {
  switch (side_letter) {
    case 'a': return std::sin(angle_radians);
    case 'b': return std::tan(angle_radians);
    default: return std::cos(angle_radians);
  }
}

void solve_practice_triangle(PracticeProblem& p) {
  const float f = practice_function_value(p.side_letter, p.angle_radians);
  switch (p.side_letter) {
    case 'a':
      p.side_c = p.length / f;
      p.side_a = f * p.side_c;
      p.side_b = std::sqrt(p.side_c * p.side_c - p.side_a * p.side_a);
      break;
    case 'b':
      p.side_a = f * p.length;
      p.side_b = p.side_a / f;
      p.side_c = std::sqrt(p.side_a * p.side_a + p.side_b * p.side_b);
      break;
    default:
      p.side_b = f * p.length;
      p.side_a = std::sqrt(p.length * p.length - p.side_b * p.side_b);
      p.side_c = p.length;
      break;
  }
}

bool finish_practice_round(PracticeProblem& p) {
  show_selection(p);
  show_formula_page(p);
  solve_practice_triangle(p);
  shell::wait_for_key_press();
  if (screen::ctrl_is_down()) return false;
  screen::flush_keyboard();

  show_result_page(p);
  draw_practice_triangle(p);
  sound::page_turn_cue();
  shell::wait_for_key_press();
  if (screen::ctrl_is_down()) return false;
  screen::flush_keyboard();

  screen::print_cell_text(24, 15, std::string(54, ' '));
  screen::print_at(24, 33, "Press Any Key", kYellow);
  return true;
}

}  // namespace lesson_routines
