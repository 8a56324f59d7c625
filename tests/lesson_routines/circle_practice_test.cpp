// The practice's round loop and its entries: the model page, the angle and
// its checks and reduction, the side key and the length.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "lesson_routines/practice_session.h"

namespace {

using practice_testing::entries;
using practice_testing::PracticeRun;
using practice_testing::run_practice;
using practice_testing::shows;
using testing_support::glyphs_drawn;

const std::string kAnglePrompt = "Enter angle A in degrees here    >>   ";
const std::string kSidePrompt = "Enter side a, b, or c here       >>";
const std::string kExplanationFirstLine = "Using the figure above as a model, the sides of a triangle are";

// Pixels of one colour inside a rectangle.
int count_colour(const machine::Machine& pc, int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += pc.pixel(x, y) == colour;
  return n;
}

bool side_labels_shown(const machine::Machine& pc) {
  return glyphs_drawn(pc.pixels(), 8 * (48 - 1), 69, "a", 11) && glyphs_drawn(pc.pixels(), 8 * (45 - 1), 90, "b", 11) &&
         glyphs_drawn(pc.pixels(), 8 * (38 - 1), 111, "c", 11);
}

TEST(CirclePractice, FirstRoundShowsTheModelWithoutHelpAndAsksForTheAngle) {
  PracticeRun r = run_practice("");
  EXPECT_FALSE(r.returned);
  EXPECT_EQ(r.cues(), "C");
  // The vertex labels, not the side labels.
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (41 - 1), 90, "A", 14));
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (49 - 1), 45, "B", 14));
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (33 - 1), 135, "B", 14));
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (33 - 1), 90, "C", 14));
  EXPECT_EQ(count_colour(r.pc(), 30, 30, 615, 160, 11), 0);
  // The model figure: the axes, the circle and the triangles' legs.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{323, 40}, {244, 97}, {403, 97}, {379, 100}, {267, 60}})
    EXPECT_EQ(r.pc().pixel(x, y), 12) << x << "," << y;
  EXPECT_TRUE(shows(r, 13, 9, "Use positive or negative angle values for Terminal Ray rotation."));
  EXPECT_TRUE(shows(r, 14, 9, "Do not use commas in your entry."));
  EXPECT_TRUE(shows(r, 16, 11, kAnglePrompt + "      "));
  // The lesson's frame and caption stay.
  EXPECT_TRUE(shows(r, 24, 33, "Press Any Key"));
  EXPECT_EQ(r.pc().pixel(8, 100), 14);
  EXPECT_EQ(r.pc().pixel(626, 100), 14);
}

// Angles that are accepted, and what their reduction makes of them on the
// result page (side c of length 10).
struct Accepted {
  const char* typed;
  const char* ref_angle;  // "Ref Ang = ..." as shown
  const char* quadrant;
};
void PrintTo(const Accepted& c, std::ostream* os) { *os << c.typed; }

class AcceptedAngle : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedAngle, IsReducedModulo360) {
  const Accepted& c = GetParam();
  PracticeRun r = run_practice(entries(c.typed, "c", "10") + "wait:10 x");
  ASSERT_FALSE(r.returned);
  EXPECT_EQ(r.cues(), "CCCCC");  // round start, angle, side key, selection, result
  EXPECT_TRUE(shows(r, 7, 10, std::string("Angle A = ") + c.typed + "°"));
  EXPECT_TRUE(shows(r, 15, 58, std::string("Ref Ang = ") + c.ref_angle + "°"));
  EXPECT_TRUE(shows(r, 21, 47, c.quadrant));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AcceptedAngle,
    ::testing::Values(Accepted{"30", " 30 ", "I with CCW rotation.  "},
                      Accepted{"-30", " 30 ", "IV with CW rotation.  "},
                      Accepted{"390", " 30 ", "I with CCW rotation.  "},
                      Accepted{"-390", " 30 ", "IV with CW rotation.  "},
                      Accepted{"500", " 40 ", "II with CCW rotation. "},
                      Accepted{"-500", " 40 ", "III with CW rotation. "},
                      // 359.9 stays as it is, fraction and all.
                      Accepted{"359.9", " .1 ", "IV with CCW rotation. "},
                      // Beyond 360 the angle is rounded first, a half to the even neighbour.
                      Accepted{"360.6", " 1 ", "I with CCW rotation.  "},
                      Accepted{"361.5", " 2 ", "I with CCW rotation.  "},
                      Accepted{"362.5", " 2 ", "I with CCW rotation.  "},
                      Accepted{"-362.5", " 2 ", "IV with CW rotation.  "},
                      Accepted{"-449.4", " 89 ", "IV with CW rotation.  "},
                      // Only the first character is checked: the rest is ignored by the conversion.
                      Accepted{"30abc", " 30 ", "I with CCW rotation.  "},
                      Accepted{"+45", " 45 ", "I with CCW rotation.  "}));

// Entries that start the round over with the side labels and the explanation.
struct Restart {
  const char* script;
  const char* cues;  // ending with tone 6 and the new round's cue
};

void PrintTo(const Restart& c, std::ostream* os) { *os << c.script; }

class RestartWithHelp : public ::testing::TestWithParam<Restart> {};

TEST_P(RestartWithHelp, ShowsTheHelpOnTheModelPage) {
  PracticeRun r = run_practice(GetParam().script);
  ASSERT_FALSE(r.returned);
  EXPECT_EQ(r.cues(), GetParam().cues);
  EXPECT_TRUE(side_labels_shown(r.pc()));
  EXPECT_TRUE(shows(r, 14, 11, kExplanationFirstLine));
  EXPECT_EQ(r.row(16).find(">>"), std::string::npos) << "the round restarted before the angle prompt";
}

INSTANTIATE_TEST_SUITE_P(Entries, RestartWithHelp,
                         ::testing::Values(Restart{"\"500.4\" Enter", "C6C"}, Restart{"\"501\" Enter", "C6C"},
                                           Restart{"\"-500.4\" Enter", "C6C"}, Restart{"\"1E3\" Enter", "C6C"},
                                           // seven characters, though a number in range
                                           Restart{"\"1234567\" Enter", "C6C"}, Restart{"\"30.0000\" Enter", "C6C"},
                                           // an over-long length
                                           Restart{"\"30\" Enter wait:10 a wait:10 \"1000000\" Enter", "CCC6C"}));

// A line far longer than an answer at the angle and the length prompts: the
// echo stops at column 77, inside the frame and the area each round start
// clears; both outlines stay whole, and the line still restarts the round.
TEST(CirclePractice, LongLinesStayInsideTheFrame) {
  const std::string line = "1234567890123456789012345678901234";
  struct Case {
    std::string before;  // the entries before the long line
    int row;             // the echo begins at column 49 of this row
    const char* cues;    // after Enter
  };
  const Case cases[] = {{"", 16, "C6C"}, {"\"30\" Enter wait:10 a wait:10 ", 20, "CCC6C"}};
  for (const Case& c : cases) {
    const std::string typed = c.before + "\"" + line + "\"";
    PracticeRun r = run_practice(typed);
    EXPECT_EQ(testing_support::outline_pixels_not(r.pc(), 8, 6, 631, 342, 14), 0) << c.row;
    EXPECT_EQ(testing_support::outline_pixels_not(r.pc(), 12, 10, 626, 339, 14), 0) << c.row;
    EXPECT_TRUE(shows(r, c.row, 49, line.substr(0, 29) + " ")) << c.row;

    PracticeRun restarted = run_practice(typed + " Enter");
    EXPECT_EQ(restarted.cues(), c.cues) << c.row;
    EXPECT_TRUE(side_labels_shown(restarted.pc())) << c.row;
    EXPECT_TRUE(shows(restarted, c.row, 76, "   ")) << "nothing typed stays behind";
    EXPECT_EQ(testing_support::outline_pixels_not(restarted.pc(), 12, 10, 626, 339, 14), 0) << c.row;
  }
}

TEST(CirclePractice, AfterTheHelpKeyTheAngleIsAskedForAgain) {
  PracticeRun r = run_practice("\"501\" Enter wait:10 x wait:10 \"30\" Enter");
  EXPECT_EQ(r.cues(), "C6CC");
  EXPECT_TRUE(shows(r, 16, 11, kAnglePrompt + "30"));
  EXPECT_TRUE(shows(r, 18, 11, kSidePrompt));
  // The explanation went with the refill of the entry area; the labels stay.
  EXPECT_TRUE(shows(r, 15, 11, std::string(60, ' ')));
  EXPECT_TRUE(side_labels_shown(r.pc()));
}

TEST(CirclePractice, CtrlAtTheHelpKeyEndsThePractice) {
  PracticeRun r = run_practice("\"501\" Enter wait:10 Ctrl+x");
  EXPECT_TRUE(r.returned);
}

// The first-character checks: some texts are asked for again with a key
// typed meanwhile kept, others with it discarded.
struct FirstCharacter {
  const char* tokens;
  bool keeps_typed_ahead;
};
void PrintTo(const FirstCharacter& c, std::ostream* os) { *os << "[" << c.tokens << "]"; }

class AngleRetry : public ::testing::TestWithParam<FirstCharacter> {};

TEST_P(AngleRetry, AsksAgain) {
  const FirstCharacter& c = GetParam();
  // The 4 is typed while tone 6 plays, the 5 at the prompt written again.
  PracticeRun r = run_practice(std::string(c.tokens) + " Enter wait:2 4 5 Enter");
  ASSERT_FALSE(r.returned);
  EXPECT_EQ(r.cues(), "C6C");
  EXPECT_TRUE(shows(r, 16, 11, kAnglePrompt + (c.keeps_typed_ahead ? "45    " : "5     ")));
  EXPECT_TRUE(shows(r, 18, 11, kSidePrompt));
  // No restart: the model page keeps no help.
  EXPECT_FALSE(side_labels_shown(r.pc()));
}

INSTANTIATE_TEST_SUITE_P(Entries, AngleRetry,
                         ::testing::Values(FirstCharacter{"\"abc\"", true}, FirstCharacter{"\"a5\"", true},
                                           FirstCharacter{"\":5\"", true}, FirstCharacter{"\"x\"", true},
                                           FirstCharacter{"Space \"30\"", false}, FirstCharacter{"", false},
                                           FirstCharacter{"\"*5\"", false}, FirstCharacter{"\"(1)\"", false}));

TEST(CirclePractice, SmallAnglesAreAccepted) {
  // 8E-46 is the smallest typed angle that single precision keeps apart from 0.
  for (const char* small : {"1E-6", "1E-40", "1E-45", "8E-46", "0.001"}) {
    PracticeRun r = run_practice(entries(small, "b", "1") + "wait:10 x");
    EXPECT_EQ(r.cues(), "CCCCC") << small;
    EXPECT_TRUE(shows(r, 7, 10, std::string("Angle A = ") + small + "°")) << small;
    EXPECT_TRUE(shows(r, 21, 47, "I with CCW rotation.")) << small;
  }
}

class Quadrantal : public ::testing::TestWithParam<const char*> {};

TEST_P(Quadrantal, ShowsTheNoticeInsteadOfATriangle) {
  PracticeRun r = run_practice(std::string("\"") + GetParam() + "\" Enter");
  ASSERT_FALSE(r.returned);
  EXPECT_EQ(r.cues(), "C6");
  EXPECT_TRUE(shows(r, 5, 12, "You selected an angle known as a  Quandrantal Angle. While"));
  EXPECT_TRUE(shows(r, 14, 17, "      90           1           0          ∞"));
  // The page does not depend on the angle that led to it.
  PracticeRun ninety = run_practice("\"90\" Enter");
  EXPECT_TRUE(r.pc().pixels() == ninety.pc().pixels());
}

INSTANTIATE_TEST_SUITE_P(Entries, Quadrantal,
                         ::testing::Values("0", "90", "-90", "180", "-180", "270", "-270", "360", "-360", "450", "-450",
                                           // beyond 360, rounding onto a quadrantal angle
                                           "360.4", "450.3", "-449.6", "360.5", "-450.4",
                                           // texts that read as 0
                                           ":", "/5", ",", "-0",
                                           // too small for single precision: 0
                                           "7E-46", "1E-46", "1E-50", "-1E-50", "1E-305", "5E-324"));

TEST(CirclePractice, TheKeyThatClosesTheNoticeIsNotTakenAsAnAnswer) {
  PracticeRun r = run_practice("\"90\" Enter wait:10 4");
  EXPECT_EQ(r.cues(), "C6C");
  EXPECT_TRUE(shows(r, 16, 11, kAnglePrompt + "      "));
  // The notice leaves the help as it was: none after a first round.
  EXPECT_FALSE(side_labels_shown(r.pc()));
  EXPECT_TRUE(shows(r, 14, 9, "Do not use commas in your entry."));
}

TEST(CirclePractice, TheNoticeKeepsTheHelpShownBeforeIt) {
  PracticeRun r = run_practice("\"501\" Enter wait:10 x wait:10 \"90\" Enter wait:10 x");
  EXPECT_EQ(r.cues(), "C6C6C");
  EXPECT_TRUE(side_labels_shown(r.pc()));
  EXPECT_TRUE(shows(r, 14, 11, kExplanationFirstLine));
}

TEST(CirclePractice, SideKeyIsFoldedToLowerCase) {
  PracticeRun r = run_practice("\"30\" Enter wait:10 A");
  EXPECT_EQ(r.cues(), "CCC");
  EXPECT_TRUE(shows(r, 18, 11, kSidePrompt + "   a"));
  EXPECT_TRUE(shows(r, 20, 11, "Enter the length of line a here  >>      "));
}

TEST(CirclePractice, SidePromptShowsABlockAsItsCursor) {
  PracticeRun r = run_practice("\"30\" Enter");
  EXPECT_TRUE(shows(r, 18, 11, kSidePrompt));
  EXPECT_EQ(count_colour(r.pc(), 8 * 48, 14 * 17, 8 * 48 + 7, 14 * 17 + 13, 14), 8 * 14);
}

class WrongSideKey : public ::testing::TestWithParam<const char*> {};

TEST_P(WrongSideKey, SoundsTone6AndAsksAgainWithoutTheCue) {
  PracticeRun r = run_practice(std::string("\"30\" Enter wait:10 ") + GetParam() + " wait:10 b");
  // The cue follows the first key only: none after the accepted b.
  EXPECT_EQ(r.cues(), "CCC6");
  EXPECT_TRUE(shows(r, 18, 11, kSidePrompt + "   b"));
  EXPECT_TRUE(shows(r, 20, 11, "Enter the length of line b"));
}

INSTANTIATE_TEST_SUITE_P(Entries, WrongSideKey, ::testing::Values("x", "d", "5", "Space", "Enter", "F1", "Esc"));

TEST(CirclePractice, TwoWrongSideKeysStayWithoutTheCue) {
  PracticeRun r = run_practice("\"30\" Enter wait:10 x wait:10 y wait:10 c");
  EXPECT_EQ(r.cues(), "CCC66");
  EXPECT_TRUE(shows(r, 20, 11, "Enter the length of line c"));
}

struct Length {
  const char* typed;
  bool accepted;
  const char* shown;  // "Side  a =" and the length, when accepted
};
void PrintTo(const Length& c, std::ostream* os) { *os << c.typed; }

class LengthEntry : public ::testing::TestWithParam<Length> {};

TEST_P(LengthEntry, IsCheckedBySize) {
  const Length& c = GetParam();
  PracticeRun r = run_practice(entries("30", "a", c.typed));
  ASSERT_FALSE(r.returned);
  if (c.accepted) {
    EXPECT_EQ(r.cues(), "CCCC");
    EXPECT_TRUE(shows(r, 9, 10, std::string("Side  a =") + c.shown));
    EXPECT_TRUE(shows(r, 8, 57, "sin A ="));
  } else {
    EXPECT_EQ(r.cues(), "CCC6");
    // Asked again: the line rewritten and nothing typed after the prompt.
    EXPECT_TRUE(shows(r, 20, 11, "Enter the length of line a here  >>          "));
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, LengthEntry,
                         ::testing::Values(Length{"1000", true, " 1000 "}, Length{"-25", true, " 25   "},
                                           Length{"0.001", true, " .001 "}, Length{"+7", true, " 7    "},
                                           Length{"1000.5", false, ""}, Length{"0", false, ""},
                                           Length{"-1001", false, ""}, Length{"abc", false, ""},
                                           Length{"-0", false, ""}));

TEST(CirclePractice, LengthAskedAgainIsThenAccepted) {
  PracticeRun r = run_practice(entries("30", "a", "0") + "wait:10 \"10\" Enter");
  EXPECT_EQ(r.cues(), "CCC6C");
  EXPECT_TRUE(shows(r, 9, 10, "Side  a = 10 "));
}

// Each Ctrl test of the practice ends it; the lesson then tests Ctrl itself.
struct CtrlTest {
  const char* where;
  const char* script;
};
void PrintTo(const CtrlTest& c, std::ostream* os) { *os << c.where; }

class CtrlEndsThePractice : public ::testing::TestWithParam<CtrlTest> {};

TEST_P(CtrlEndsThePractice, Returns) {
  PracticeRun r = run_practice(GetParam().script);
  EXPECT_TRUE(r.returned) << GetParam().where;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CtrlEndsThePractice,
    ::testing::Values(CtrlTest{"help key", "\"501\" Enter wait:10 Ctrl+x"},
                      CtrlTest{"angle line", "\"30\" hold:Ctrl Enter"},
                      CtrlTest{"side key", "\"30\" Enter wait:10 Ctrl+a"},
                      // held down after the side key, before the length prompt
                      CtrlTest{"length prompt", "\"30\" Enter wait:10 a wait:0 hold:Ctrl"},
                      CtrlTest{"formula page", "\"30\" Enter wait:10 a wait:10 \"10\" Enter wait:10 Ctrl+x"},
                      CtrlTest{"result page", "\"30\" Enter wait:10 a wait:10 \"10\" Enter wait:10 x wait:10 Ctrl+x"}));

TEST(CirclePractice, CtrlIsNotTestedAfterTheLengthLine) {
  PracticeRun r = run_practice("\"30\" Enter wait:10 a wait:10 \"10\" hold:Ctrl Enter release:Ctrl");
  EXPECT_FALSE(r.returned);
  EXPECT_TRUE(shows(r, 8, 57, "sin A ="));
}

TEST(CirclePractice, AltIsNeverTested) {
  PracticeRun r = run_practice("\"501\" Enter wait:10 Alt+x wait:10 \"30\" Enter wait:10 Alt+a wait:10 a wait:10 "
                               "\"10\" Enter wait:10 Alt+x wait:10 Alt+x");
  EXPECT_FALSE(r.returned);
  // Alt+a types no letter: a wrong side key. The last Alt+x started a new round.
  EXPECT_EQ(r.cues(), "C6CCC6CCC");
  EXPECT_TRUE(shows(r, 16, 11, kAnglePrompt + "      "));
  EXPECT_FALSE(side_labels_shown(r.pc()));
}

}  // namespace
