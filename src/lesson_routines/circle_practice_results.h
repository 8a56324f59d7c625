// One round of the circle practice once its entries are accepted: the
// selection and formula pages, the solved triangle and the result page.
#pragma once

#include <string>

namespace lesson_routines {

// Degrees to radians with pi taken as 3.141593.
constexpr float kPracticeRadiansPerDegree = 0.017453294f;

// The values of the current round, all reals in single precision.
struct PracticeProblem {
  std::string angle_text;   // angle A as typed (code page 437)
  float angle_value = 0;    // as entered, -500 to 500
  float angle = 0;          // reduced: strictly between -360 and 360, never a multiple of 90
  float angle_radians = 0;  // angle * kPracticeRadiansPerDegree
  char side_letter = 0;     // 'a', 'b' or 'c'
  std::string length_text;
  float length = 0;         // size of the typed length, 0 < length <= 1000
  float side_a = 0, side_b = 0, side_c = 0;
};

// The function of angle_radians that the given side leads to: sin for a,
// tan for b, cos for c.
float practice_function_value(char side_letter, float angle_radians);

// Fills side_a, side_b and side_c from the side letter, the length and the
// angle, with the signs the formulas give them.
void solve_practice_triangle(PracticeProblem& p);

// Shows the selection, the formula page and the result page and draws the
// triangle. Returns false when Ctrl was held at one of its two keys, true
// when the student asked for the next round.
bool finish_practice_round(PracticeProblem& p);

}  // namespace lesson_routines
