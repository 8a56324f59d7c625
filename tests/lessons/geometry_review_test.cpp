/*
 * Drives the geometry review from the start of the course with scripted keys and checks the
 * screen, the pixels and the bells where the run stops. Step numbers become key scripts through
 * leave and to_step, at_step runs them, and the tables kWalk and kAlt pair a step with a function
 * that inspects the run. Each case replays the course from its beginning, so cases share no state
 * and can run in any order. The remaining tests cover leaving with Ctrl, cutting the animations
 * short, their timing on the emulated clock, and two golden pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "lessons/lesson_checks.h"
#include "lessons/geometry_review.h"
#include "machine/display.h"
#include "screen/text.h"

using namespace testing_support;

namespace {

// The key that leaves a step; the animations of steps 10 and 12 are let run
// out first, since a key pressed during one only ends its current pause.
std::string leave(int step, const std::string& key = "Enter") {
  return (step == 10 || step == 12 ? "wait:150 " : "") + key;
}

// Keys from the start of the course to step n of the lesson.
std::string to_step(int n) {
  // Step n itself gets no key and no wait: to_step(3) ends in "b Enter Enter", and to_step(10)
  // ends with the key that has just started the animation. Callers that type something at step 10
  // or 12 must therefore add their own "wait:150", unless they mean to interrupt.
  std::string keys = std::string(kToMenu) + " b";
  for (int k = 1; k < n; ++k) keys += " " + leave(k);
  return keys;
}

// The run stopped at step n, or after `then` was typed there.
Run at_step(int n, const std::string& then = "") { return run_course(to_step(n) + " " + then, {"/S"}); }

// Looks the narration up in the lesson's own table, so the tests compare the screen with the text
// the lesson uses instead of a second copy of it.
const screen::Words& narration(int step) {
  const auto all = lessons::geometry_review_narration();
  const auto it = std::find_if(all.begin(), all.end(), [step](const auto& s) { return s.step == step; });
  EXPECT_NE(it, all.end()) << "no narration for step " << step;
  return *it->narration;
}

// The rows of the narration area read exactly the step's lines and nothing
// else: no leftovers of earlier text or of the figure.
void expect_narration(Run& r, int step) {
  const screen::Words& n = narration(step);
  // At least rows 16 to 21 are read, and more if the narration starts higher or ends lower. With
  // three lines from row 17, i runs from -1 at row 16 to 4 at row 21: rows 17 to 19 must hold the
  // lines, and 16, 20 and 21 must be blank.
  const int first = std::min(16, n.row);
  const int last = std::max(21, n.row + static_cast<int>(n.lines.size()) - 1);
  for (int row = first; row <= last; ++row) {
    const int i = row - n.row;
    const bool narrated = i >= 0 && i < static_cast<int>(n.lines.size());
    EXPECT_EQ(panel_row(r, row), panel_row_with(n.column, narrated ? n.lines[i] : ""))
        << "narration of step " << step << ", row " << row;
  }
}

std::string blank(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Row y0 itself is included. Step 10 passes 172, just under the line at 170, so a side drawn along
// that line does not count as having turned past it.
bool any_pixel_below(Run& r, int y0, int colour) {
  for (int y = y0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (r.pc().pixel(x, y) == colour) return true;
  return false;
}

// The check is a plain function pointer, so the table's lambdas can capture nothing; everything
// they need comes from the run. They return void, which the ASSERT macros require.
struct StepCase {
  int step;
  void (*check)(Run&);
};

// GoogleTest finds this by argument-dependent lookup and prints "step 10" for a failing parameter
// instead of its raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << "step " << c.step; }

// Screen positions are a row and a column counted from 1, lengths are in characters and pixels are
// x, y. A failed ASSERT leaves only the check it stands in, so the bell count after it is still
// tested.
const StepCase kWalk[] = {
    {1, [](Run& r) { EXPECT_TRUE(showing(r, screen::S18)); }},
    {2, [](Run& r) { EXPECT_TRUE(showing(r, screen::S19)); }},
    {3, [](Run& r) { EXPECT_TRUE(showing(r, screen::S20)); }},
    {4, [](Run& r) {
       ASSERT_TRUE(in_graphics_mode(r));
       EXPECT_EQ(r.text_at(3, 30, 25), "BASIC FACTS FROM GEOMETRY");
       EXPECT_EQ(r.text_at(23, 33, 13), "Press Any Key");
       // Only the first point names std::pair; it fixes the element type, which the bare braces
       // after it could not supply.
       for (auto [x, y] : {std::pair{200, 190}, {420, 190}, {370, 80}}) EXPECT_EQ(r.pc().pixel(x, y), 14);
       EXPECT_EQ(r.pc().pixel(16, 100), 15);
       EXPECT_EQ(r.pc().pixel(21, 100), 15);
       EXPECT_TRUE(trim_right(r.text_at(19, 13, 62)).ends_with("Press any key now.")) << r.row(19);
       expect_narration(r, 4);
     }},
    {5, [](Run& r) {
       EXPECT_EQ(r.text_at(15, 35, 12), "Initial Side");
       expect_narration(r, 5);
     }},
    {6, [](Run& r) {
       // This label climbs 5 pixels a character, off the 14-pixel text rows, so its glyphs are
       // compared at pixel positions: the last letter, 12 places on, is looked for at x 328, y 90.
       EXPECT_TRUE(slanted_label_drawn(r, "Terminal Side", 150, 30, 5));
       EXPECT_EQ(r.text_at(15, 35, 12), "Initial Side");
       expect_narration(r, 6);
     }},
    {7, [](Run& r) {
       EXPECT_EQ(r.text_at(14, 16, 9), "Vertex ->");
       expect_narration(r, 7);
     }},
    {8, [](Run& r) {
       // Both vertex labels fill the same nine cells, so this also shows that the arrow was
       // overwritten.
       EXPECT_EQ(r.text_at(14, 16, 9), "Vertex  A");
       EXPECT_EQ(r.pc().pixel(237, 166), 2);  // the marker at the arc's end
       EXPECT_EQ(r.pc().pixel(250, 190), 15);  // the arc starts on the initial side
       expect_narration(r, 8);
     }},
    {9, [](Run& r) {
       EXPECT_EQ(r.text_at(12, 40, 1), "O");
       EXPECT_EQ(r.pc().pixel(320, 166), 12);
       EXPECT_EQ(r.pc().pixel(40, 170), 15);
       EXPECT_EQ(r.pc().pixel(600, 170), 15);
       // The parts of the angle are gone.
       EXPECT_EQ(r.text_at(14, 16, 9), blank(9));
       EXPECT_EQ(r.text_at(15, 35, 12), blank(12));
       // Step 8 expects colour 2 at this very pixel; 5 is what a wiped spot reads.
       EXPECT_EQ(r.pc().pixel(237, 166), 5);
       EXPECT_TRUE(trim_right(r.text_at(19, 15, 60)).ends_with("Press any key to see this demonstrated."));
       expect_narration(r, 9);
     }},
    {10, [](Run& r) {
       EXPECT_EQ(r.text_at(12, 63, 2), "0°");
       EXPECT_EQ(r.text_at(7, 56, 3), "45°");
       EXPECT_EQ(r.text_at(4, 40, 3), "90°");
       EXPECT_EQ(r.text_at(7, 20, 4), "135°");
       EXPECT_EQ(r.text_at(12, 14, 4), "180°");
       // One point for each label above, in the same order, from 0° on the right over the top to
       // 180° on the left.
       for (auto [x, y] : {std::pair{470, 170}, {425, 95}, {320, 60}, {215, 95}, {170, 170}})
         EXPECT_EQ(r.pc().pixel(x, y), 12) << x << "," << y;
       EXPECT_FALSE(any_pixel_below(r, 172, 12));  // not past 180° yet
       EXPECT_EQ(r.text_at(14, 45, 12), "Initial Side");
       EXPECT_EQ(r.text_at(14, 25, 13), "Terminal Side");
       // Fifteen cells are read, not thirteen, because the caption during the animation, "Wait And
       // Watch ", is longer: its last letter would otherwise survive here unnoticed.
       EXPECT_EQ(r.text_at(23, 33, 15), "Press Any Key  ");
       expect_narration(r, 10);
     }},
    {11, [](Run& r) {
       EXPECT_EQ(r.text_at(16, 13, 56), "Now press any key to watch the Terminal Side continue on");
       expect_narration(r, 11);
     }},
    {12, [](Run& r) {
       EXPECT_EQ(r.text_at(12, 63, 4), "360°");
       EXPECT_EQ(r.text_at(7, 56, 3), "45°");
       EXPECT_EQ(r.text_at(4, 40, 3), "90°");
       EXPECT_EQ(r.text_at(7, 20, 4), "135°");
       EXPECT_EQ(r.text_at(12, 14, 4), "180°");
       // The two sides coincide: one label above the line, one below it.
       EXPECT_EQ(r.text_at(12, 45, 12), "Initial Side");
       // The label is level (rise 0), but y 175 lies between the text rows at 168 and 182, so it
       // too needs the pixel check.
       EXPECT_TRUE(slanted_label_drawn(r, "Terminal Side", 175, 45, 0));
       // The old label on row 14 is gone, and so is everything below row 196.
       EXPECT_EQ(r.text_at(14, 25, 10), blank(10));
       EXPECT_EQ(r.text_at(15, 13, 58), blank(58));
       EXPECT_FALSE(any_pixel_below(r, 196, 12));
       EXPECT_EQ(r.text_at(22, 40, 9), blank(9));
       EXPECT_EQ(r.text_at(23, 33, 15), "Press Any Key  ");
       expect_narration(r, 12);
     }},
    {13, [](Run& r) {
       EXPECT_EQ(r.text_at(4, 40, 3), blank(3));  // the circle's labels are wiped
       EXPECT_EQ(r.text_at(12, 63, 4), blank(4));
       EXPECT_EQ(r.text_at(14, 23, 1), "A");
       EXPECT_EQ(r.text_at(15, 37, 1), "B");
       EXPECT_EQ(r.text_at(9, 37, 1), "C");
       EXPECT_EQ(r.text_at(15, 47, 2), "B'");
       EXPECT_EQ(r.text_at(5, 47, 2), "C'");
       for (auto [x, y] : {std::pair{200, 190}, {370, 190}, {370, 80}, {289, 190}, {289, 133}})
         EXPECT_EQ(r.pc().pixel(x, y), 14) << x << "," << y;
       EXPECT_EQ(r.pc().pixel(365, 187), 5);  // no right-angle squares yet
       expect_narration(r, 13);
     }},
    {14, [](Run& r) {
       // Step 13 expects colour 5 at (365,187), so together the two steps pin down when the
       // squares appear.
       for (auto [x, y] : {std::pair{365, 187}, {367, 185}, {285, 187}, {287, 185}})
         EXPECT_EQ(r.pc().pixel(x, y), 14) << x << "," << y;
       expect_narration(r, 14);
     }},
    {15, [](Run& r) {
       EXPECT_EQ(r.text_at(10, 55, 18), "AB ÷ AC = AB'÷ AC'");
       expect_narration(r, 15);
     }},
    {16, [](Run& r) { expect_narration(r, 16); }},
    {17, [](Run& r) { expect_narration(r, 17); }},
    {18, [](Run& r) {
       // The figure is wiped; only the frame, the title and the caption stay.
       EXPECT_EQ(r.text_at(3, 30, 25), "BASIC FACTS FROM GEOMETRY");
       EXPECT_EQ(r.text_at(23, 33, 13), "Press Any Key");
       // These rows lie above the narration, which starts at row 10 here, so expect_narration does
       // not read them.
       for (int row = 5; row <= 9; ++row) EXPECT_EQ(panel_row(r, row), blank(73)) << row;
       expect_narration(r, 18);
     }},
};

class GeometryReviewWalk : public ::testing::TestWithParam<StepCase> {};

// A step reached by ordinary keys must not have rung the bell anywhere on the way.
TEST_P(GeometryReviewWalk, EachStepShowsItsPage) {
  auto r = at_step(GetParam().step);
  GetParam().check(r);
  EXPECT_EQ(bells(r.sounds()), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, GeometryReviewWalk, ::testing::ValuesIn(kWalk),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST(GeometryReview, AnyKeyAfterTheConclusionReturnsToTheMenu) {
  auto r = at_step(18, "Enter");
  EXPECT_TRUE(at_main_menu(r));
  EXPECT_EQ(r.pc().mode(), machine::VideoMode::Text80x25);
}

// What Alt does at a step: `then` is typed at the step (after the Alt).
struct AltCase {
  // Becomes the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  int step;
  // Steps 10 and 12 need "wait:150" first, or Alt would arrive while the animation is still
  // pausing.
  const char* keys;
  int bells;
  void (*check)(Run&);
};

void PrintTo(const AltCase& c, std::ostream* os) { *os << c.name; }

// Alt usually goes back one step, but not everywhere: step 12 returns to 4 and step 13 to 9, steps
// 9 and 10 beep and go forward, and 11 and 18 go on silently.
const AltCase kAlt[] = {
    {"FirstPageBeepsAndShowsItAgain", 1, "Alt", 1, [](Run& r) { EXPECT_TRUE(showing(r, screen::S18)); }},
    {"FirstPageShownAgainGoesOn", 1, "Alt Enter", 1, [](Run& r) { EXPECT_TRUE(showing(r, screen::S19)); }},
    {"SecondPageBacksUp", 2, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S18)); }},
    {"ThirdPageBacksUp", 3, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S19)); }},
    {"AngleLeavesTheGraphicsPage", 4, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S20)); }},
    {"BackToTheTextAndForwardDrawsThePageAnew", 4, "Alt Enter", 0, [](Run& r) {
       ASSERT_TRUE(in_graphics_mode(r));
       EXPECT_EQ(r.text_at(3, 30, 25), "BASIC FACTS FROM GEOMETRY");
       expect_narration(r, 4);
     }},
    {"InitialSideKeepsItsLabel", 5, "Alt", 0, [](Run& r) {
       // Backing up changes the narration to step 4's but leaves the label drawn, unlike the
       // vertex label, which is erased.
       EXPECT_EQ(r.text_at(15, 35, 12), "Initial Side");
       expect_narration(r, 4);
     }},
    {"TerminalSideKeepsItsLabel", 6, "Alt", 0, [](Run& r) {
       EXPECT_TRUE(slanted_label_drawn(r, "Terminal Side", 150, 30, 5));
       expect_narration(r, 5);
     }},
    {"VertexErasesItsLabel", 7, "Alt", 0, [](Run& r) {
       EXPECT_EQ(r.text_at(14, 16, 9), blank(9));
       expect_narration(r, 6);
     }},
    {"AngleAGivesBackTheVertexArrow", 8, "Alt", 0, [](Run& r) {
       EXPECT_EQ(r.text_at(14, 16, 9), "Vertex ->");
       // The arc and its marker stay; only the label and the narration go back.
       EXPECT_EQ(r.pc().pixel(237, 166), 2);
       EXPECT_EQ(r.pc().pixel(250, 190), 15);
       expect_narration(r, 7);
     }},
    {"StraightAngleBeepsAndGoesOn", 9, "Alt", 1, [](Run& r) {
       EXPECT_EQ(r.text_at(12, 14, 4), "180°");
       expect_narration(r, 10);
     }},
    {"HalfTurnBeepsAndGoesOn", 10, "wait:150 Alt", 1, [](Run& r) { expect_narration(r, 11); }},
    {"AnnouncementIgnoresAlt", 11, "Alt", 0, [](Run& r) {
       EXPECT_EQ(r.text_at(12, 63, 4), "360°");
       expect_narration(r, 12);
     }},
    {"FullTurnStartsTheAngleOver", 12, "wait:150 Alt", 0, [](Run& r) {
       EXPECT_EQ(r.text_at(3, 30, 25), "BASIC FACTS FROM GEOMETRY");
       EXPECT_EQ(r.text_at(12, 63, 4), blank(4));
       EXPECT_EQ(r.text_at(12, 45, 12), blank(12));
       EXPECT_EQ(r.text_at(15, 35, 12), blank(12));
       // Two corners of step 4's figure, which shows that it was drawn again after the circle was
       // wiped.
       EXPECT_EQ(r.pc().pixel(420, 190), 14);
       EXPECT_EQ(r.pc().pixel(370, 80), 14);
       expect_narration(r, 4);
     }},
    {"StartedOverTheLabelsComeOneAtATime", 12, "wait:150 Alt Enter", 0, [](Run& r) {
       EXPECT_EQ(r.text_at(15, 35, 12), "Initial Side");
       EXPECT_EQ(r.text_at(14, 16, 9), blank(9));
       expect_narration(r, 5);
     }},
    {"TrianglesGoBackToTheStraightAngle", 13, "Alt", 0, [](Run& r) {
       EXPECT_EQ(r.text_at(12, 40, 1), "O");
       EXPECT_EQ(r.text_at(15, 37, 1), blank(1));
       EXPECT_EQ(r.text_at(5, 47, 2), blank(2));
       EXPECT_EQ(r.pc().pixel(370, 80), 5);
       expect_narration(r, 9);
     }},
    {"RightAnglesBackUp", 14, "Alt", 0, [](Run& r) { expect_narration(r, 13); }},
    {"EqualRatiosBackUp", 15, "Alt", 0, [](Run& r) { expect_narration(r, 14); }},
    {"TrigTablesBackUp", 16, "Alt", 0, [](Run& r) { expect_narration(r, 15); }},
    {"SolvingBacksUp", 17, "Alt", 0, [](Run& r) { expect_narration(r, 16); }},
    {"ConclusionIgnoresAlt", 18, "Alt", 0, [](Run& r) { EXPECT_TRUE(at_main_menu(r)); }},
};

class GeometryReviewAlt : public ::testing::TestWithParam<AltCase> {};

TEST_P(GeometryReviewAlt, DoesTheStepsAltAction) {
  auto r = at_step(GetParam().step, GetParam().keys);
  GetParam().check(r);
  EXPECT_EQ(bells(r.sounds()), GetParam().bells);
}

INSTANTIATE_TEST_SUITE_P(Steps, GeometryReviewAlt, ::testing::ValuesIn(kAlt),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl, alone or with Alt, leaves for the menu from every kind of step.
struct CtrlCase {
  int step;
  const char* keys;
};

// The keys are printed too, since step 11 appears with two different sets.
void PrintTo(const CtrlCase& c, std::ostream* os) { *os << "step " << c.step << " " << c.keys; }

class GeometryReviewCtrl : public ::testing::TestWithParam<CtrlCase> {};

// No bell may ring even at step 9, where Alt alone beeps: with both held, Ctrl wins.
TEST_P(GeometryReviewCtrl, ReturnsToTheMainMenu) {
  auto r = at_step(GetParam().step, GetParam().keys);
  EXPECT_TRUE(at_main_menu(r)) << r.screen();
  EXPECT_EQ(bells(r.sounds()), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, GeometryReviewCtrl,
                         ::testing::Values(CtrlCase{1, "Ctrl"}, CtrlCase{3, "Ctrl+x"}, CtrlCase{4, "Ctrl"},
                                           CtrlCase{8, "Ctrl"}, CtrlCase{10, "wait:150 Ctrl"},
                                           CtrlCase{11, "Ctrl"}, CtrlCase{15, "Ctrl+x"},
                                           CtrlCase{2, "Ctrl+Alt+x"}, CtrlCase{5, "Ctrl+Alt+x"},
                                           CtrlCase{9, "Ctrl+Alt+x"}, CtrlCase{11, "Ctrl+Alt+x"}),
                         [](const auto& info) {
                           // The keys hold "+", ":" and blanks, which test names may not, so the
                           // name is built from the step and whether Alt is among them. "wait:150
                           // Ctrl" at step 10 gives Step10Ctrl. Two cases without Alt at one step
                           // would clash.
                           std::string keys = info.param.keys;
                           const bool both = keys.find("Alt") != std::string::npos;
                           return "Step" + std::to_string(info.param.step) + (both ? "CtrlAndAlt" : "Ctrl");
                         });

// Keys pressed during the animations cut their pauses short, but every side
// and label is still drawn.
TEST(GeometryReview, KeysDuringTheAnimationsEndThePausesEarly) {
  // Step 10 pauses five times, step 12 four times.
  auto half = at_step(9, "Enter Enter Enter Enter Enter Enter");
  // Of the six keys the first leaves step 9 and the other five end one pause each, so none is left
  // over to leave step 10.
  for (auto [row, col, len, label] : {std::tuple{12, 63, 2, "0°"}, {7, 56, 3, "45°"}, {4, 40, 3, "90°"},
                                      {7, 20, 4, "135°"}, {12, 14, 4, "180°"}})
    EXPECT_EQ(half.text_at(row, col, len), label);
  expect_narration(half, 10);
  auto quick_full = at_step(11, "Enter Enter Enter Enter Enter");
  EXPECT_EQ(quick_full.text_at(12, 63, 4), "360°");
  expect_narration(quick_full, 12);
  // Far less than the 6 + 4 seconds the two animations take when left alone.
  auto slow_full = at_step(12);
  // Both runs are the same up to the key that leaves step 11, so the difference comes from step 12
  // alone: more than 3 of its 4 seconds must be saved.
  EXPECT_LT(quick_full.session->host.now() + machine::seconds(3), slow_full.session->host.now());
}

// The caption of the animations, and step 9's narration erased before the
// half circle is drawn: the screen as it is during the first pause.
TEST(GeometryReview, TheAnimationShowsItsCaptionAndClearsTheNarration) {
  auto r = run_course(to_step(10) + " shot:during", {"/S"});
  // Stops the test here if the shot is missing, since indexing the map would insert an empty text
  // and the checks below would fail misleadingly.
  ASSERT_EQ(r.shots.count("during"), 1u);
  const std::string& during = r.shots["during"];
  EXPECT_EQ(text_in(during, 23, 33, 15), "Wait And Watch ");
  EXPECT_EQ(text_in(during, 14, 45, 12), "Initial Side");
  // The rows that step 9's narration stood on.
  for (int row = 17; row <= 19; ++row) EXPECT_EQ(text_in(during, row, 4, 73), blank(73)) << "row " << row;
}

// Left alone, each animation takes the time of its pauses on the emulated
// clock, from the key that starts it to the wait after it: the half turn
// 1 + 2 + 1 + 1 + 1 seconds, the rest of the turn 1 + 1 + 1 + 1.
TEST(GeometryReview, EachAnimationLastsAsLongAsItsPauses) {
  // The second run has just one more Enter than the first, so all earlier waits cancel out and the
  // difference is the animation's own. The comparison is exact: nothing but the pauses may advance
  // the clock.
  for (auto [step, seconds] : {std::pair{10, 6.0}, std::pair{12, 4.0}}) {
    auto before = at_step(step - 1);
    auto after = at_step(step);
    EXPECT_EQ(after.session->host.now() - before.session->host.now(), machine::seconds(seconds)) << "step " << step;
  }
}

// No key follows step 12, so the picture is taken once the animation has run out and the lesson
// waits.
TEST(GeometryReview, GoldenAfterTheFullTurn) {
  auto r = at_step(12);
  EXPECT_TRUE(matches_golden(r, "geometry_review_full_turn"));
}

TEST(GeometryReview, GoldenWithTheEqualRatios) {
  auto r = at_step(15);
  EXPECT_TRUE(matches_golden(r, "geometry_review_equal_ratios"));
}

}  // namespace
