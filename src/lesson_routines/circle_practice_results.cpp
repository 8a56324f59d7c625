#include "lesson_routines/circle_practice_results.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>

#include "bios/keyboard_state.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/number_formats.h"
#include "screen/text.h"
#include "screen/words.h"
#include "shell/navigation.h"
#include "sound/sound.h"
#include "words/circle_practice.h"

namespace lesson_routines {
namespace {

using namespace screen::colours;
namespace text = words::circle_practice;

// Where the number on row 18 of the formula page comes from.
enum class FormulaResult {
  HypotenuseAtColumn55,  // c = a / sin A, by its size
  ProductAppended,       // a = tan A x b, right after the text
  ProductAtColumn55,     // b = cos A x c
};

struct FormulaPage {
  char side_letter;
  const screen::Words *numerator, *function, *denominator;  // the fraction in the box
  const screen::Words* find;  // the function's value for the angle
  bool angle_as_typed;        // else the entered value in the default format
  const char* function_picture;
  const screen::Words* rearrange;
  const screen::Words* formula;  // with its result
  FormulaResult result;
};

constexpr std::array<FormulaPage, 3> kFormulaPages = {{
    {'a', &text::sin_numerator, &text::sin_is, &text::sin_denominator, &text::find_sin, true, "#.###",
     &text::rearrange_sin, &text::formula_sin, FormulaResult::HypotenuseAtColumn55},
    {'b', &text::tan_numerator, &text::tan_is, &text::tan_denominator, &text::find_tan, false, "##.###",
     &text::rearrange_tan, &text::formula_tan, FormulaResult::ProductAppended},
    {'c', &text::cos_numerator, &text::cos_is, &text::cos_denominator, &text::find_cos, false, "#.###",
     &text::rearrange_cos, &text::formula_cos, FormulaResult::ProductAtColumn55},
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
  int above, below;         // strictly between
  int ref_offset;           // Ref Ang = ref_offset + ref_w_sign * w
  int ref_w_sign;
  int quadrant;             // where the terminal side lies
  Shown side_a, side_b;
  bool needs_positive_side_a;  // no quadrant text otherwise
  const screen::Words* quadrant_text;
};

constexpr std::array<ResultCase, 8> kResultCases = {{
    {false, 0, 90, 0, 1, 1, Shown::AsSolved, Shown::AsSolved, true, &text::quadrant_i_ccw},
    {true, 0, 90, 0, 1, 4, Shown::Negative, Shown::AsSolved, false, &text::quadrant_iv_cw},
    {false, 90, 180, 180, -1, 2, Shown::Positive, Shown::Negative, false, &text::quadrant_ii_ccw},
    {true, 90, 180, 180, -1, 3, Shown::Negative, Shown::Negative, false, &text::quadrant_iii_cw},
    {false, 270, 360, 360, -1, 4, Shown::Negative, Shown::Positive, false, &text::quadrant_iv_ccw},
    {true, 270, 360, 360, -1, 1, Shown::Positive, Shown::AsSolved, false, &text::quadrant_i_cw},
    {false, 180, 270, -180, 1, 3, Shown::Negative, Shown::Negative, false, &text::quadrant_iii_ccw},
    {true, 180, 270, -180, 1, 2, Shown::Positive, Shown::Negative, false, &text::quadrant_ii_cw},
}};

const ResultCase* result_case_for(double angle) {
  const double w = std::fabs(angle);
  for (const ResultCase& c : kResultCases) {
    const bool matches = c.clockwise ? (angle < 0 && w > c.above && w < c.below)
                                     : (angle > c.above && angle < c.below);
    if (matches) return &c;
  }
  return nullptr;  // not reached for an accepted angle
}

double shown(double side, Shown how) {
  switch (how) {
    case Shown::AsSolved: return side;
    case Shown::Positive: return std::fabs(side);
    case Shown::Negative: return -std::fabs(side);
  }
  return side;
}

// A double read from a short decimal text, back as that decimal exactly:
// units / 10^places. Its shortest form that reads back as the same double
// is the number typed, since decimals of up to 15 digits read as distinct
// doubles. False where that needs more than 12 places.
bool as_decimal(double v, std::int64_t& units, int& places) {
  char buf[40];
  int digits = 1;
  for (; digits <= 15; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(v));
    if (std::strtod(buf, nullptr) == std::fabs(v)) break;
  }
  if (digits > 15) return false;
  // d.ddde+XX: the digits without the point, and the power of ten of the first.
  const std::string_view text(buf);
  const std::size_t e = text.find('e');
  std::string mantissa;
  for (char ch : text.substr(0, e))
    if (ch != '.') mantissa += ch;
  const int exponent = std::atoi(buf + e + 1);
  places = digits - 1 - exponent;
  if (places > 12) return false;
  units = std::atoll(mantissa.c_str());
  for (; places < 0; ++places) units *= 10;
  return true;
}

// Ref Ang and angle B. In whole units of the angle's last decimal both are
// exact, so each is rounded once; an angle with more places than that is so
// small that nothing cancels.
void find_reference_angle(const ResultCase& c, double angle, AngleFunctions& f) {
  const double w = std::fabs(angle);
  std::int64_t units = 0;
  int places = 0;
  if (as_decimal(w, units, places)) {
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    const std::int64_t reference = c.ref_offset * scale + c.ref_w_sign * units;
    f.reference = static_cast<double>(reference) / static_cast<double>(scale);
    f.complement = static_cast<double>(90 * scale - reference) / static_cast<double>(scale);
    return;
  }
  f.reference = c.ref_offset + c.ref_w_sign * w;
  f.complement = 90 - f.reference;
}

// A side in "######.###", or where its "%" form would run into the next
// text or the box, in exponent form: the sides of the result page have
// columns 42 to 56 (the angle labels begin at 58), the formula's result
// columns 55 to 68 (the box stands in column 69).
std::string side_text(double side, std::size_t room) { return screen::format_picture_within(side, "######.###", room); }
constexpr std::size_t kResultSideRoom = 15, kFormulaSideRoom = 14;

// The small circle the triangle is drawn in.
constexpr float kCentreX = 320, kCentreY = 107, kRadius = 60;

// The angle as the student typed it, with the decimal sign the edition
// writes: a translated edition shows 12,5 whether 12,5 or 12.5 was typed.
std::string typed_angle(const PracticeProblem& p) {
  std::string text = screen::from_screen_codes(p.angle_text);
  if (screen::decimal_comma()) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

void show_selection(const PracticeProblem& p) {
  screen::fill_box(230, 30, 420, 160, kPanel);
  screen::draw_line(320, 63, 320, 150, kLightRed);
  screen::draw_line(262, 107, 377, 107, kLightRed);
  screen::draw_circle(kCentreX, kCentreY, kRadius, kLightRed);
  sound::page_turn_cue();
  screen::show(text::you_selected);
  screen::draw_box(50, 75, 210, 135, kWhite);
  screen::show_filled(text::selected_angle, {typed_angle(p)});
  screen::show_filled(text::selected_side, {std::string(1, p.side_letter), screen::format_default(p.length)});
  screen::show(text::formula_used);
  screen::draw_box(425, 75, 585, 135, kWhite);
  screen::fill_box(50, 170, 600, 300, kPanel);
}

void show_formula_page(const PracticeProblem& p, const AngleFunctions& functions) {
  const FormulaPage& page = formula_page_for(p.side_letter);
  const double f = practice_function_value(p.side_letter, functions);
  screen::show(*page.numerator);
  screen::show(*page.function);
  screen::show(*page.denominator);
  screen::draw_line(517, 104, 550, 104, kWhite);  // the fraction bar
  screen::draw_box(80, 170, 550, 290, kWhite);
  const std::string angle = page.angle_as_typed ? typed_angle(p) : screen::format_default(p.angle_value);
  screen::show_filled(*page.find, {angle, screen::format_picture(f, page.function_picture)});
  screen::show(*page.rearrange);
  switch (page.result) {
    case FormulaResult::HypotenuseAtColumn55:
      screen::show(*page.formula);
      screen::show_filled(text::formula_result, {side_text(std::fabs(p.length / f), kFormulaSideRoom)});
      if (functions.sin < 0) screen::show_filled(text::negative_side_a, {screen::format_default(-p.length)});
      break;
    case FormulaResult::ProductAppended: {
      // tan A times the adjacent side with its sign (negative in quadrants
      // II and III): side a as the result page then shows it.
      const double adjacent = functions.cos < 0 ? -p.length : p.length;
      screen::show_filled(*page.formula, {screen::format_default(f * adjacent)});
      if (adjacent < 0) screen::show_filled(text::negative_side_b, {screen::format_default(adjacent)});
      break;
    }
    case FormulaResult::ProductAtColumn55:
      screen::show(*page.formula);
      screen::show_filled(text::formula_result, {side_text(f * p.length, kFormulaSideRoom)});
      break;
  }
  screen::show(text::use_pythagorean);
  screen::show(text::press_any_key);
}

// Writes the result page; a clockwise angle then becomes its
// counter-clockwise equivalent, ready for drawing.
void show_result_page(PracticeProblem& p, const AngleFunctions& f) {
  screen::fill_box(50, 170, 600, 300, kPanel);
  screen::draw_box(80, 165, 570, 185, kWhite);
  screen::show(text::values_heading);

  const ResultCase* c = result_case_for(p.angle);
  const double w = std::fabs(p.angle);
  if (c) {
    screen::show_filled(text::reference_angle, {screen::format_default(f.reference)});
    screen::show_filled(text::angle_b, {screen::format_default(f.complement)});
    screen::show(text::side_a_value);
    screen::print_cell_text(15, 42, side_text(shown(p.side_a, c->side_a), kResultSideRoom));
    screen::show(text::side_b_value);
    screen::print_cell_text(17, 42, side_text(shown(p.side_b, c->side_b), kResultSideRoom));
  }

  screen::show(text::sin_value);
  screen::print_cell_text(15, 19, screen::format_picture(f.sin, "##.###"));
  screen::show(text::cos_value);
  screen::print_cell_text(17, 19, screen::format_picture(f.cos, "##.###"));
  screen::show(text::tan_value);
  screen::print_cell_text(19, 19, screen::format_picture(f.tan, "##.###"));

  screen::show(text::angle_c);
  screen::show(text::side_c_value);
  screen::print_cell_text(19, 42, side_text(std::fabs(p.side_c), kResultSideRoom));

  screen::draw_box(80, 275, 570, 297, kWhite);
  screen::show(text::lies_in_quadrant);
  screen::show(text::press_any_key, kPanel);
  screen::show(text::menu_or_repeat);

  if (c && (!c->needs_positive_side_a || p.side_a > 0)) screen::show(*c->quadrant_text);
  if (p.angle < 0) {
    p.angle = 360 - w;
    p.angle_radians = static_cast<float>(p.angle) * kPracticeRadiansPerDegree;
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

AngleFunctions angle_functions(double angle) {
  AngleFunctions f;
  const ResultCase* c = result_case_for(angle);
  if (!c) return f;  // not reached for an accepted angle
  find_reference_angle(*c, angle, f);
  constexpr double kRadiansPerDegree = std::numbers::pi / 180;
  // sin and cos of the reference angle, each from the smaller of the
  // reference angle and its complement.
  const bool small = f.reference <= 45;
  const double s = small ? std::sin(f.reference * kRadiansPerDegree) : std::cos(f.complement * kRadiansPerDegree);
  const double co = small ? std::cos(f.reference * kRadiansPerDegree) : std::sin(f.complement * kRadiansPerDegree);
  f.sin = c->quadrant <= 2 ? s : -s;
  f.cos = (c->quadrant == 1 || c->quadrant == 4) ? co : -co;
  f.tan = f.sin / f.cos;
  return f;
}

double practice_function_value(char side_letter, const AngleFunctions& f) {
  switch (side_letter) {
    case 'a': return f.sin;
    case 'b': return f.tan;
    default: return f.cos;
  }
}

void solve_practice_triangle(PracticeProblem& p, const AngleFunctions& f) {
  const double length = p.length;
  switch (p.side_letter) {
    case 'a':  // sin A = a / c
      p.side_c = length / f.sin;
      p.side_a = length;  // sin A x c
      // (c² - a²)^(1/2), which would cancel as A nears 90 degrees.
      p.side_b = std::fabs(p.side_c * f.cos);
      break;
    case 'b':  // tan A = a / b
      p.side_a = f.tan * length;
      p.side_b = length;  // a / tan A
      p.side_c = std::hypot(p.side_a, p.side_b);
      break;
    default:  // cos A = b / c
      p.side_b = f.cos * length;
      // (c² - b²)^(1/2), which would cancel as A nears 0 degrees.
      p.side_a = std::fabs(length * f.sin);
      p.side_c = length;
      break;
  }
}

bool finish_practice_round(PracticeProblem& p) {
  const AngleFunctions functions = angle_functions(p.angle);
  show_selection(p);
  show_formula_page(p, functions);
  solve_practice_triangle(p, functions);
  shell::wait_for_key_press();
  if (bios::ctrl_is_down()) return false;
  bios::flush_keyboard();

  show_result_page(p, functions);
  draw_practice_triangle(p);
  sound::page_turn_cue();
  shell::wait_for_key_press();
  if (bios::ctrl_is_down()) return false;
  bios::flush_keyboard();

  screen::blank(text::menu_or_repeat);
  screen::show(text::press_any_key);
  return true;
}

}  // namespace lesson_routines
