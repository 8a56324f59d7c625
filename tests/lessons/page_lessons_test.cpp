// Lessons A and C: text pages read in order, backing up with Alt.
#include <gtest/gtest.h>

#include <ostream>

#include "screen/screen_images.h"
#include "session.h"

using namespace testing_support;

namespace {

struct LessonCase {
  const char* keys;  // after the menu letter
  const screen::ScreenImage* expected;
};

void PrintTo(const LessonCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class AlgebraReview : public ::testing::TestWithParam<LessonCase> {};

TEST_P(AlgebraReview, Navigates) {
  auto r = run_course(std::string(kToMenu) + " a " + GetParam().keys, {"/S"});
  EXPECT_TRUE(showing(r, *GetParam().expected)) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AlgebraReview,
    ::testing::Values(LessonCase{"", &screen::S41}, LessonCase{"Alt+x", &screen::S06},
                      LessonCase{"x Alt+x", &screen::S41}, LessonCase{"x x x x x x x x x x x x", &screen::S53},
                      LessonCase{"x x x x x Ctrl+x", &screen::S06},
                      LessonCase{"x x x Ctrl+Alt+x", &screen::S06},  // Ctrl is tested first everywhere
                      LessonCase{"x Ctrl+Alt+x", &screen::S06}));

TEST(AlgebraReview, ShowsEveryPageInOrderAndEndsAtTheMenu) {
  std::string keys = std::string(kToMenu) + " a";
  for (int step = 0; step < 25; ++step) {
    keys += " shot:" + std::to_string(step) + " x";
  }
  auto r = run_course(keys, {"/S"});
  EXPECT_TRUE(showing(r, screen::S06));  // not a restart of the lesson
  ASSERT_EQ(r.shots.size(), 25u);
  for (int step = 0; step < 25; ++step)
    EXPECT_EQ(r.shots[std::to_string(step)], page_text(page_by_id("S" + std::to_string(41 + step)))) << step + 1;
}

TEST(AlgebraReview, LeavingAStepForwardAfterBackingUpFlushes) {
  // At step 5, back to 4 (the Alt+x stays typed), then forward: step 4 flushes.
  auto r = run_course(std::string(kToMenu) + " a x x x x Alt+x x", {"/S"});
  EXPECT_TRUE(showing(r, screen::S45));
  EXPECT_EQ(r.pc().keys_buffered(), 0u);
  // Steps 2 and 3 do not flush: their keys stay typed ahead.
  auto kept = run_course(std::string(kToMenu) + " a x x x", {"/S"});
  EXPECT_TRUE(showing(kept, screen::S44));
  EXPECT_EQ(kept.pc().keys_buffered(), 2u);
}

class CartesianLesson : public ::testing::TestWithParam<LessonCase> {};

TEST_P(CartesianLesson, Navigates) {
  auto r = run_course(std::string(kToMenu) + " c " + GetParam().keys, {"/S"});
  EXPECT_TRUE(showing(r, *GetParam().expected)) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CartesianLesson,
    ::testing::Values(LessonCase{"", &screen::S17}, LessonCase{"Alt+x", &screen::S06},
                      LessonCase{"x Alt+x", &screen::S17}, LessonCase{"Ctrl+Alt+x", &screen::S06},
                      LessonCase{"x Ctrl+Alt+x", &screen::S17},      // step 2: Alt first backs up
                      LessonCase{"x x Ctrl+Alt+x", &screen::S21},    // step 3 likewise
                      LessonCase{"x x x Ctrl+Alt+x", &screen::S06},  // step 4 tests Ctrl first
                      LessonCase{"x x x x Ctrl+Alt+x", &screen::S23},
                      LessonCase{"x x x x x x x x x x x x x x x x x x x x", &screen::S40},
                      LessonCase{"x x x x x x x x x x x x x x x x x x x x x", &screen::S06},
                      LessonCase{"x x x x x x x x x x Ctrl+x", &screen::S06}));

TEST(CartesianLesson, FlushesOnlyWhereItsStepsSay) {
  // Steps 1 and 3 flush, step 2 does not: at step 4 nothing is left; at step 3 one key is.
  auto at4 = run_course(std::string(kToMenu) + " c x x x", {"/S"});
  EXPECT_TRUE(showing(at4, screen::S23));
  EXPECT_EQ(at4.pc().keys_buffered(), 0u);
  auto at3 = run_course(std::string(kToMenu) + " c x x", {"/S"});
  EXPECT_EQ(at3.pc().keys_buffered(), 1u);
}

}  // namespace
