/*
 * Drives the lesson by key presses and checks what the screen holds afterwards. Each run types its
 * way from the start of the course to a step, adds the keys under test and hands the resulting Run
 * to the checks. Steps 1 to 4 and 14 to 21 are pages checked with showing, while steps 5 to 13
 * build on one graphics page with the triangle and are checked piece by piece: figure, labels,
 * formula line and narration. Three sets of cases cover walking forward, Alt for going back and
 * Ctrl for leaving, and two golden comparisons cover the drawn page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lessons/lesson_checks.h"
#include "lessons/six_functions_lesson.h"

using namespace testing_support;

namespace {

// Keys from the start of the course to step n of the lesson.
std::string to_step(int n) {
  std::string keys = std::string(kToMenu) + " d";
  // Step 1 is on the screen as soon as the lesson opens, so step n takes n - 1 Enters: to_step(1)
  // adds none and to_step(3) adds two.
  for (int k = 1; k < n; ++k) keys += " Enter";
  return keys;
}

// The keys in then are typed once step n is showing; when it is empty the key string just ends in
// a space.
Run at_step(int n, const std::string& then = "") { return run_course(to_step(n) + " " + then, {"/S"}); }

std::string blank(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Looks the step up by its number, not its position in the list. The checks here ask for steps 5
// to 12; the summary of step 13 is compared row by row instead.
const screen::Words& narration(int step) {
  const auto all = lessons::six_functions_narration();
  const auto it = std::find_if(all.begin(), all.end(), [step](const auto& s) { return s.step == step; });
  EXPECT_NE(it, all.end()) << "no narration for step " << step;
  return *it->narration;
}

// Rows 15 to 21 under the triangle read exactly the step's lines and
// nothing else.
void expect_narration(Run& r, int step) {
  const screen::Words& n = narration(step);
  for (int row = 15; row <= 21; ++row) {
    // i is the index into the step's lines. With n.row 17 and two lines, rows 17 and 18 give 0 and
    // 1 and must match them, while rows 15, 16 and 19 to 21 fall outside and must be empty.
    const int i = row - n.row;
    const bool narrated = i >= 0 && i < static_cast<int>(n.lines.size());
    EXPECT_EQ(panel_row(r, row), panel_row_with(n.column, narrated ? n.lines[i] : ""))
        << "narration of step " << step << ", row " << row;
  }
}

// Row 8 left of the triangle: the formula line, from column 9.
void expect_formula(Run& r, const std::string& formula) {
  // The widths count screen cells, not bytes: each formula fills 15 cells, although its ÷ takes
  // two bytes in UTF-8. 5 + 15 + 16 makes the 36 cells read from column 4, so leftovers on either
  // side of the formula fail too.
  const std::string shown = formula.empty() ? blank(15) : formula;
  EXPECT_EQ(r.text_at(8, 4, 36), blank(5) + shown + blank(16));
}

void expect_labels(Run& r) {
  EXPECT_EQ(r.text_at(14, 40, 3), "ADJ");
  EXPECT_EQ(r.text_at(9, 58, 3), "OPP");
  // HYP and Theta are drawn at a slant, so they are looked for by pixel position and not read as
  // text cells like ADJ and OPP.
  EXPECT_TRUE(slanted_label_drawn(r, "HYP", 100, 40, 3));
  EXPECT_TRUE(slanted_label_drawn(r, "Theta", 163, 19, 0));
}

void expect_triangle(Run& r) {
  // A failed ASSERT leaves this helper only; the checks that follow it in the calling case still
  // run.
  ASSERT_TRUE(in_graphics_mode(r));
  EXPECT_EQ(r.text_at(3, 25, 28), "THE SIX BASIC TRIG FUNCTIONS");
  EXPECT_EQ(r.text_at(23, 33, 13), "Press Any Key");
  // The three corners, the middle of the base (200 and 440 give 320), the middle of the upright
  // side (70 and 170 give 120) and two points just inside the right angle.
  for (auto [x, y] : {std::pair{200, 170}, {440, 170}, {440, 70}, {320, 170}, {440, 120}, {435, 167}, {437, 165}})
    EXPECT_EQ(r.pc().pixel(x, y), 14) << x << "," << y;
}

struct StepCase {
  int step;
  // A plain function pointer, so the lambdas in the table can't capture anything; all they need
  // comes in through the Run.
  void (*check)(Run&);
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside StepCase.
// Without it a failing case is reported as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << "step " << c.step; }

// One entry for each step in walking order. The screen numbers don't follow the steps to the end:
// step 18 shows S75, then come S77 and S78, and S76 closes the lesson.
const StepCase kWalk[] = {
    {1, [](Run& r) { EXPECT_TRUE(showing(r, screen::S67)); }},
    {2, [](Run& r) { EXPECT_TRUE(showing(r, screen::S68)); }},
    {3, [](Run& r) { EXPECT_TRUE(showing(r, screen::S69)); }},
    {4, [](Run& r) { EXPECT_TRUE(showing(r, screen::S70)); }},
    {5, [](Run& r) {
       expect_triangle(r);
       // The triangle comes up without labels; they arrive with step 6.
       EXPECT_EQ(r.text_at(14, 40, 3), blank(3));
       EXPECT_TRUE(trim_right(r.text_at(20, 10, 63)).ends_with("Press a key to continue.")) << r.row(20);
       expect_formula(r, "");
       expect_narration(r, 5);
     }},
    {6, [](Run& r) {
       expect_triangle(r);
       expect_labels(r);
       EXPECT_TRUE(trim_right(r.text_at(19, 10, 63)).ends_with("Press a key for")) << r.row(19);
       EXPECT_EQ(r.text_at(20, 10, 30), "an explanation of these terms.");
       expect_narration(r, 6);
     }},
    {7, [](Run& r) {
       expect_labels(r);
       EXPECT_EQ(r.text_at(16, 10, 8), "Theta - ");
       EXPECT_EQ(r.text_at(17, 10, 8), "HYP   - ");
       EXPECT_EQ(r.text_at(18, 10, 8), "ADJ   - ");
       EXPECT_EQ(r.text_at(19, 10, 8), "OPP   - ");
       expect_narration(r, 7);
     }},
    {8, [](Run& r) {
       expect_formula(r, "Sin = Opp ÷ Hyp");
       expect_narration(r, 8);
     }},
    {9, [](Run& r) {
       // Step 9 has to wipe the sine formula that step 8 put on row 8.
       expect_formula(r, "");
       expect_narration(r, 9);
     }},
    {10, [](Run& r) {
       expect_formula(r, "Tan = Opp ÷ Adj");
       expect_narration(r, 10);
     }},
    {11, [](Run& r) {
       expect_formula(r, "Cos = Adj ÷ Hyp");
       expect_narration(r, 11);
     }},
    {12, [](Run& r) {
       expect_formula(r, "");
       EXPECT_TRUE(trim_right(r.text_at(19, 10, 63)).ends_with("Press any key for a")) << r.row(19);
       EXPECT_EQ(r.text_at(20, 10, 29), "summary of the six functions.");
       expect_narration(r, 12);
     }},
    {13, [](Run& r) {
       expect_triangle(r);
       expect_labels(r);
       expect_formula(r, "");
       // The summary has no narration entry, so all seven rows from 15 to 21 are spelled out, the
       // empty ones included.
       EXPECT_EQ(panel_row(r, 15), blank(73));
       EXPECT_EQ(panel_row(r, 16), panel_row_with(24, "Summary of the TRIG Functions "));
       EXPECT_EQ(panel_row(r, 17), blank(73));
       EXPECT_EQ(panel_row(r, 18), panel_row_with(15, "SIN = OPP ÷ HYP      inverted      CSC = HYP ÷ OPP"));
       EXPECT_EQ(panel_row(r, 19), panel_row_with(15, "COS = ADJ ÷ HYP      inverted      SEC = HYP ÷ ADJ"));
       EXPECT_EQ(panel_row(r, 20), panel_row_with(15, "TAN = OPP ÷ ADJ      inverted      COT = ADJ ÷ OPP"));
       EXPECT_EQ(panel_row(r, 21), blank(73));
     }},
    {14, [](Run& r) { EXPECT_TRUE(showing(r, screen::S71)); }},
    {15, [](Run& r) { EXPECT_TRUE(showing(r, screen::S72)); }},
    {16, [](Run& r) { EXPECT_TRUE(showing(r, screen::S73)); }},
    {17, [](Run& r) { EXPECT_TRUE(showing(r, screen::S74)); }},
    {18, [](Run& r) { EXPECT_TRUE(showing(r, screen::S75)); }},
    {19, [](Run& r) { EXPECT_TRUE(showing(r, screen::S77)); }},
    {20, [](Run& r) { EXPECT_TRUE(showing(r, screen::S78)); }},
    {21, [](Run& r) { EXPECT_TRUE(showing(r, screen::S76)); }},
};

class SixFunctionsWalk : public ::testing::TestWithParam<StepCase> {};

TEST_P(SixFunctionsWalk, EachStepShowsItsPage) {
  auto r = at_step(GetParam().step);
  GetParam().check(r);
  EXPECT_EQ(bells(r.sounds()), 0);
}

// The generated names must be unique and free of spaces and punctuation, which Step plus the
// number satisfies.
INSTANTIATE_TEST_SUITE_P(Steps, SixFunctionsWalk, ::testing::ValuesIn(kWalk),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST(SixFunctionsLesson, LeavingTheConclusionReturnsToTheMenu) {
  auto r = at_step(21, "Enter");
  EXPECT_TRUE(at_main_menu(r));
}

// The name becomes part of the test's name, so it may hold letters and digits only. bells is the
// number of beeps expected over the whole run, the walk to the step included.
struct AltCase {
  const char* name;
  int step;
  const char* keys;
  int bells;
  void (*check)(Run&);
};

void PrintTo(const AltCase& c, std::ostream* os) { *os << c.name; }

const AltCase kAlt[] = {
    {"FirstPageBeepsAndShowsItAgain", 1, "Alt", 1, [](Run& r) { EXPECT_TRUE(showing(r, screen::S67)); }},
    {"FirstPageShownAgainGoesOn", 1, "Alt Enter", 1, [](Run& r) { EXPECT_TRUE(showing(r, screen::S68)); }},
    {"SecondPageBacksUp", 2, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S67)); }},
    {"FourthPageBacksUp", 4, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S69)); }},
    {"TriangleLeavesTheGraphicsPage", 5, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S70)); }},
    {"BackToTheTextAndForwardDrawsThePageAnew", 5, "Alt Enter", 0, [](Run& r) {
       expect_triangle(r);
       expect_narration(r, 5);
     }},
    {"LabelsStayWhenTheTriangleIsShownAgain", 6, "Alt", 0, [](Run& r) {
       // Going back from step 6 restores the narration of step 5 but leaves the labels standing,
       // unlike the first visit to step 5, where their place is blank.
       expect_triangle(r);
       expect_labels(r);
       expect_narration(r, 5);
     }},
    {"TermsBackUp", 7, "Alt", 0, [](Run& r) { expect_narration(r, 6); }},
    {"SineBacksUpWithoutItsFormula", 8, "Alt", 0, [](Run& r) {
       expect_formula(r, "");
       expect_narration(r, 7);
     }},
    {"BackToTheSineShowsItsFormula", 9, "Alt", 0, [](Run& r) {
       // The walk to step 9 has already cleared the formula, so going back must write it again.
       expect_formula(r, "Sin = Opp ÷ Hyp");
       expect_narration(r, 8);
     }},
    {"TangentBacksUpWithoutItsFormula", 10, "Alt", 0, [](Run& r) {
       expect_formula(r, "");
       expect_narration(r, 9);
     }},
    {"BackToTheTangentShowsItsFormula", 11, "Alt", 0, [](Run& r) {
       expect_formula(r, "Tan = Opp ÷ Adj");
       expect_narration(r, 10);
     }},
    {"BackToTheCosineShowsItsFormula", 12, "Alt", 0, [](Run& r) {
       expect_formula(r, "Cos = Adj ÷ Hyp");
       expect_narration(r, 11);
     }},
    {"SummaryBacksUp", 13, "Alt", 0, [](Run& r) {
       expect_formula(r, "");
       expect_narration(r, 12);
     }},
    {"FirstPageAfterTheFigureDrawsTheFigureAnew", 14, "Alt", 0, [](Run& r) {
       // Alt on step 14 leads to step 5, the start of the figure, and not to the summary of step
       // 13. The page is drawn afresh, so the labels are gone until Enter brings step 6.
       expect_triangle(r);
       EXPECT_EQ(r.text_at(14, 40, 3), blank(3));
       EXPECT_EQ(r.text_at(9, 58, 3), blank(3));
       expect_formula(r, "");
       expect_narration(r, 5);
     }},
    {"FigureDrawnAnewGetsItsLabelsAgain", 14, "Alt Enter", 0, [](Run& r) {
       expect_labels(r);
       expect_narration(r, 6);
     }},
    {"SecondPageAfterTheFigureBacksUp", 15, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S71)); }},
    {"QuadrantPageBacksUp", 18, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S74)); }},
    {"WorkedExampleBacksUpToTheQuadrants", 19, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S75)); }},
    {"UsingTheValuesBacksUp", 20, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S77)); }},
    {"ConclusionBacksUp", 21, "Alt", 0, [](Run& r) { EXPECT_TRUE(showing(r, screen::S78)); }},
};

class SixFunctionsAlt : public ::testing::TestWithParam<AltCase> {};

TEST_P(SixFunctionsAlt, DoesTheStepsAltAction) {
  auto r = at_step(GetParam().step, GetParam().keys);
  GetParam().check(r);
  EXPECT_EQ(bells(r.sounds()), GetParam().bells);
}

INSTANTIATE_TEST_SUITE_P(Steps, SixFunctionsAlt, ::testing::ValuesIn(kAlt),
                         [](const auto& info) { return std::string(info.param.name); });

struct CtrlCase {
  int step;
  const char* keys;
};

void PrintTo(const CtrlCase& c, std::ostream* os) { *os << "step " << c.step << " " << c.keys; }

class SixFunctionsCtrl : public ::testing::TestWithParam<CtrlCase> {};

TEST_P(SixFunctionsCtrl, ReturnsToTheMainMenu) {
  auto r = at_step(GetParam().step, GetParam().keys);
  EXPECT_TRUE(at_main_menu(r)) << r.screen();
  // Alt alone beeps on step 1, yet Ctrl+Alt+x there must leave without a beep: Ctrl takes
  // precedence.
  EXPECT_EQ(bells(r.sounds()), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, SixFunctionsCtrl,
                         ::testing::Values(CtrlCase{1, "Ctrl"}, CtrlCase{5, "Ctrl"}, CtrlCase{9, "Ctrl+x"},
                                           CtrlCase{13, "Ctrl"}, CtrlCase{14, "Ctrl"}, CtrlCase{21, "Ctrl+x"},
                                           CtrlCase{1, "Ctrl+Alt+x"}, CtrlCase{6, "Ctrl+Alt+x"},
                                           CtrlCase{17, "Ctrl+Alt+x"}),
                         [](const auto& info) {
                           // Step 1 occurs with and without Alt, so the number alone would give
                           // two tests the same name; the suffix makes them Step1Ctrl and
                           // Step1CtrlAndAlt.
                           const bool both = std::string(info.param.keys).find("Alt") != std::string::npos;
                           return "Step" + std::to_string(info.param.step) + (both ? "CtrlAndAlt" : "Ctrl");
                         });

// Step 6 is the first with all four labels on the triangle.
TEST(SixFunctionsLesson, GoldenWithTheLabels) {
  auto r = at_step(6);
  EXPECT_TRUE(matches_golden(r, "six_functions_labels"));
}

TEST(SixFunctionsLesson, GoldenWithTheSummary) {
  auto r = at_step(13);
  EXPECT_TRUE(matches_golden(r, "six_functions_summary"));
}

}  // namespace
