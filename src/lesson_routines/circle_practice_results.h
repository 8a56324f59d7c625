// One round of the circle practice once its entries are accepted: the
// selection and formula pages, the solved triangle and the result page.
#pragma once

#include <string>

namespace lesson_routines {

// Degrees to radians with pi taken as 3.141593: it places the pixels of the
// drawing only, so the figure stays where it always was.
constexpr float kPracticeRadiansPerDegree = 0.017453294f;

// The values of the current round. Everything shown is computed in double
// precision from the typed texts.
struct PracticeProblem {
  std::string angle_text;   // angle A as typed (code page 437)
  double angle_value = 0;   // as entered, -500 to 500
  double angle = 0;         // reduced: strictly between -360 and 360, never a multiple of 90
  float angle_radians = 0;  // angle * kPracticeRadiansPerDegree, for the drawing
  char side_letter = 0;     // 'a', 'b' or 'c'
  std::string length_text;
  double length = 0;        // size of the typed length, 0 < length <= 1000
  double side_a = 0, side_b = 0, side_c = 0;
};

// Angle A's reference angle and functions. The reference angle and its
// complement come from the angle's own decimal digits, so an angle a hair
// from a right angle keeps them (89.999 leaves .001, not .00099999999999767),
// and each function from the smaller of the two.
struct AngleFunctions {
  double reference = 0;   // degrees, between 0 and 90
  double complement = 0;  // 90 - reference: angle B
  double sin = 0, cos = 0, tan = 0;  // of angle A, signed by its quadrant
};
AngleFunctions angle_functions(double angle);

// The function of angle A that the given side leads to: sin for a, tan for
// b, cos for c.
double practice_function_value(char side_letter, const AngleFunctions& f);

// Fills side_a, side_b and side_c from the side letter, the length and the
// angle, with the signs the formulas give them.
void solve_practice_triangle(PracticeProblem& p, const AngleFunctions& f);

// Shows the selection, the formula page and the result page and draws the
// triangle. Returns false when Ctrl was held at one of its two keys, true
// when the student asked for the next round.
bool finish_practice_round(PracticeProblem& p);

}  // namespace lesson_routines
