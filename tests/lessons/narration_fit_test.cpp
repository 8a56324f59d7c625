#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "lessons/circle_lesson.h"
#include "lessons/geometry_review.h"
#include "lessons/six_functions_lesson.h"
#include "screen/text.h"

namespace {

struct LessonNarration {
  const char* name;
  std::span<const lessons::StepNarration> (*narration)();
  int last_column;
  // The rows the boxes that erase the narration reach.
  int first_row, last_row;
};

void PrintTo(const LessonNarration& l, std::ostream* os) { *os << l.name; }

class NarrationFit : public ::testing::TestWithParam<LessonNarration> {};

TEST_P(NarrationFit, EveryLineEndsByTheLastColumnInsideTheNarrationArea) {
  const LessonNarration& lesson = GetParam();
  ASSERT_FALSE(lesson.narration().empty());
  for (const lessons::StepNarration& s : lesson.narration()) {
    const screen::Words& n = *s.narration;
    ASSERT_FALSE(n.lines.empty()) << "step " << s.step;
    const int last_row = n.row + static_cast<int>(n.lines.size()) - 1;
    EXPECT_GE(n.row, lesson.first_row) << "step " << s.step;
    EXPECT_LE(last_row, lesson.last_row) << "step " << s.step;
    // The limit, which holds every edition's lines.
    for (std::size_t i = 0; i < n.lines.size(); ++i)
      EXPECT_LE(n.column + n.limit(i) - 1, lesson.last_column) << "step " << s.step << ", line " << i + 1;
    for (std::string_view line : n.lines) {
      const std::string shown = screen::cp437(line);
      // Every character exists on the screen.
      EXPECT_EQ(std::count(shown.begin(), shown.end(), '?'), std::count(line.begin(), line.end(), '?'))
          << "step " << s.step << ": \"" << line << "\"";
      EXPECT_EQ(line.find_last_not_of(' ') + 1, line.size()) << "trailing blank in step " << s.step;
    }
  }
}

// Lesson B's conclusion stays until the lesson ends, so it alone may use the
// rows above the narration area.
INSTANTIATE_TEST_SUITE_P(
    Lessons, NarrationFit,
    ::testing::Values(LessonNarration{"GeometryReview", [] {
                                        const auto all = lessons::geometry_review_narration();
                                        return all.first(all.size() - 1);
                                      }, 74, 16, 21},
                      LessonNarration{"SixFunctions", lessons::six_functions_narration, 72, 15, 21}),
    [](const auto& info) { return std::string(info.param.name); });

const screen::Words& geometry_step(int step) {
  for (const auto& s : lessons::geometry_review_narration())
    if (s.step == step) return *s.narration;
  throw std::out_of_range("no narration for step " + std::to_string(step));
}

TEST(NarrationFit, GeometryConclusionFitsThePanel) {
  const screen::Words& n = geometry_step(18);
  EXPECT_GE(n.row, 5);  // below the title
  EXPECT_LE(n.row + static_cast<int>(n.lines.size()) - 1, 21);
  for (std::string_view line : n.lines) EXPECT_LE(n.column + static_cast<int>(screen::cp437(line).size()) - 1, 74);
}

// Steps 13 to 17 are cleared by boxes that start at pixel row 215, below
// the top of row 16; and the straight angle's lines are erased by 56, 56
// and 58 blanks.
TEST(NarrationFit, GeometryNarrationLiesWhereItsErasersReach) {
  for (int step = 13; step <= 17; ++step) EXPECT_GE(geometry_step(step).row, 17) << "step " << step;
  const screen::Words& straight = geometry_step(9);
  const int erased[] = {56, 56, 58};
  ASSERT_EQ(straight.row, 17);
  ASSERT_LE(straight.lines.size(), 3u);
  for (std::size_t i = 0; i < straight.lines.size(); ++i)
    EXPECT_LE(static_cast<int>(screen::cp437(straight.lines[i]).size()), erased[i]) << straight.lines[i];
}

// A narration line that ran past the band cleared before the next step
// would leave its last letters on the screen to the end of the lesson.
TEST(NarrationFit, CircleLessonNarrationEndsInsideTheBandThatErasesIt) {
  const lessons::ClearBox band = lessons::circle_lesson_band();
  constexpr int kCell = 8, kRowHeight = 14;
  const auto narration = lessons::circle_lesson_narration();
  ASSERT_GT(narration.size(), 1u);
  for (const lessons::StepNarration& s : narration.first(narration.size() - 1)) {
    const screen::Words& n = *s.narration;
    EXPECT_GE((n.column - 1) * kCell, band.x1) << "step " << s.step;
    EXPECT_GE((n.row - 1) * kRowHeight, band.y1) << "step " << s.step;
    EXPECT_LE((n.row - 1 + static_cast<int>(n.lines.size())) * kRowHeight - 1, band.y2) << "step " << s.step;
    for (std::size_t i = 0; i < n.lines.size(); ++i)
      EXPECT_LE((n.column - 1 + n.limit(i)) * kCell - 1, band.x2) << "step " << s.step << ", line " << i + 1;
  }
}

}  // namespace
