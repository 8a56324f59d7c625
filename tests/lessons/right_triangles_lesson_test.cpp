/*
 * Plays scripted key presses into a course lesson on an emulated machine, then checks the screen
 * text, the pixels and the signals sounded. Runs come from lesson(), or from run_course() where a
 * key has to arrive before the introduction is left, and a test starts new runs of its own, so no
 * state passes between tests. The script answers the X question first and the Y question second,
 * and the result and its graph follow. Fixed cases pin exact cells, arcs and refusals, while the
 * last suite works out the expected figures from the entered point itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "session.h"

namespace {

using testing_support::kToMenu;
using Course = testing_support::Run;
using testing_support::at_main_menu;
using testing_support::tone_sequence_6_count;

// The course brought to lesson F's first X question, then the keys.
Course lesson(const std::string& keys) {
  // Keys are separated by blanks, so the blank after Enter lets the caller's keys follow directly.
  // That Enter leaves the introduction.
  return testing_support::run_course(std::string(kToMenu) + " f Enter " + keys, {"/S"});
}

// The prompt (its last blank is under the field's box) and the empty field.
bool asking_x(Course& r) {
  // The prompt fills columns 10 to 61 and the field columns 63 to 70. The blank field is part of
  // the condition, so a question that still shows typed characters does not count as asked afresh.
  return r.text_at(22, 10, 52) == "Enter a value for the X Axis from -1200 to +1200 ==>" &&
         r.text_at(22, 63, 8) == "        ";
}
bool asking_y(Course& r) {
  // The two leading blanks make up for the shorter limits, which keeps this prompt at the same 52
  // characters as the X prompt.
  return r.text_at(22, 10, 52) == "  Enter a value for the Y Axis from -900 to +900 ==>" &&
         r.text_at(22, 63, 8) == "        ";
}

// Text standing alone at a cell: blanks on both sides.
struct Placed {
  int row, column;
  std::string text;
};
void expect_placed(Course& r, const std::vector<Placed>& items, const std::string& what) {
  // Reading one cell more on each side catches leftovers of a longer text. For "+7" at column 40,
  // columns 39 to 42 must read " +7 ".
  for (const Placed& p : items)
    EXPECT_EQ(r.text_at(p.row, p.column - 1, static_cast<int>(p.text.size()) + 2), " " + p.text + " ")
        << what << " at row " << p.row << ", column " << p.column << "\n"
        << r.screen();
}

// Whether any pixel within one of (x, y) has the colour.
bool colour_near(Course& r, double x, double y, int colour) {
  // The nearest pixel and its eight neighbours are tried, which absorbs a rounding difference of
  // one pixel between the computed and the drawn position.
  const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (r.pc().pixel(cx + dx, cy + dy) == colour) return true;
  return false;
}

// The white rotation arc round the origin: present from the x axis to the
// end angle, absent beyond it. Samples stay clear of the white axes.
void expect_arc(Course& r, double radius, double end, const std::string& what) {
  const double pi = std::numbers::pi;
  // The axes are white like the arc, so a sample close to one would find the colour with no arc
  // there. The value 2 pi is listed as well because t nears the positive x axis again from below.
  const auto near_axis = [&](double t) {
    for (double axis : {0.0, pi / 2, pi, 3 * pi / 2, 2 * pi})
      if (std::abs(t - axis) < 0.25) return true;
    return false;
  };
  for (double t = 0.05; t < 2 * pi; t += 0.05) {
    // Samples within 0.25 rad of the end are skipped because rounding could decide them either
    // way. With an end of 0.9273, samples up to about 0.68 must be white and those from about 1.18
    // to 1.32 must not.
    if (near_axis(t) || std::abs(t - end) < 0.25) continue;
    // Screen rows grow downward, hence the minus for y. The factor 187/256 flattens the circle, so
    // a radius of 33 pixels across is about 24 pixels high.
    const double x = 320 + radius * std::cos(t), y = 160 - radius * 187.0 / 256.0 * std::sin(t);
    // One comparison covers both halves of the rule: white is required before the end angle and
    // forbidden after it.
    EXPECT_EQ(colour_near(r, x, y, 15), t < end) << what << ": arc at " << t << " rad";
  }
}

// The arc radius is in horizontal pixels and the end angle in radians, counterclockwise from the
// positive x axis.
struct QuadrantCase {
  const char* keys;
  const char* golden;
  std::vector<Placed> texts;
  double arc_radius, arc_end;
};

// GoogleTest finds this overload through the parameter's type, so it has to stay in the same
// namespace as QuadrantCase. It makes a failing case show its keys.
void PrintTo(const QuadrantCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class RightTrianglesQuadrant : public ::testing::TestWithParam<QuadrantCase> {};

TEST_P(RightTrianglesQuadrant, WritesTheResultAndDrawsTheArc) {
  const QuadrantCase& c = GetParam();
  Course r = lesson(c.keys);
  // Stops the test here if graphics mode is not on, since the pixel checks below would mean
  // nothing.
  ASSERT_EQ(r.pc().mode(), machine::VideoMode::Graphics640x350) << r.screen();
  expect_placed(r, c.texts, c.keys);
  // The points 3 and 4 fit within 10 by 7 without scaling, so the axes carry their smallest
  // limits.
  expect_placed(r, {{12, 7, "-10"}, {12, 70, "+10"}, {3, 40, "+7"}, {22, 40, "-7"},
                    {23, 16, "Press any key to continue or <CTRL> key for Menu"}},
                c.keys);
  // The quadrant names are gone.
  EXPECT_EQ(r.text_at(7, 17, 13), std::string(13, ' '));
  EXPECT_EQ(r.text_at(7, 53, 13), std::string(13, ' '));
  expect_arc(r, c.arc_radius, c.arc_end, c.keys);
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 0);
  EXPECT_TRUE(testing_support::matches_golden(r, c.golden));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RightTrianglesQuadrant,
    ::testing::Values(
        QuadrantCase{"3 Enter 4 Enter",
                     "right_triangle_quadrant_1",
                     {{16, 29, "X =    3.00"},
                      {18, 29, "Y =    4.00"},
                      {14, 10, "SIN =   0.8000"},
                      {16, 10, "COS =   0.6000"},
                      {18, 10, "TAN =     1.3333"},
                      {20, 10, "HYP =     5.0000"},
                      {22, 10, "Theta =  53.13"}},
                     33,
                     0.9273},
        QuadrantCase{"- 3 Enter 4 Enter",
                     "right_triangle_quadrant_2",
                     {{16, 29, "X =   -3.00"},
                      {18, 29, "Y =    4.00"},
                      {14, 10, "SIN =  0.8000"},
                      {16, 10, "COS = -0.6000"},
                      {18, 10, "TAN =   -1.3333"},
                      {20, 10, "HYP =     5.0000"},
                      {22, 10, "Theta = 126.87"}},
                     33,
                     2.1216},
        QuadrantCase{"- 3 Enter - 4 Enter",
                     "right_triangle_quadrant_3",
                     {{15, 64, "X =    -3.00"},
                      {17, 64, "Y =    -4.00"},
                      {13, 47, "SIN =  -0.8000"},
                      {15, 47, "COS =  -0.6000"},
                      {17, 47, "TAN =     1.3333"},
                      {19, 47, "HYP =      5.0000"},
                      {21, 47, "Theta =  233.13"}},
                     33,
                     4.0689},
        QuadrantCase{"3 Enter - 4 Enter",
                     "right_triangle_quadrant_4",
                     {{16, 29, "X =    3.00"},
                      {18, 29, "Y =   -4.00"},
                      {14, 10, "SIN = -0.8000"},
                      {16, 10, "COS =  0.6000"},
                      {18, 10, "TAN =   -1.3333"},
                      {20, 10, "HYP =     5.0000"},
                      {22, 10, "Theta = 306.87"}},
                     19.8,
                     5.2632}));

// A unit is 22 pixels across and 18 down from the origin at (320, 160), so (3, 4) ends at (320 +
// 66, 160 - 72) = (386, 88).
TEST(RightTriangles, TheTriangleOfThreeAndFourEndsAtItsPixel) {
  Course r = lesson("3 Enter 4 Enter");
  // Ray, vertical leg and horizontal leg in light green, over the white x axis.
  for (auto [x, y] : {std::pair{386, 88}, {386, 160}, {386, 124}, {353, 124}, {350, 160}, {321, 159}})
    EXPECT_EQ(r.pc().pixel(x, y), 10) << x << "," << y;
  // One pixel diagonally past the tip keeps colour 5, so the ray does not overshoot.
  EXPECT_EQ(r.pc().pixel(387, 87), 5);
  EXPECT_EQ(r.pc().pixel(300, 160), 15);  // the axis left of the origin stays white
}

// The divisor here is 128: 1200 / 128 = 9.375 and 900 / 128 = 7.03125. The hypotenuse must be
// printed for the entered point, as 1500, and not for the scaled one.
TEST(RightTriangles, TheLargestPointIsScaledDownAndItsHypotenuseBackUp) {
  Course r = lesson("1 2 0 0 Enter 9 0 0 Enter");
  expect_placed(r, {{12, 7, "-1200"}, {12, 70, "+1200"}, {3, 39, "+900"}, {22, 39, "-900"},
                    {20, 10, "HYP =  1500.0000"}, {16, 29, "X = 1200.00"}, {18, 29, "Y =  900.00"},
                    {14, 10, "SIN =   0.6000"}, {18, 10, "TAN =     0.7500"}, {22, 10, "Theta =  36.87"}},
                "1200, 900");
  EXPECT_EQ(r.pc().pixel(526, 33), 10);  // (320 + 22 x 9.375, 160 - 18 x 7.03125)
}

// 900 / 0.001 is far above 10000 and prints as "10000+". The negative tangent gets no such text:
// -1800.0000 needs ten characters in a field of nine, so it is printed in full behind a percent
// sign.
TEST(RightTriangles, ASteepRayShowsTenThousandPlusOrAnOverflowedTangent) {
  Course up = lesson(". 0 0 1 Enter 9 0 0 Enter");
  expect_placed(up, {{18, 10, "TAN = 10000+"}}, "0.001, 900");
  Course back = lesson("- . 5 Enter 9 0 0 Enter");
  expect_placed(back, {{18, 10, "TAN = %-1800.0000"}, {16, 29, "X =   -0.50"}}, "-0.5, 900");
}

TEST(RightTriangles, ARayJustBelowThePositiveXAxisGetsAFullArc) {
  // The end angle 6.283186 - 1.1 x 8.3E-08 rounds above 2 pi in single precision.
  Course r = lesson("1 2 0 0 Enter - . 0 0 0 1 Enter");
  expect_placed(r, {{22, 10, "Theta = 360.00"}}, "1200, -0.0001");
  // In quadrant IV the radius is 6.6 pixels per scaled unit of x: 19.8 for x = 3, and 61.875 here
  // for 9.375. With 2 pi as the end, every sample taken must be white.
  expect_arc(r, 6.6 * 9.375, 2 * std::numbers::pi, "1200, -0.0001");
}

// The function pointer names the question that must be back on the screen after the refusal.
struct RefusedCase {
  const char* keys;
  bool (*asking)(Course&);
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class RightTrianglesRefusal : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RightTrianglesRefusal, SoundsTheSignalAndAsksAgain) {
  Course r = lesson(GetParam().keys);
  EXPECT_TRUE(GetParam().asking(r)) << GetParam().keys << "\n" << r.screen();
  // Exactly one signal: the refusal sounds once, and asking again adds none.
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 1) << GetParam().keys;
}

// The values lie just outside the limits or are zero, which both questions refuse. The limits
// themselves are accepted, as other tests enter 1200 and 900 with both signs. The last case shows
// that Esc ends an entry and has it checked just as Enter does.
INSTANTIATE_TEST_SUITE_P(Entries, RightTrianglesRefusal,
                         ::testing::Values(RefusedCase{"1 2 0 1 Enter", asking_x},
                                           RefusedCase{"- 1 2 0 0 . 1 Enter", asking_x},
                                           RefusedCase{"0 Enter", asking_x},
                                           RefusedCase{"- Enter", asking_x},  // no number reads as 0
                                           RefusedCase{"3 Enter 0 Enter", asking_y},
                                           RefusedCase{"3 Enter 9 0 1 Enter", asking_y},
                                           RefusedCase{"3 Enter - 9 0 0 . 5 Esc", asking_y}));

// A refused Y repeats only the Y question. Theta = 53.13 in the second run shows that the X of 3
// was kept.
TEST(RightTriangles, AQuestionStartsOverAfterARefusal) {
  Course x = lesson("1 2 0 1 Enter 3 Enter 4 Enter");
  expect_placed(x, {{16, 29, "X =    3.00"}, {22, 10, "Theta =  53.13"}}, "after 1201");
  Course y = lesson("3 Enter 0 Enter 4 Enter");
  expect_placed(y, {{18, 29, "Y =    4.00"}, {22, 10, "Theta =  53.13"}}, "after Y = 0");
}

// The field is eight characters wide, and typing the eighth abandons the entry without Enter. In
// the second run one Backspace removes the 4 and the next, on an empty field, abandons the entry.
TEST(RightTriangles, AnAbandonedEntryAsksTheQuestionAgainWithoutASignal) {
  Course x = lesson("1 2 3 4 5 6 7 8");
  EXPECT_TRUE(asking_x(x)) << x.screen();
  EXPECT_EQ(x.text_at(7, 53, 10), "QUADRANT I");
  Course y = lesson("3 Enter 4 Backspace Backspace");
  EXPECT_TRUE(asking_y(y)) << y.screen();
  EXPECT_EQ(tone_sequence_6_count(x.sounds()) + tone_sequence_6_count(y.sounds()), 0);
}

// "5-3" is neither refused nor calculated: reading stops at the second sign and gives 5. Esc
// finishes both entries.
TEST(RightTriangles, EntriesAreReadAsTheirLeadingNumber) {
  Course r = lesson("5 - 3 Esc 4 Esc");
  expect_placed(r, {{16, 29, "X =    5.00"}, {18, 29, "Y =    4.00"}}, "5-3");
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 0);
}

// The x sounds the signal but leaves the 3 in the field, so the 4 joins it to make 34.
TEST(RightTriangles, ARefusedKeyLetsTheEntryGoOn) {
  Course r = lesson("3 x 4 Enter 1 Enter");
  expect_placed(r, {{16, 29, "X =   34.00"}}, "3 x 4");
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 1);
}

// With Num Lock on the keypad types the values; with it off its keys are
// the cursor keys, which the editor refuses.
TEST(RightTriangles, TheKeypadTypesValuesWhileNumLockIsOn) {
  Course on = lesson("NumLock KpMinus Kp1 Kp2 KpPeriod Kp5 KpEnter Kp3 Kp0 KpEnter");
  expect_placed(on, {{16, 29, "X =  -12.50"}, {18, 29, "Y =   30.00"}}, "typed on the keypad");
  EXPECT_EQ(tone_sequence_6_count(on.sounds()), 0);
  Course off = lesson("Kp3");
  EXPECT_TRUE(asking_x(off)) << off.screen();
  EXPECT_EQ(tone_sequence_6_count(off.sounds()), 1);
  // Pressing Num Lock twice returns it to off, so Kp0 is a refused cursor key again.
  Course toggled = lesson("NumLock NumLock Kp0");
  EXPECT_EQ(tone_sequence_6_count(toggled.sounds()), 1);
}

// Shift turns the keypad the other way: digits while Num Lock is off,
// cursor keys (refused) while it is on.
TEST(RightTriangles, ShiftTurnsTheKeypadTheOtherWay) {
  Course off = lesson("Shift+Kp3 Shift+Kp0 KpEnter 4 Enter");
  expect_placed(off, {{16, 29, "X =   30.00"}}, "Shift with Num Lock off");
  EXPECT_EQ(tone_sequence_6_count(off.sounds()), 0);
  Course on = lesson("NumLock Shift+Kp3");
  EXPECT_TRUE(asking_x(on)) << on.screen();
  EXPECT_EQ(tone_sequence_6_count(on.sounds()), 1);
}

TEST(RightTriangles, CtrlLeavesForTheMainMenu) {
  for (const char* keys : {"Ctrl",                                     // at the introduction
                           "Enter 3 hold:Ctrl wait:2 release:Ctrl",    // while the editor waits
                           "Enter 3 Enter 4 Enter Ctrl",               // at a quadrant I result
                           "Enter - 3 Enter - 4 Enter Ctrl"}) {        // caught before the next question
    // lesson() would already have sent the Enter that leaves the introduction, so the first case
    // needs the plain run.
    Course r = testing_support::run_course(std::string(kToMenu) + " f " + keys, {"/S"});
    EXPECT_TRUE(at_main_menu(r)) << keys << "\n" << r.screen();
  }
}

TEST(RightTriangles, AnyOtherKeyClearsTheGraphForTheNextProblem) {
  // One result stands at the lower left and the other at the lower right, so the two cases
  // together show that both areas are cleared.
  for (const char* keys : {"3 Enter 4 Enter Space", "- 3 Enter - 4 Enter Space"}) {
    Course r = lesson(keys);
    EXPECT_TRUE(asking_x(r)) << keys << "\n" << r.screen();
    EXPECT_EQ(r.text_at(7, 53, 10), "QUADRANT I") << keys;
    EXPECT_EQ(r.text_at(17, 17, 12), "QUADRANT III") << keys;
    // Row 17 is left out because it holds quadrant names. Columns 5 to 40 and 42 to 74 are checked
    // on either side of the axis.
    for (int row : {13, 14, 15, 16, 18, 19, 20}) {  // nothing but the y axis in column 41
      EXPECT_EQ(r.text_at(row, 5, 36), std::string(36, ' ')) << keys << " row " << row;
      EXPECT_EQ(r.text_at(row, 42, 33), std::string(33, ' ')) << keys << " row " << row;
    }
    // These are the tips of the two triangles, (3, 4) and (-3, -4). Both must be colour 5 again,
    // whichever was drawn.
    EXPECT_EQ(r.pc().pixel(386, 88), 5) << keys;
    EXPECT_EQ(r.pc().pixel(254, 232), 5) << keys;
    // The last scan line of row 23 is cleared too: no tail of a "y" is left.
    for (int x = 40; x <= 600; ++x) EXPECT_NE(r.pc().pixel(x, 321), 14) << keys << " x " << x;
  }
}

// The digits round to zero at two decimals, but the minus must still be printed.
TEST(RightTriangles, ATinyNegativeEntryKeepsItsSign) {
  Course r = lesson("- . 0 0 0 1 Enter 9 0 0 Enter");
  expect_placed(r, {{16, 29, "X =   -0.00"}}, "-0.0001, 900");
}

// ---- The results against an independent computation from the inputs.

std::string picture(double value, int before, int decimals) {
  // Formats a number as the lesson prints it: right-aligned in a fixed width, with any minus sign
  // counted among the places before the point. A value too wide is not cut but put behind a
  // percent sign, so picture(-1800, 4, 4) gives "%-1800.0000" and picture(4, 5, 2) gives "4.00"
  // after four blanks.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  const int width = before + 1 + decimals;
  if (static_cast<int>(s.size()) > width) return "%" + s;
  return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

// The word after a label, wherever the label stands.
std::string value_after(Course& r, const std::string& label) {
  // Takes the first match on the screen and needs some text after it. A missing label returns a
  // readable note, which then fails the caller's comparison.
  const std::string s = r.screen();
  auto at = s.find(label);
  if (at == std::string::npos) return "(no " + label + ")";
  at = s.find_first_not_of(' ', at + label.size());
  return s.substr(at, s.find(' ', at) - at);
}

// Drops the padding because value_after() returns a bare word. The text must hold at least one
// non-blank character.
std::string trimmed(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

// Coordinates are kept as text so that the very characters typed are also the ones parsed for the
// expected values.
struct Point {
  const char* x;
  const char* y;
};

void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

class RightTrianglesValues : public ::testing::TestWithParam<Point> {};

TEST_P(RightTrianglesValues, MatchTheTrigonometryOfTheEnteredPoint) {
  const Point& p = GetParam();
  std::string keys;
  for (const char* text : {p.x, p.y}) {
    // Every character becomes a key of its own, so "-.08" turns into "- . 0 8 " before its Enter.
    for (const char* c = text; *c; ++c) keys += std::string(1, *c) + " ";
    keys += "Enter ";
  }
  Course r = lesson(keys);
  const double x = std::stod(p.x), y = std::stod(p.y);
  const double hyp = std::hypot(x, y);
  double theta = std::atan2(y, x) * 180 / std::numbers::pi;
  // atan2 gives negative angles below the x axis, while the lesson counts from 0 to 360: (3, -4)
  // gives -53.13, which becomes 306.87.
  if (theta < 0) theta += 360;
  const std::string what = std::string(p.x) + ", " + p.y;

  EXPECT_EQ(value_after(r, "X ="), trimmed(picture(x, 5, 2))) << what;
  EXPECT_EQ(value_after(r, "Y ="), trimmed(picture(y, 5, 2))) << what;
  EXPECT_EQ(value_after(r, "SIN = "), trimmed(picture(y / hyp, 2, 4))) << what;
  EXPECT_EQ(value_after(r, "COS = "), trimmed(picture(x / hyp, 2, 4))) << what;
  // Only large positive tangents are replaced: -900 / -.08 = 11250 shows "10000+", but -900 / .05
  // = -18000 shows "%-18000.0000".
  EXPECT_EQ(value_after(r, "TAN = "), y / x >= 10000 ? "10000+" : trimmed(picture(y / x, 4, 4))) << what;
  EXPECT_EQ(value_after(r, "HYP = "), trimmed(picture(hyp, 5, 4))) << what;
  EXPECT_EQ(value_after(r, "Theta = "), trimmed(picture(theta, 3, 2))) << what;

  // The right angle's corner and the tip, on the graph's fitted scale.
  double d = 1;
  while (d < 128 && (std::abs(x) / d > 10 || std::abs(y) / d > 7)) d *= 2;
  // The divisor d doubles until the point fits within 10 by 7, and stops at 128 even if y is then
  // slightly over. An exact fit counts: (640, 448) stops at 64, giving (10, 7) and a tip at (540,
  // 34).
  EXPECT_TRUE(colour_near(r, 320 + 22 * x / d, 160 - 18 * y / d, 10)) << what << " tip";
  EXPECT_TRUE(colour_near(r, 320 + 22 * x / d, 160, 10)) << what << " corner";
}

// The points cover all four quadrants, both ends of the range, fractions without a leading zero,
// very steep rays and the exact fit at 640, 448.
INSTANTIATE_TEST_SUITE_P(
    Points, RightTrianglesValues,
    ::testing::Values(Point{"3", "4"}, Point{"-3", "4"}, Point{"-3", "-4"}, Point{"3", "-4"}, Point{"1200", "900"},
                      Point{"-1200", "-900"}, Point{"7.5", "-2.25"}, Point{"-250", "13"}, Point{".25", "-.75"},
                      Point{"99", "-600"}, Point{"-1199.5", "899.5"}, Point{"640", "448"}, Point{"-17", "60"},
                      Point{"45", "-1"}, Point{"12", "35"}, Point{"-.08", "-900"}, Point{".05", "-900"},
                      Point{"1199.99", "-899.99"}, Point{"-0.7", "0.1"}, Point{"333.3", "222.2"},
                      // Read in single precision, these would show a hypotenuse one in the
                      // last decimal off.
                      Point{"805.84", "-121.02"}, Point{"168", "-540.29"}, Point{"-24.74", "-846.77"}));

}  // namespace
