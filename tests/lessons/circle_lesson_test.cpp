// Lesson G from the main menu: its page, the order of its parts, its
// narration pages, and how Ctrl, Alt and keys typed ahead are answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson_routines/wait_recorder.h"
#include "screen/screen_images.h"
#include "session.h"

using namespace testing_support;

namespace {

// The key waits before the practice: four in the ray rotation, eleven in
// the triangles demonstration, then the lesson's own steps 4 to 8.
constexpr int kRotationWaits = 4;
constexpr int kTrianglesWaits = 11;
constexpr int kLessonWaits = 20;

// The course to the menu, "g", then `keys`.
Run lesson(const std::string& keys) { return run_course(std::string(kToMenu) + " g " + keys, {"/S"}); }

// n plain keys, one a wait.
std::string keys(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "x ";
  return s;
}

bool in_graphics(Run& r) { return r.pc().mode() == machine::VideoMode::Graphics640x350; }

int pixel(Run& r, int x, int y) { return r.pc().pixels()[y * machine::kScreenWidth + x]; }

TEST(CircleLesson, MenuLetterGStartsItOnAPageWithTwoOutlinesAndACaption) {
  for (int wait : {1, kRotationWaits + kTrianglesWaits + 1, kLessonWaits}) {
    SCOPED_TRACE("at wait " + std::to_string(wait));
    auto r = lesson(keys(wait - 1));
    ASSERT_TRUE(in_graphics(r));
    EXPECT_EQ(r.pc().palette(0), 5);
    for (int x : {8, 12, 626, 631}) EXPECT_EQ(pixel(r, x, 170), 14) << x;
    for (int y : {6, 10, 339, 342}) EXPECT_EQ(pixel(r, 320, y), 14) << y;
    // Nothing is filled outside or between the outlines.
    for (int x : {4, 10, 628, 635}) EXPECT_EQ(pixel(r, x, 170), 0) << x;
    for (int y : {3, 8, 340, 346}) EXPECT_EQ(pixel(r, 320, y), 0) << y;
    EXPECT_EQ(r.text_at(24, 33, 13), "Press Any Key");
  }
}

TEST(CircleLesson, FourNarrationPagesFollowTheDemonstrations) {
  std::string script = keys(kRotationWaits + kTrianglesWaits);
  for (int page = 1; page <= 4; ++page) script += "shot:" + std::to_string(page) + " x ";
  auto r = lesson(script);
  ASSERT_EQ(r.shots.size(), 4u);
  // The first page is written under the annotated figure.
  EXPECT_EQ(text_in(r.shots["1"], 3, 61, 12), "  QUADRANT I");
  EXPECT_EQ(text_in(r.shots["1"], 13, 61, 16), "ANGLE A   = 315°");
  const int columns[] = {10, 10, 8, 10};
  for (int page = 1; page <= 4; ++page) {
    const std::string& shot = r.shots[std::to_string(page)];
    const int col = columns[page - 1];
    for (int row = 17; row <= 22; ++row) {
      SCOPED_TRACE("page " + std::to_string(page) + ", row " + std::to_string(row));
      // Six lines from the page's column, each ending by column 75.
      EXPECT_EQ(text_in(shot, row, 3, col - 3), std::string(col - 3, ' '));
      EXPECT_NE(text_in(shot, row, col, 1), " ");
      EXPECT_EQ(text_in(shot, row, 76, 3), "   ");
      // The band was cleared: no line of the page before is left.
      if (page > 1) {
        EXPECT_NE(text_in(shot, row, 3, 76), text_in(r.shots[std::to_string(page - 1)], row, 3, 76));
      }
    }
  }
}

TEST(CircleLesson, PracticeInstructionsReplaceTheFigure) {
  auto r = lesson(keys(kLessonWaits - 1));
  ASSERT_TRUE(in_graphics(r));
  EXPECT_EQ(r.text_at(4, 10, 40), "                    Circle Trig Practice");
  EXPECT_EQ(r.text_at(10, 10, 49), "  1. The size and direction of Angle A up to 500°");
  EXPECT_EQ(r.text_at(11, 10, 51), "     Prefix a minus sign (-) for Clockwise rotation");
  EXPECT_EQ(r.text_at(13, 10, 26), "  2. Select side a, b or c");
  EXPECT_EQ(r.text_at(15, 10, 55), "  3. Enter length of the side you selected up to 1,000.");
  for (int row : {7, 8, 17, 18, 19, 20}) EXPECT_NE(r.text_at(row, 10, 1), " ") << row;
  // Like the narration pages, every line ends by column 75.
  for (int row = 4; row <= 22; ++row) EXPECT_EQ(r.text_at(row, 76, 3), "   ") << row;
  EXPECT_EQ(r.text_at(3, 61, 12), std::string(12, ' '));
  // Of the figure no line, arc or arrow is left.
  int figure = 0;
  for (int y = 30; y <= 320; ++y)
    for (int x = 30; x <= 615; ++x) figure += pixel(r, x, y) == 12 || pixel(r, x, y) == 3;
  EXPECT_EQ(figure, 0);
}

TEST(CircleLesson, EachPageTurnSoundsTheCueOnce) {
  auto r = lesson(keys(kLessonWaits - 1));
  std::string expected = "250/2 200/1";  // the menu's click
  expected += " 100/2 75/1 100/2 75/1 75/2 75/2 100/2 100/2 75/1 100/2 75/1";
  for (int page = 0; page < kTrianglesWaits + 4; ++page) expected += " 100/2 75/1";
  EXPECT_EQ(sound_words(r, machine::SoundKind::Tone), expected);
  EXPECT_EQ(sound_words(r, machine::SoundKind::Bell), "");
}

// Ctrl held with the key that ends one of the lesson's own waits.
class CtrlAtALessonWait : public ::testing::TestWithParam<int> {};

TEST_P(CtrlAtALessonWait, ReturnsToTheMainMenu) {
  const int wait = GetParam();
  for (const char* chord : {"Ctrl+x", "Ctrl+Alt+x"}) {
    auto r = lesson(keys(wait - 1) + chord);
    EXPECT_TRUE(showing(r, screen::S06)) << chord;
  }
  auto r = lesson(keys(wait));
  EXPECT_TRUE(in_graphics(r));
}

INSTANTIATE_TEST_SUITE_P(Steps4To8, CtrlAtALessonWait,
                         ::testing::Range(kRotationWaits + kTrianglesWaits + 1, kLessonWaits + 1));

// Alt held with the key that ends any wait changes nothing: the same
// screen and the same sounds as a plain key.
class AltAtAnyWait : public ::testing::TestWithParam<int> {};

TEST_P(AltAtAnyWait, IsTakenAsAPlainKey) {
  const int wait = GetParam();
  auto with_alt = lesson(keys(wait - 1) + "Alt+x");
  auto plain = lesson(keys(wait));
  ASSERT_TRUE(in_graphics(with_alt));
  EXPECT_EQ(with_alt.pc().pixels(), plain.pc().pixels());
  EXPECT_EQ(with_alt.screen(), plain.screen());
  for (auto kind : {machine::SoundKind::Tone, machine::SoundKind::Bell, machine::SoundKind::Seq})
    EXPECT_EQ(sound_words(with_alt, kind), sound_words(plain, kind));
  ASSERT_EQ(with_alt.sounds().size(), plain.sounds().size());
  for (std::size_t i = 0; i < plain.sounds().size(); ++i) EXPECT_EQ(with_alt.sounds()[i].start, plain.sounds()[i].start);
}

INSTANTIATE_TEST_SUITE_P(EveryWait, AltAtAnyWait, ::testing::Range(1, kLessonWaits + 1));

struct HeldCtrlCase {
  const char* name;
  std::string keys;
  bool to_menu;
};

class HeldCtrl : public ::testing::TestWithParam<HeldCtrlCase> {};

// The demonstrations do not look at Ctrl; the lesson does when each returns.
TEST_P(HeldCtrl, CountsOnlyWhenADemonstrationReturns) {
  auto r = lesson(GetParam().keys);
  if (GetParam().to_menu) {
    EXPECT_TRUE(showing(r, screen::S06));
  } else {
    ASSERT_TRUE(in_graphics(r));
    EXPECT_NE(r.text_at(17, 11, 1), " ");  // the next page's narration
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldCtrl,
    ::testing::Values(
        HeldCtrlCase{"LastKeyOfTheRotation", keys(kRotationWaits - 1) + "hold:Ctrl x", true},
        HeldCtrlCase{"LastKeyOfTheTriangles", keys(kRotationWaits + kTrianglesWaits - 1) + "hold:Ctrl x", true},
        HeldCtrlCase{"ReleasedWithinTheRotation", keys(kRotationWaits - 2) + "hold:Ctrl x release:Ctrl x", false},
        HeldCtrlCase{"ReleasedWithinTheTriangles",
                     keys(kRotationWaits + kTrianglesWaits - 2) + "hold:Ctrl x release:Ctrl x", false},
        // A chord is still held after the page-turn cue, when the lesson looks.
        HeldCtrlCase{"ChordAtTheLastKeyOfTheRotation", keys(kRotationWaits - 1) + "Ctrl+x", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CircleLesson, KeysTypedAheadDoNotSkipPagesNorReachThePractice) {
  // Digits typed during the sweeps and during the page-turn cues of steps
  // 4 to 7; the run ends at the practice's first entry.
  const std::string typed = "x x wait:10 4 wait:30 5 wait:60 6 x x " + keys(kTrianglesWaits) +
                            "x wait:1 7 x wait:1 8 x wait:1 9 x wait:1 1 x ";
  auto ahead = lesson(typed);
  auto plain = lesson(keys(kLessonWaits));
  ASSERT_TRUE(in_graphics(ahead));
  EXPECT_EQ(ahead.pc().key_presses() - plain.pc().key_presses(), 7u);
  EXPECT_EQ(ahead.text_at(16, 11, 38), "Enter angle A in degrees here    >>   ");
  EXPECT_EQ(ahead.text_at(16, 49, 8), std::string(8, ' '));
  EXPECT_EQ(ahead.pc().pixels(), plain.pc().pixels());
  EXPECT_EQ(ahead.screen(), plain.screen());
}

TEST(CircleLesson, PracticeEndsWithCtrlStillHeldSoTheMenuFollows) {
  auto typing = lesson(keys(kLessonWaits) + "\"30\"");
  ASSERT_TRUE(in_graphics(typing));
  EXPECT_EQ(typing.text_at(16, 11, 40), "Enter angle A in degrees here    >>   30");
  auto r = lesson(keys(kLessonWaits) + "\"30\" hold:Ctrl Enter");
  EXPECT_TRUE(showing(r, screen::S06));
  EXPECT_FALSE(r.pc().cursor_visible());
}

}  // namespace
