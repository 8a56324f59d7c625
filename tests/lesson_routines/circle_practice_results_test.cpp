// The end of a practice round: the selection, the formula page, the solved
// triangle on the result page, its drawing, and the next round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "lesson_routines/practice_session.h"

namespace {

using practice_testing::entries;
using practice_testing::PracticeRun;
using practice_testing::run_practice;
using practice_testing::shot_shows;
using practice_testing::shows;
using testing_support::glyphs_drawn;

struct Shown {
  int row, column;
  const char* text;
};

struct Example {
  const char* angle;
  const char* side;
  const char* length;
  std::vector<Shown> formula_page;
  std::vector<Shown> result_page;
};
void PrintTo(const Example& e, std::ostream* os) { *os << e.angle << " " << e.side << " " << e.length; }

// The round up to the result page, with the screen kept at the formula page.
PracticeRun run_to_result_page(const std::string& angle, const std::string& side, const std::string& length) {
  return run_practice(entries(angle, side, length) + "wait:10 shot:formula wait:10 x");
}

// Row 19 of the formula page says why a given side is negative; a side on
// the positive side of its axis, and side c, need no word.
constexpr const char* kNoSignNote = "                                                  ";

class WorkedExample : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExample, ShowsTheFormulaAndTheSolvedTriangle) {
  const Example& e = GetParam();
  PracticeRun r = run_to_result_page(e.angle, e.side, e.length);
  ASSERT_FALSE(r.returned);
  EXPECT_EQ(r.cues(), "CCCCC");
  // The selection, on both pages.
  const std::vector<std::pair<int, std::string>> selection = {
      {5, "You Selected"}, {7, std::string("Angle A = ") + e.angle + "°"},
      {9, std::string("Side  ") + e.side + " = " + e.length + " "}};
  for (const auto& [row, text] : selection) {
    const int column = row == 5 ? 11 : 10;
    EXPECT_TRUE(shot_shows(r, "formula", row, column, text));
    EXPECT_TRUE(shows(r, row, column, text));
  }
  EXPECT_TRUE(shot_shows(r, "formula", 5, 58, "Formula Used"));
  EXPECT_TRUE(shows(r, 5, 58, "Formula Used"));
  for (const Shown& s : e.formula_page) EXPECT_TRUE(shot_shows(r, "formula", s.row, s.column, s.text));
  EXPECT_TRUE(shot_shows(r, "formula", 20, 14, " Use Pythagorean Theorem to complete the solution."));
  EXPECT_TRUE(shot_shows(r, "formula", 24, 33, "Press Any Key"));
  for (const Shown& s : e.result_page) EXPECT_TRUE(shows(r, s.row, s.column, s.text));
  EXPECT_TRUE(shows(r, 13, 12, "    Here are the values for the triangle you just built."));
  EXPECT_TRUE(shows(r, 19, 58, "Angle C =  90 °"));
  EXPECT_TRUE(shows(r, 21, 14, "  This triangle lies in Quadrant"));
  EXPECT_TRUE(shows(r, 24, 15, "Press <CTRL> Key For Menu - Any Other Key For Repeat"));
  // The formula box stays on the result page.
  for (const Shown& s : e.formula_page) {
    if (s.row >= 7 && s.row <= 9 && s.column >= 57) {
      EXPECT_TRUE(shows(r, s.row, s.column, s.text));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Results, WorkedExample,
    ::testing::Values(
        Example{"30", "a", "10",
                {{7, 66, " a"}, {8, 57, "sin A ="}, {9, 66, " c"},
                 {14, 14, " Use a calculator or Table to find  sin 30° = 0.500"},
                 {16, 14, " We rearrange    sin A = a ÷ c   to   c = a ÷ sin A"},
                 {18, 14, " And the formula     c = a ÷ sin A      =    20.000"},
                 {19, 14, kNoSignNote}},
                {{15, 11, "sin A =  0.500"}, {17, 11, "cos A =  0.866"}, {19, 11, "tan A =  0.577"},
                 {15, 33, "Side  a =    10.000"}, {17, 33, "Side  b =    17.321"}, {19, 33, "Side  c =    20.000"},
                 {15, 58, "Ref Ang =  30 °"}, {17, 58, "Angle B =  60 °"}, {21, 47, "I with CCW rotation."}}},
        Example{"-30", "c", "10",
                {{7, 66, " b"}, {8, 57, "cos A ="}, {9, 66, " c"},
                 {14, 14, " Use a calculator or Table to find cos -30 ° = 0.866"},
                 {16, 14, " We rearrange    cos A = b ÷ c   to   b = cos A x c"},
                 {18, 14, " And the formula     b = cos A x c      =     8.660"},
                 {19, 14, kNoSignNote}},
                {{15, 11, "sin A = -0.500"}, {17, 11, "cos A =  0.866"}, {19, 11, "tan A = -0.577"},
                 {15, 33, "Side  a =    -5.000"}, {17, 33, "Side  b =     8.660"}, {19, 33, "Side  c =    10.000"},
                 {15, 58, "Ref Ang =  30 °"}, {17, 58, "Angle B =  60 °"}, {21, 47, "IV with CW rotation."}}},
        Example{"150", "b", "10",
                {{7, 66, " a"}, {8, 57, "tan A ="}, {9, 66, " b"},
                 {14, 14, " Use a calculator or Table to find  tan  150 ° = -0.577"},
                 {16, 14, " We rearrange    tan A = a ÷ b   to   a = tan A x b"},
                 // tan A times the adjacent side, -10 in quadrant II: side a as the
                 // result page shows it, in the default format right after the text
                 {18, 14, " And the formula     a = tan A x ADJ    =     5.773503 "},
                 {19, 14, " Side b lies left of the y axis, so b = -10 here."}},
                {{15, 11, "sin A =  0.500"}, {17, 11, "cos A = -0.866"}, {19, 11, "tan A = -0.577"},
                 {15, 33, "Side  a =     5.774"}, {17, 33, "Side  b =   -10.000"}, {19, 33, "Side  c =    11.547"},
                 {15, 58, "Ref Ang =  30 °"}, {17, 58, "Angle B =  60 °"}, {21, 47, "II with CCW rotation."}}},
        Example{"225", "a", "10",
                {{7, 66, " a"}, {8, 57, "sin A ="}, {9, 66, " c"},
                 {14, 14, " Use a calculator or Table to find  sin 225° = -.707"},
                 // c by its size, though sin A is negative
                 {18, 14, " And the formula     c = a ÷ sin A      =    14.142"},
                 {19, 14, " Side a lies below the x axis, so a = -10 here."}},
                {{15, 11, "sin A = -0.707"}, {17, 11, "cos A = -0.707"}, {19, 11, "tan A =  1.000"},
                 {15, 33, "Side  a =   -10.000"}, {17, 33, "Side  b =   -10.000"}, {19, 33, "Side  c =    14.142"},
                 {15, 58, "Ref Ang =  45 °"}, {17, 58, "Angle B =  45 °"}, {21, 47, "III with CCW rotation."}}},
        Example{"-200", "c", "10",
                {{7, 66, " b"}, {8, 57, "cos A ="}, {9, 66, " c"},
                 {14, 14, " Use a calculator or Table to find cos -200 ° = -.940"},
                 {18, 14, " And the formula     b = cos A x c      =    -9.397"},
                 {19, 14, kNoSignNote}},
                {{15, 11, "sin A =  0.342"}, {17, 11, "cos A = -0.940"}, {19, 11, "tan A = -0.364"},
                 {15, 33, "Side  a =     3.420"}, {17, 33, "Side  b =    -9.397"}, {19, 33, "Side  c =    10.000"},
                 {15, 58, "Ref Ang =  20 °"}, {17, 58, "Angle B =  70 °"}, {21, 47, "II with CW rotation."}}}));

// A number written in the default or a picture format, "%" overflow included.
double parse_shown(const std::string& text) {
  std::string t;
  for (char ch : text)
    if (ch != ' ' && ch != '%') t += ch;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  EXPECT_TRUE(!t.empty() && *end == '\0') << "not a number: \"" << text << "\"";
  return v;
}

TEST(CirclePracticeResults, NearlyRightAngleOverflowsTheTangentPictureOnly) {
  PracticeRun r = run_to_result_page("89.999", "b", "10");
  ASSERT_TRUE(shot_shows(r, "formula", 14, 14, " Use a calculator or Table to find  tan  89.999 ° = %57295.780"));
  EXPECT_TRUE(shows(r, 19, 19, "%57295.780 "));
  // The sides still fit "######.###".
  EXPECT_TRUE(shows(r, 15, 42, "572957.795 "));
  EXPECT_TRUE(shows(r, 17, 42, "    10.000 "));
  EXPECT_TRUE(shows(r, 19, 42, "572957.795 "));
  EXPECT_TRUE(shows(r, 15, 11, "sin A =  1.000"));
  EXPECT_TRUE(shows(r, 17, 11, "cos A =  0.000"));
  EXPECT_TRUE(shows(r, 15, 58, "Ref Ang =  89.999 °"));
  EXPECT_TRUE(shows(r, 17, 58, "Angle B =  .001 °"));
  EXPECT_TRUE(shows(r, 21, 47, "I with CCW rotation."));
}

TEST(CirclePracticeResults, TinyAnglesAreSolvedWithTheirQuadrantText) {
  // Side a as |c sin A|: the square root of c² - b² left nothing of it.
  PracticeRun r = run_to_result_page("0.01", "c", "10");
  EXPECT_TRUE(shows(r, 15, 42, "     0.002"));
  EXPECT_TRUE(shows(r, 21, 14, "  This triangle lies in Quadrant I with CCW rotation. "));
}

// A side too large for "######.###" is written after "%" where that fits
// before the angle labels at column 58, and in exponent form where it would
// not: no side runs into the labels, onto the next row or over the frame,
// down to the smallest angles of each sign.
struct LargeSide {
  const char* angle;
  const char* side;
  int row;             // 15 side a, 17 side b, 19 side c
  const char* shown;   // from column 42
  const char* formula; // row 18 from column 55 of the formula page, or ""
};
void PrintTo(const LargeSide& c, std::ostream* os) { *os << c.angle << " " << c.side << " row " << c.row; }

class LargeSides : public ::testing::TestWithParam<LargeSide> {};

TEST_P(LargeSides, StayInTheirFields) {
  const LargeSide& c = GetParam();
  PracticeRun r = run_to_result_page(c.angle, c.side, "1000");
  ASSERT_EQ(r.cues(), "CCCCC") << c.angle;
  const auto padded = [](std::string text, std::size_t width) { return text + std::string(width - text.size(), ' '); };
  EXPECT_TRUE(shows(r, c.row, 42, padded(c.shown, 16)));
  EXPECT_TRUE(shows(r, 15, 58, "Ref Ang = "));
  EXPECT_TRUE(shows(r, 17, 58, "Angle B = "));
  EXPECT_TRUE(shows(r, 19, 58, "Angle C =  90 °"));
  for (int row : {16, 18}) EXPECT_TRUE(shows(r, row, 11, std::string(67, ' '))) << row;
  if (*c.formula) {
    EXPECT_TRUE(shot_shows(r, "formula", 18, 55, padded(c.formula, 14)));
  }
  // The lesson page's two outlines.
  EXPECT_EQ(testing_support::outline_pixels_not(r.pc(), 8, 6, 631, 342, 14), 0);
  EXPECT_EQ(testing_support::outline_pixels_not(r.pc(), 12, 10, 626, 339, 14), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Results, LargeSides,
    ::testing::Values(LargeSide{"1E-45", "a", 19, "5.729578E+49", "5.729578E+49"},
                      LargeSide{"1E-45", "a", 17, "5.729578E+49", ""},
                      LargeSide{"-1E-45", "a", 19, "5.729578E+49", "5.729578E+49"},
                      LargeSide{"-1E-45", "a", 15, " -1000.000", ""},
                      LargeSide{"-1E-45", "b", 15, "    -0.000", ""},
                      LargeSide{"1E-45", "c", 17, "  1000.000", "  1000.000"},
                      LargeSide{"1E-6", "a", 19, "5.729578E+10", "5.729578E+10"},
                      // The "%" form where it fits: 15 characters before the labels, 14 in the box.
                      LargeSide{"1E-5", "a", 19, "%5729577951.308", "5.729578E+09"},
                      LargeSide{"0.001", "a", 19, "%57295779.516", "%57295779.516"}));

// Whether any pixel within a pixel of (x, y) has the colour.
bool near_colour(const machine::Machine& pc, double x, double y, int colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (pc.pixel(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy) == colour)
        return true;
  return false;
}

struct Drawing {
  const char* angle;
  double terminal_degrees;  // where the terminal side is drawn
};
void PrintTo(const Drawing& d, std::ostream* os) { *os << d.angle; }

class TriangleDrawing : public ::testing::TestWithParam<Drawing> {};

TEST_P(TriangleDrawing, PutsTheTerminalSideAndTheLegInTheQuadrant) {
  const Drawing& d = GetParam();
  PracticeRun r = run_to_result_page(d.angle, "c", "10");
  const double t = d.terminal_degrees * M_PI / 180;
  const double vertical = 60 * 187.0 / 256;
  // Half-way along the terminal side, and half-way up the vertical leg.
  EXPECT_TRUE(near_colour(r.pc(), 320 + 30 * std::cos(t), 107 - vertical / 2 * std::sin(t), 12));
  const double foot = 320 + 60 * std::cos(t);
  EXPECT_TRUE(near_colour(r.pc(), foot, 107 - 22.5 * std::sin(t), 12));
  // Nothing where the mirrored angle would be.
  EXPECT_FALSE(near_colour(r.pc(), 320 + 30 * std::cos(t), 107 + vertical / 2 * std::sin(t), 12));
}

INSTANTIATE_TEST_SUITE_P(Results, TriangleDrawing,
                         ::testing::Values(Drawing{"30", 30}, Drawing{"-30", 330}, Drawing{"150", 150},
                                           Drawing{"225", 225}, Drawing{"-200", 160}, Drawing{"-300", 60},
                                           Drawing{"300", 300}, Drawing{"-120", 240}));

TEST(CirclePracticeResults, AnyOtherKeyStartsTheNextRoundWithoutHelp) {
  // The help shown after 501 is gone once a round is finished.
  PracticeRun r = run_practice("\"501\" Enter wait:10 x wait:10 " + entries("30", "a", "10") + "wait:10 x wait:10 x");
  ASSERT_FALSE(r.returned);
  EXPECT_EQ(r.cues(), "C6CCCCCC");
  EXPECT_TRUE(shows(r, 24, 15, std::string(18, ' ') + "Press Any Key" + std::string(23, ' ')));
  EXPECT_TRUE(shows(r, 16, 11, "Enter angle A in degrees here    >>         "));
  EXPECT_FALSE(glyphs_drawn(r.pc().pixels(), 8 * (48 - 1), 69, "a", 11));
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (41 - 1), 90, "A", 14));
  // The small circle and the results are gone under the model figure.
  EXPECT_TRUE(shows(r, 15, 11, std::string(60, ' ')));
  EXPECT_TRUE(shows(r, 7, 10, std::string(13, ' ')));
}

TEST(CirclePracticeResults, TheKeyThatLeavesTheFormulaPageIsNotKeptForLater) {
  PracticeRun r = run_to_result_page("30", "a", "10");
  ASSERT_FALSE(r.returned);
  EXPECT_TRUE(shows(r, 5, 58, "Formula Used"));
  EXPECT_EQ(r.pc().keys_buffered(), 0u);  // at the result page's wait
}

TEST(CirclePracticeResults, ResultPageMatchesGolden) {
  PracticeRun r = run_to_result_page("225", "a", "10");
  EXPECT_TRUE(testing_support::matches_golden(r, "circle_practice_result_225"));
}

// The result page against the triangle solved in double precision from the
// typed angle, side and length, for angles in all eight cases.
struct Problem {
  const char* angle;
  char side;
  const char* length;
};

void PrintTo(const Problem& p, std::ostream* os) { *os << p.angle << " " << p.side << " " << p.length; }

class IndependentSolution : public ::testing::TestWithParam<Problem> {};

TEST_P(IndependentSolution, AgreesWithTheResultPage) {
  const Problem& p = GetParam();
  PracticeRun r = run_to_result_page(p.angle, std::string(1, p.side), p.length);
  ASSERT_FALSE(r.returned);

  double angle = std::strtod(p.angle, nullptr);
  if (std::fabs(angle) > 360) angle = std::fmod(std::nearbyint(angle), 360.0);
  const double ccw = angle < 0 ? angle + 360 : angle;  // the same terminal side
  const int quadrant = static_cast<int>(ccw / 90) + 1;
  const double ref = quadrant == 1 ? ccw : quadrant == 2 ? 180 - ccw : quadrant == 3 ? ccw - 180 : 360 - ccw;
  // Degrees to radians as the course defines them, with pi as 3.141593.
  const double rad = angle * 3.141593 / 180;
  const double s = std::sin(rad), c = std::cos(rad), t = std::tan(rad);
  const double length = std::fabs(std::strtod(p.length, nullptr));
  double opp = 0, adj = 0, hyp = 0;  // sizes of a, b and c
  switch (p.side) {
    case 'a': opp = length; hyp = length / std::fabs(s); adj = std::sqrt(hyp * hyp - opp * opp); break;
    case 'b': adj = length; opp = length * std::fabs(t); hyp = std::hypot(opp, adj); break;
    default: hyp = length; opp = length * std::fabs(s); adj = length * std::fabs(c); break;
  }
  const double side_a = s > 0 ? opp : -opp;  // positive in quadrants I and II
  const double side_b = c > 0 ? adj : -adj;  // positive in quadrants I and IV
  const auto picture_close = [](double shown, double expected) {
    return std::fabs(shown - expected) <= 0.0005 + 2e-6 * std::fabs(expected);
  };
  EXPECT_PRED2(picture_close, parse_shown(r.text_at(15, 42, 10)), side_a);
  EXPECT_PRED2(picture_close, parse_shown(r.text_at(17, 42, 10)), side_b);
  EXPECT_PRED2(picture_close, parse_shown(r.text_at(19, 42, 10)), hyp);
  // Up to column 30, for a tangent that overflows its picture.
  EXPECT_PRED2(picture_close, parse_shown(r.text_at(15, 19, 12)), s);
  EXPECT_PRED2(picture_close, parse_shown(r.text_at(17, 19, 12)), c);
  EXPECT_PRED2(picture_close, parse_shown(r.text_at(19, 19, 12)), t);
  const auto degrees_shown = [&](int row) {
    const std::string text = r.text_at(row, 68, 11);
    return parse_shown(text.substr(0, text.find("°")));
  };
  EXPECT_NEAR(degrees_shown(15), ref, 1e-4);
  EXPECT_NEAR(degrees_shown(17), 90 - ref, 1e-4);
  const char* numerals[] = {"I", "II", "III", "IV"};
  const std::string text =
      std::string(numerals[quadrant - 1]) + (angle < 0 ? " with CW rotation." : " with CCW rotation.");
  EXPECT_TRUE(shows(r, 21, 47, text));
  EXPECT_TRUE(shows(r, 21, 47 + static_cast<int>(text.size()), " "));
}

INSTANTIATE_TEST_SUITE_P(
    Results, IndependentSolution,
    ::testing::Values(
        // counter-clockwise, quadrants I to IV
        Problem{"30", 'a', "10"}, Problem{"47.5", 'b', "3.25"}, Problem{"72.25", 'c', "999"},
        Problem{"150", 'b', "10"}, Problem{"123.4", 'c', ".5"}, Problem{"98", 'a', "1000"},
        Problem{"225", 'a', "10"}, Problem{"260", 'b', "2"}, Problem{"200.5", 'c', "77"},
        Problem{"300", 'c', "12"}, Problem{"340", 'a', "1"}, Problem{"333.3", 'b', "-8"},
        // clockwise, quadrants IV, III, II and I
        Problem{"-30", 'c', "10"}, Problem{"-71.2", 'a', "999"}, Problem{"-5", 'b', "40"},
        Problem{"-150", 'a', "7"}, Problem{"-100.5", 'b', "42"}, Problem{"-165", 'c', "3"},
        Problem{"-200", 'c', "10"}, Problem{"-250", 'a', "100"}, Problem{"-255", 'b', "1"},
        Problem{"-300", 'b', "5"}, Problem{"-345", 'c', "1000"}, Problem{"-285", 'a', "6.5"},
        // beyond 360 either way
        Problem{"420", 'a', "8"}, Problem{"-480", 'b', "8"}, Problem{"499", 'c', "10"}));

// Every number of a round against the exact reference of
// tests/reference/shown_values.py: the selection, the formula page (at its
// snapshot) and the result page, for the worked examples, the places single
// precision got wrong and a spread of angles, sides and lengths.
struct ShownField {
  int row, column;
  const char* text;
  const char* alternative;  // for a value lying on a rounding tie; "" when there is none
};
struct ReferenceRound {
  const char* angle;
  char side;
  const char* length;
  std::vector<ShownField> fields;
};
void PrintTo(const ReferenceRound& c, std::ostream* os) { *os << c.angle << " " << c.side << " " << c.length; }

const ReferenceRound kReferenceRounds[] = {
#include "lesson_routines/circle_practice_reference.inc"
};

class ReferenceValues : public ::testing::TestWithParam<ReferenceRound> {};

TEST_P(ReferenceValues, AreShownToEveryDigit) {
  const ReferenceRound& c = GetParam();
  PracticeRun r = run_to_result_page(c.angle, std::string(1, c.side), c.length);
  ASSERT_FALSE(r.returned);
  ASSERT_EQ(r.cues(), "CCCCC") << "the round was not accepted";
  for (const ShownField& f : c.fields) {
    const bool on_formula_page = f.row == 14 || f.row == 18;
    const auto at = [&](const char* text) {
      return on_formula_page ? shot_shows(r, "formula", f.row, f.column, text) : shows(r, f.row, f.column, text);
    };
    const ::testing::AssertionResult first = at(f.text);
    if (*f.alternative && !first) {
      EXPECT_TRUE(at(f.alternative)) << "nor " << f.text;
    } else {
      EXPECT_TRUE(first);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rounds, ReferenceValues, ::testing::ValuesIn(kReferenceRounds));

}  // namespace
