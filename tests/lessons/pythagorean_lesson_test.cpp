/*
 * Plays the lesson by script and checks what is left on the screen, in the pixels and in the
 * recorded sounds. Each test builds one string of keys, usually by appending to kToLesson or
 * kToPracticeMenu, hands it to run and inspects the Run that comes back. A Run shows the state at
 * the end of its script, so a test that also needs a later state plays a longer script from the
 * start, and one that needs an earlier state asks for a named shot. Text rows and columns count
 * from 1 in cells of 8 by 14 pixels, while pixel coordinates count from 0. The parameterized
 * suites keep their expected texts in case tables, whose columns and lengths depend on the wording
 * of the prompts.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/headless/headless_run.h"
#include "hosts/headless/output_file.h"
#include "machine/display.h"
#include "session.h"

using testing_support::bells;
using testing_support::kToMenu;
using testing_support::Run;
using testing_support::text_in;
using testing_support::tone_sequence_6_count;

namespace {

// Page 1 of the lesson, waiting for its key.
const std::string kToLesson = std::string(kToMenu) + " e";
// The practice menu: the demonstration's two one-second pauses run out
// before the key that leaves page 3.
const std::string kToPracticeMenu = kToLesson + " Enter Enter wait:40 Enter";

// Every run in these tests gets the same single argument, so the script is all that differs
// between two runs.
Run run(const std::string& script) { return testing_support::run_course(script, {"/S"}); }

// The prompts for a and b are 48 characters long and the one for c is 57. All begin at column 13
// and are followed by two blanks, so answers begin at column 63 (13 + 48 + 2) or column 72 (13 +
// 57 + 2). The columns in the tests below rest on these lengths.
const std::string kPromptA = "Enter a value for side `a' between 0 and +500 =>";
const std::string kPromptB = "Enter a value for side `b' between 0 and +500 =>";
const std::string kPromptC = "Enter a positive value for side `c' between 0 and +500 =>";
const std::string kPracticeMenuLine = "Press letter a, b or c to practice the formula you wish.";
const std::string kStatementStart = "The square of the hypotenuse of a right triangle";

// A plain search for the bytes of the text. Tests that must find no prompt at all look for "Enter
// a ", because "Enter a value" would miss the prompt for side c, which reads "Enter a positive
// value".
bool shows(Run& r, const std::string& text) {
  return r.screen().find(text) != std::string::npos;
}

// The colour index written at the top left pixel of a cell: cell text paints
// its blanks in colour 0, the panel is colour 5 (both show magenta).
int cell_colour_index(Run& r, int row, int column) { return r.pc().pixel(8 * (column - 1), 14 * (row - 1)); }

// How many cells a UTF-8 text takes.
int cell_count(const std::string& text) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so each character
  // counts once. "c²" is three bytes but gives 2, which is the width text_at needs.
  int n = 0;
  for (unsigned char b : text) n += (b & 0xC0) != 0x80;
  return n;
}

// A test name made of the letters and digits of a text.
std::string name_of(int index, const std::string& text) {
  // googletest wants unique names without punctuation. Replacing characters can make two texts
  // alike, so the index in front keeps them apart: answer 500.1 at index 1 becomes 1_500_1, and an
  // empty answer still gets a usable name.
  std::string out = std::to_string(index) + "_";
  for (char ch : text) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return out;
}

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw. The caller that subtracts a length from 6 relies on its answers having at most six
// characters.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Compares the screen with tests/golden/NAME.png; writes NAME-ACTUAL.png
// beside it on a difference, or regenerates it under TRIGCOURSE_UPDATE_GOLDEN=1.
void expect_golden(Run& r, const std::string& name) {
  const std::string path = std::string(TRIGCOURSE_SOURCE_DIR) + "/tests/golden/" + name + ".png";
  // The comparison is between PNG bytes, not decoded pixels, so a change in how the image is
  // encoded also calls for new golden files.
  const std::vector<std::uint8_t> actual = hosts::screenshot_png(r.pc(), r.session->host.now());
  std::string error;
  // Only the exact value "1" switches to updating. The function then returns before any
  // comparison, so in that mode the test accepts whatever is on the screen.
  if (const char* update = std::getenv("TRIGCOURSE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    // A failed ASSERT leaves only this helper, not the test that called it. It also requires the
    // helper to return void.
    ASSERT_TRUE(hosts::write_output(path, actual, error)) << error;
    return;
  }
  // A golden file that can't be opened reads as an empty vector. It then differs from the
  // screenshot, so a missing file is reported as a failure and the actual image is written for
  // inspection.
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (expected != actual) {
    const std::string actual_path = std::string(TRIGCOURSE_SOURCE_DIR) + "/tests/golden/" + name + "-ACTUAL.png";
    hosts::write_output(actual_path, actual, error);
    ADD_FAILURE() << "screen differs from " << path << "; see " << actual_path;
  }
}

}  // namespace

TEST(PythagoreanLesson, HypotenuseOfThreeAndFour) {
  // The squares add up to 25 and the root is 5, shown in a field seven wide as two blanks and
  // 5.000.
  auto r = run(kToPracticeMenu + R"( c "3" Enter "4" Enter)");
  EXPECT_EQ(r.text_at(9, 23, 31), "We use the formula c² = a² + b²");
  // The line takes 42 cells, each ² filling one, so from column 13 it ends at column 54. That cell
  // is the blank after 25, and column 55 is the first one the line must leave alone.
  EXPECT_EQ(r.text_at(11, 13, 42), "c² = ( 3 )² + ( 4 )² which equals ==>> 25 ");
  // The blank after 25 is written too; the cell after it is untouched panel.
  EXPECT_EQ(cell_colour_index(r, 11, 54), 0);
  EXPECT_EQ(cell_colour_index(r, 11, 55), 5);
  EXPECT_EQ(r.text_at(13, 13, 54), "Extract the square root of both sides of the equation.");
  EXPECT_EQ(r.text_at(15, 13, 45), "The Hypotenuse for this triangle equals ==>> ");
  EXPECT_EQ(r.text_at(15, 58, 7), "  5.000");
  EXPECT_EQ(r.text_at(15, 65, 10), blanks(10));
  EXPECT_EQ(r.text_at(23, 15, 54), "Press <CTRL> Key for Menu - Any Other Key  To Repeat  ");
  // The prompts are gone from the result.
  EXPECT_FALSE(shows(r, "Enter a value")) << r.screen();
  // Tone sequence 6 sounds when an entry is rejected, so a count of 0 shows that both sides were
  // accepted at the first try.
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 0);
  expect_golden(r, "pythagorean_result_3_4");
}

// The result against the squares computed here in double precision.
struct ResultCase {
  // For practice c the two values are the legs a and b; for a and b the first value is the
  // hypotenuse and the second the known leg. The typed text is kept apart from the number because
  // they can look different: 1E2 is typed for 100 and shown as 100. The shown texts carry their
  // own blanks on both sides.
  char practice;
  const char* first_typed;
  const char* second_typed;
  double first, second;
  const char* first_shown;  // the entered values and the squares in the
  const char* second_shown; // default format
  const char* squares_shown;
};
void PrintTo(const ResultCase& c, std::ostream* os) {
  *os << c.practice << " from " << c.first_typed << " and " << c.second_typed;
}

class PythagoreanResult : public testing::TestWithParam<ResultCase> {};

TEST_P(PythagoreanResult, ShowsTheFormulaTheNumbersAndTheSide) {
  const ResultCase& c = GetParam();
  auto r = run(kToPracticeMenu + " " + c.practice + " \"" + c.first_typed + "\" Enter \"" + c.second_typed +
               "\" Enter");
  const bool hypotenuse = c.practice == 'c';
  // The hypotenuse comes from a sum of squares, a leg from a difference. For practice b with 10
  // and 6 this is the root of 100 - 36, which is 8.
  const double expected = std::sqrt(hypotenuse ? c.first * c.first + c.second * c.second
                                               : c.first * c.first - c.second * c.second);
  // The widest result in the table is the one for 500 and 500: 707.107 fills the seven characters
  // exactly. Shorter results are padded with blanks on the left, and those blanks are compared
  // too.
  char text[32];
  std::snprintf(text, sizeof text, "%7.3f", expected);

  // The names follow the order of entry. Practice b takes c and then a, which gives b² = c² - a²;
  // practice a takes c and then b; practice c takes a and then b.
  const std::string side(1, c.practice);
  const std::string first = hypotenuse ? "a" : "c";
  const std::string second = c.practice == 'b' ? "a" : "b";
  const std::string op = hypotenuse ? " + " : " - ";
  EXPECT_EQ(r.text_at(9, 23, 31), "We use the formula " + side + "² = " + first + "²" + op + second + "²");
  // No blanks are added inside the parentheses because the shown values bring them: " 3 " becomes
  // ( 3 ). The width passed to text_at has to come from cell_count, since size() would count each
  // ² twice.
  const std::string line = side + "² = (" + c.first_shown + ")²" + op + "(" + c.second_shown + ")² which equals ==>>" +
                           c.squares_shown;
  EXPECT_EQ(r.text_at(11, 13, cell_count(line)), line) << r.row(11);

  // The hypotenuse label is 45 characters, so its number follows directly at column 13 + 45 = 58.
  // The label for a leg is 47 characters and ends at column 59, and its number stands at 61.
  const int column = hypotenuse ? 58 : 61;
  const std::string label = hypotenuse ? "The Hypotenuse for this triangle equals ==>> "
                                       : "Therefore side " + side + " for this triangle equals ==>> ";
  EXPECT_EQ(r.text_at(15, 13, static_cast<int>(label.size())), label);
  EXPECT_EQ(r.text_at(15, column, 7), text) << r.row(15);
  // The field begins exactly at its column: the cell before it is not part of it.
  EXPECT_EQ(cell_colour_index(r, 15, column), 0);
  // Column 60 lies between the label of a leg and its number. It must keep the panel's colour,
  // which shows that neither text was written over it.
  if (!hypotenuse) {
    EXPECT_EQ(cell_colour_index(r, 15, 60), 5);
  }
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PythagoreanResult,
    testing::Values(ResultCase{'c', "3", "4", 3, 4, " 3 ", " 4 ", " 25 "},
                    ResultCase{'c', "500", "500", 500, 500, " 500 ", " 500 ", " 500000 "},
                    ResultCase{'c', "1.5", "2", 1.5, 2, " 1.5 ", " 2 ", " 6.25 "},
                    ResultCase{'c', "12.5", "7.25", 12.5, 7.25, " 12.5 ", " 7.25 ", " 208.8125 "},
                    ResultCase{'c', ".001", ".001", .001, .001, " .001 ", " .001 ", " .000002 "},
                    ResultCase{'a', "5", "3", 5, 3, " 5 ", " 3 ", " 16 "},
                    ResultCase{'a', "13", "12", 13, 12, " 13 ", " 12 ", " 25 "},
                    ResultCase{'a', "500", ".5", 500, .5, " 500 ", " .5 ", " 249999.8 "},
                    ResultCase{'b', "10", "6", 10, 6, " 10 ", " 6 ", " 64 "},
                    ResultCase{'b', "7.5", "2.5", 7.5, 2.5, " 7.5 ", " 2.5 ", " 50 "},
                    ResultCase{'b', "1E2", "60", 100, 60, " 100 ", " 60 ", " 6400 "},
                    ResultCase{'b', "2", "1", 2, 1, " 2 ", " 1 ", " 3 "}),
    [](const auto& info) { return name_of(static_cast<int>(info.index), std::string(1, info.param.practice) + '_' + info.param.first_typed + '_' + info.param.second_typed); });

// Every number of a result page against the exact reference of
// tests/reference/shown_values.py: the entered values, the sum or difference
// of the squares and the side.
struct ShownField {
  // The alternative must be an empty string and not null when there is none, because the test
  // reads its first character to decide.
  int row, column;  // row 11 holds the first value, the second and the squares, in that order
  const char* text;
  const char* alternative;  // for a value lying on a rounding tie; "" when there is none
};
struct ReferenceResult {
  char practice;
  const char* first;
  const char* second;
  ShownField fields[4];
};
void PrintTo(const ReferenceResult& c, std::ostream* os) {
  *os << c.practice << " from " << c.first << " and " << c.second;
}

// The included file supplies the initialisers for this array. They are matched to members by
// position, so the member order of ReferenceResult and ShownField can't change without changing
// that file.
const ReferenceResult kReferenceResults[] = {
#include "lessons/pythagorean_reference.inc"
};

class PythagoreanReference : public testing::TestWithParam<ReferenceResult> {};

TEST_P(PythagoreanReference, ShowsEveryDigitRight) {
  const ReferenceResult& c = GetParam();
  auto r = run(kToPracticeMenu + " " + c.practice + " \"" + c.first + "\" Enter \"" + c.second + "\" Enter");
  // If a side was rejected there is no result page, and the digit comparisons below would only add
  // noise, so the test stops here.
  ASSERT_EQ(tone_sequence_6_count(r.sounds()), 0) << "the sides were not accepted";
  const std::string side(1, c.practice);
  const std::string op = c.practice == 'c' ? " + " : " - ";
  // Builds row 11 around a given text for the squares, so that the same line can be tried with the
  // main text and with the alternative. The two entered values have no second form here.
  const auto line = [&](const char* squares) {
    return side + "² = (" + c.fields[0].text + ")²" + op + "(" + c.fields[1].text + ")² which equals ==>>" + squares;
  };
  const std::string first = line(c.fields[2].text);
  const std::string shown = r.text_at(11, 13, cell_count(first));
  // The alternative is tried only when there is one and the main text does not match. A failure
  // then names both texts that would have been accepted.
  if (*c.fields[2].alternative && shown != first) {
    EXPECT_EQ(shown, line(c.fields[2].alternative)) << "nor " << first;
  } else {
    EXPECT_EQ(shown, first);
  }
  const ShownField& result = c.fields[3];
  const std::string at = r.text_at(result.row, result.column, 7);
  if (*result.alternative && at != result.text) {
    EXPECT_EQ(at, result.alternative) << "nor " << result.text;
  } else {
    EXPECT_EQ(at, result.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Results, PythagoreanReference, testing::ValuesIn(kReferenceResults));

TEST(PythagoreanLesson, ValuesTypedOnTheKeypadWithNumLockOn) {
  // The digits, the point and Enter all come from the keypad. The squares are 156.25 and 52.5625,
  // which add up to 208.8125.
  auto r = run(kToPracticeMenu + " c NumLock Kp1 Kp2 KpPeriod Kp5 KpEnter Kp7 KpPeriod Kp2 Kp5 KpEnter");
  const std::string line = "c² = ( 12.5 )² + ( 7.25 )² which equals ==>> 208.8125 ";
  EXPECT_EQ(r.text_at(11, 13, cell_count(line)), line) << r.screen();
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 0);
}

// A six-character answer at a 59-character prompt reaches column 77, the
// last inside the frame; the result page clears it whole.
TEST(PythagoreanLesson, ResultPageClearsTheLongestEcho) {
  auto r = run(kToPracticeMenu + R"( a "400.00" Enter "3" Enter)");
  ASSERT_EQ(tone_sequence_6_count(r.sounds()), 0);
  ASSERT_EQ(r.text_at(15, 13, 48), "Therefore side a for this triangle equals ==>>  ");
  // The loops cover row 10, columns 72 to 77: pixel rows 126 to 139 and pixel columns 568 to 615.
  // Colours 0 and 5 are blank cell and panel, so a pixel in another colour would belong to the old
  // answer.
  int left = 0;
  for (int y = 14 * 9; y < 14 * 10; ++y)
    for (int x = 8 * 71; x < 8 * 77; ++x) left += r.pc().pixel(x, y) != 0 && r.pc().pixel(x, y) != 5;
  EXPECT_EQ(left, 0) << "pixels of the answer left on row 10";
  EXPECT_EQ(testing_support::outline_pixels_not(r.pc(), 21, 21, 618, 329, 14), 0);
}

TEST(PythagoreanLesson, ResultOfSideBStandsAtColumn61) {
  // The root of 100 - 36 is 8. The label and its blanks are read as 48 characters, columns 13 to
  // 60, so the number must begin right after them.
  auto r = run(kToPracticeMenu + R"( b "10" Enter "6" Enter)");
  EXPECT_EQ(r.text_at(15, 61, 7), "  8.000");
  EXPECT_EQ(r.text_at(15, 13, 48), "Therefore side b for this triangle equals ==>>  ");
}

// A leg not shorter than the hypotenuse is asked again, with the reminder.
struct LegCase {
  // The table has a leg equal to the hypotenuse and a longer one for each of the two practices, so
  // both sides of the comparison are covered. The prompt is the one that must be asked again.
  char practice;
  const char* hypotenuse;
  const char* leg;
  const char* prompt;
  const char* reminder;
};
void PrintTo(const LegCase& c, std::ostream* os) { *os << c.practice << " with c " << c.hypotenuse << ", " << c.leg; }

class PythagoreanLegNotShorter : public testing::TestWithParam<LegCase> {};

TEST_P(PythagoreanLegNotShorter, IsAskedAgainWithTheReminder) {
  const LegCase& c = GetParam();
  const std::string entered =
      kToPracticeMenu + " " + c.practice + " \"" + c.hypotenuse + "\" Enter \"" + c.leg + "\" Enter";
  auto r = run(entered);
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 1);
  EXPECT_EQ(r.text_at(12, 13, 48), c.prompt);
  // Columns 63 to 77 run from the start of the answer to the last column inside the frame.
  EXPECT_EQ(r.text_at(12, 63, 15), blanks(15)) << "the answer is cleared";
  EXPECT_EQ(r.text_at(17, 13, 56), c.reminder);
  EXPECT_EQ(r.text_at(18, 13, 57), "side `c'. It is the Hypotenuse and is always the longest.");
  // The first answer stands.
  EXPECT_EQ(r.text_at(10, 72, 6), std::string(c.hypotenuse) + blanks(6 - static_cast<int>(std::strlen(c.hypotenuse))));

  // A shorter leg is then accepted.
  auto next = run(entered + " \"3\" Enter");
  // The count is still 1, so the 3 caused no second rejection. It is shorter than both hypotenuses
  // in the table, 5 and 10, and so serves every case.
  EXPECT_EQ(tone_sequence_6_count(next.sounds()), 1);
  EXPECT_TRUE(shows(next, "for this triangle equals ==>>")) << next.screen();
}

INSTANTIATE_TEST_SUITE_P(
    Legs, PythagoreanLegNotShorter,
    testing::Values(
        LegCase{'a', "5", "5", "Enter a value for side `b' between 0 and +500 =>",
                "Remember, do not make side `b' equal to or greater than "},
        LegCase{'a', "5", "7", "Enter a value for side `b' between 0 and +500 =>",
                "Remember, do not make side `b' equal to or greater than "},
        LegCase{'b', "10", "10", "Enter a value for side `a' between 0 and +500 =>",
                "Remember, do not make side `a' equal to or greater than "},
        LegCase{'b', "10", "12", "Enter a value for side `a' between 0 and +500 =>",
                "Remember, do not make side `a' equal to or greater than "}),
    [](const auto& info) { return name_of(static_cast<int>(info.index), std::string(1, info.param.practice) + '_' + info.param.hypotenuse + '_' + info.param.leg); });

// The shot fixes the order of a rejection: the reminder's two rows are blanked, then the tone
// sounds, and only then is the answer cleared and the reminder shown again for the retry.
TEST(PythagoreanLesson, ReminderIsBlankedAsSoonAsTheLineEnds) {
  // After "wait:0" the shot is taken at the first wait of any kind after
  // Enter: the alignment of the rejection's tone, before the answer's field
  // is cleared.
  auto r = run(kToPracticeMenu + R"( a "5" Enter "5" Enter wait:0 shot:at_tone)");
  // Indexing shots with a missing name would insert an empty text, and the comparisons after it
  // would fail for a misleading reason.
  ASSERT_EQ(r.shots.count("at_tone"), 1U);
  const std::string& at_tone = r.shots["at_tone"];
  EXPECT_EQ(text_in(at_tone, 12, 13, 51), kPromptB + "  5") << "still the answer, before the tone";
  EXPECT_EQ(text_in(at_tone, 17, 13, 57), blanks(57)) << at_tone;
  EXPECT_EQ(text_in(at_tone, 18, 13, 57), blanks(57)) << at_tone;
  // And back for the retry.
  EXPECT_EQ(r.text_at(17, 13, 9), "Remember,");
}

// The limits every side entry shares: longer than 10 characters restarts the
// lesson, longer than 6 or outside 0 < v <= 500 is asked again.
struct AnswerCase {
  // The table tests length apart from value. 123.45 has six characters and passes; 123.456 has
  // seven and is asked again although it is below 500. Ten characters are still asked again, and
  // the eleventh restarts the lesson.
  const char* answer;
  enum { Accepted, Retried, Restarted } outcome;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << '"' << c.answer << '"'; }

class PythagoreanFirstAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(PythagoreanFirstAnswer, IsAcceptedRetriedOrRestarts) {
  const AnswerCase& c = GetParam();
  // An empty answer is typed as Enter alone, without a pair of quotes in the script.
  const std::string typed = *c.answer ? std::string(" \"") + c.answer + "\"" : "";
  auto r = run(kToPracticeMenu + " c" + typed + " Enter");
  switch (c.outcome) {
    case AnswerCase::Accepted:
      EXPECT_EQ(tone_sequence_6_count(r.sounds()), 0);
      EXPECT_EQ(r.text_at(12, 13, 48), kPromptB);
      break;
    case AnswerCase::Retried:
      EXPECT_EQ(tone_sequence_6_count(r.sounds()), 1);
      EXPECT_EQ(r.text_at(10, 13, 48), kPromptA);
      EXPECT_EQ(r.text_at(10, 63, 15), blanks(15)) << "the panel is cleared for the new answer";
      // The prompt for side b would mean that the rejected value had been taken and the practice
      // had moved on.
      EXPECT_FALSE(shows(r, "side `b'")) << r.screen();
      EXPECT_EQ(r.text_at(23, 15, 54), "Note - You Must Enter A Value Here In Order to Proceed");
      break;
    case AnswerCase::Restarted:
      EXPECT_EQ(tone_sequence_6_count(r.sounds()), 1);
      // This page's title has 22 characters at column 28, while the practice menu's has 23 at
      // column 30 and is spelled differently. The title therefore tells the two pages apart, and
      // the spelling here must stay as the screen shows it.
      EXPECT_EQ(r.text_at(3, 28, 22), "THE PYTHAGOREN THEOREM");
      EXPECT_EQ(r.text_at(7, 9, static_cast<int>(kStatementStart.size())), kStatementStart);
      EXPECT_FALSE(shows(r, "Enter a value")) << r.screen();
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PythagoreanFirstAnswer,
    testing::Values(AnswerCase{"500", AnswerCase::Accepted}, AnswerCase{"500.1", AnswerCase::Retried},
                    AnswerCase{"0.001", AnswerCase::Accepted}, AnswerCase{"0", AnswerCase::Retried},
                    AnswerCase{"-3", AnswerCase::Retried}, AnswerCase{"", AnswerCase::Retried},
                    AnswerCase{"123.45", AnswerCase::Accepted}, AnswerCase{"123.456", AnswerCase::Retried},
                    AnswerCase{"1234567890", AnswerCase::Retried},
                    AnswerCase{"12345678901", AnswerCase::Restarted}),
    [](const auto& info) { return name_of(static_cast<int>(info.index), std::string(info.param.answer)); });

// Eleven characters at any of the six prompts start the lesson over.
struct RestartCase {
  char practice;
  // A piece of script with its own quotes and Enter, or empty when the long answer is the first.
  // The test names take _first or _second from that.
  const char* before;  // the answers given before the long one
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.practice << ": " << c.before << " 11 characters"; }

class PythagoreanLongAnswer : public testing::TestWithParam<RestartCase> {};

TEST_P(PythagoreanLongAnswer, RestartsAtTheStatement) {
  const RestartCase& c = GetParam();
  const std::string to_long = kToPracticeMenu + " " + c.practice + " " + c.before + R"( "12345678901" Enter)";
  auto r = run(to_long);
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 1);
  EXPECT_EQ(r.text_at(3, 28, 22), "THE PYTHAGOREN THEOREM");
  EXPECT_EQ(r.text_at(7, 9, static_cast<int>(kStatementStart.size())), kStatementStart);
  EXPECT_FALSE(shows(r, "Enter a ")) << r.screen();
  EXPECT_FALSE(shows(r, "Remember")) << r.screen();

  // The whole lesson runs again, practice included.
  auto again = run(to_long + R"( Enter Enter wait:40 Enter c "3" Enter "4" Enter)");
  // After the restart, the same keys that lead from the first page to the practice menu work
  // again. Answers 3 and 4 give 5, so nothing typed before the restart is carried into the new
  // practice.
  EXPECT_EQ(again.text_at(15, 58, 7), "  5.000");
}

INSTANTIATE_TEST_SUITE_P(Prompts, PythagoreanLongAnswer,
                         testing::Values(RestartCase{'c', ""}, RestartCase{'c', R"("3" Enter)"},
                                         RestartCase{'a', ""}, RestartCase{'a', R"("5" Enter)"},
                                         RestartCase{'b', ""}, RestartCase{'b', R"("10" Enter)"}),
    [](const auto& info) { return name_of(static_cast<int>(info.index), std::string(1, info.param.practice) + (*info.param.before ? "_second" : "_first")); });

// A line far longer than any answer, at each of the six prompts: the echo
// stops inside the frame and both outlines stay whole. The line still counts
// in full, so Enter then restarts the lesson as any over-long answer does.
struct LongLineCase {
  char practice;
  const char* before;  // the answers given before the long line
  // The column depends on the prompt: 63 after the 48-character ones and 72 after the one for side
  // c.
  int row, column;     // where its echo begins
};
void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.practice << ": " << c.before << " a long line"; }

class PythagoreanLongLine : public testing::TestWithParam<LongLineCase> {};

TEST_P(PythagoreanLongLine, StaysInsideTheFrame) {
  const LongLineCase& c = GetParam();
  // The line has 34 characters, more than fit from either starting column, and far more than the
  // 10 above which an answer restarts the lesson.
  const std::string line = "1234567890123456789012345678901234";
  const std::string typed = kToPracticeMenu + " " + c.practice + " " + c.before + " \"" + line + "\"";
  auto r = run(typed);
  // Both rectangles of the frame are checked in colour 14. Column 77 ends at pixel 615, just left
  // of the inner line at 618, so an echo one cell longer would run into it.
  EXPECT_EQ(testing_support::outline_pixels_not(r.pc(), 16, 16, 623, 334, 14), 0);
  EXPECT_EQ(testing_support::outline_pixels_not(r.pc(), 21, 21, 618, 329, 14), 0);
  // The echo may fill its first column up to 77, which is 15 characters from column 63 and 6 from
  // column 72.
  const int shown = 77 - c.column + 1;
  EXPECT_EQ(r.text_at(c.row, c.column, shown), line.substr(0, static_cast<std::size_t>(shown)));

  auto restarted = run(typed + " Enter");
  EXPECT_EQ(tone_sequence_6_count(restarted.sounds()), 1);
  EXPECT_EQ(restarted.text_at(7, 9, static_cast<int>(kStatementStart.size())), kStatementStart);
}

INSTANTIATE_TEST_SUITE_P(Prompts, PythagoreanLongLine,
                         testing::Values(LongLineCase{'c', "", 10, 63}, LongLineCase{'c', R"("3" Enter)", 12, 63},
                                         LongLineCase{'a', "", 10, 72}, LongLineCase{'a', R"("5" Enter)", 12, 63},
                                         LongLineCase{'b', "", 10, 72}, LongLineCase{'b', R"("10" Enter)", 12, 63}),
    [](const auto& info) { return name_of(static_cast<int>(info.index), std::string(1, info.param.practice) + (*info.param.before ? "_second" : "_first")); });

TEST(PythagoreanLesson, RetriedLongFirstAnswerLeavesTheFrameWhole) {
  // Nine characters are too many to accept but too few to restart, so this prompt is asked again.
  // From column 72 only six of them fit inside the frame.
  auto r = run(kToPracticeMenu + R"( a "123456789" Enter)");
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 1);
  EXPECT_EQ(r.text_at(10, 13, 57), kPromptC);
  // Nothing of the rejected answer stays beside the prompt.
  EXPECT_EQ(r.text_at(10, 70, 8), std::string(8, ' '));
  EXPECT_EQ(testing_support::outline_pixels_not(r.pc(), 16, 16, 623, 334, 14), 0);
  EXPECT_EQ(testing_support::outline_pixels_not(r.pc(), 21, 21, 618, 329, 14), 0);
}

struct CtrlCase {
  char practice;
  const char* script;  // after the practice letter
  bool to_menu;
};
void PrintTo(const CtrlCase& c, std::ostream* os) { *os << c.practice << ": " << c.script; }

class PythagoreanCtrlAtEnter : public testing::TestWithParam<CtrlCase> {};

// Ctrl held with Enter leaves for the main menu at the first entry and is ignored at the second,
// where the result page follows. The video mode confirms which happened: the menu is in text mode
// and the lesson in graphics.
TEST_P(PythagoreanCtrlAtEnter, LeavesOnlyFromTheFirstEntry) {
  const CtrlCase& c = GetParam();
  auto r = run(kToPracticeMenu + " " + c.practice + " " + c.script);
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 0);
  if (c.to_menu) {
    EXPECT_EQ(r.pc().mode(), machine::VideoMode::Text80x25);
    EXPECT_TRUE(shows(r, "MAIN MENU")) << r.screen();
  } else {
    EXPECT_EQ(r.pc().mode(), machine::VideoMode::Graphics640x350);
    EXPECT_TRUE(shows(r, "for this triangle equals ==>>")) << r.screen();
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, PythagoreanCtrlAtEnter,
                         testing::Values(CtrlCase{'c', R"("3" Ctrl+Enter)", true},
                                         CtrlCase{'a', R"("5" Ctrl+Enter)", true},
                                         CtrlCase{'b', R"("10" Ctrl+Enter)", true},
                                         CtrlCase{'c', R"("3" Enter "4" Ctrl+Enter)", false},
                                         CtrlCase{'a', R"("5" Enter "4" Ctrl+Enter)", false},
                                         CtrlCase{'b', R"("10" Enter "6" Ctrl+Enter)", false}),
    [](const auto& info) { return name_of(static_cast<int>(info.index), std::string(1, info.param.practice) + (info.param.to_menu ? "_first" : "_second")); });

TEST(PythagoreanLesson, CtrlAtASecondEntryStillChecksTheAnswer) {
  // The leg equals the hypotenuse, so a rejection proves that Ctrl at the second entry neither
  // leaves the lesson nor skips the check.
  auto r = run(kToPracticeMenu + R"( a "5" Enter "5" Ctrl+Enter)");
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 1);
  EXPECT_EQ(r.text_at(12, 13, 48), kPromptB);
  EXPECT_EQ(r.text_at(17, 13, 9), "Remember,");
}

// The practice menu takes characters one at a time after a single wait.
struct ChoiceCase {
  const char* keys;
  // Keys that choose nothing are counted one by one: in "F1 z 1 b" the first three are rejected
  // and b then starts its practice. Shift pressed alone is not counted.
  int rejected;          // tone sequence 6 played this often
  const char* first;     // the prompt at row 10, or "" while the menu stays
  const char* second;    // the prompt at row 12 once 10 is entered
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.keys; }

class PythagoreanPracticeMenu : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PythagoreanPracticeMenu, StartsThePracticeOfTheLetter) {
  const ChoiceCase& c = GetParam();
  const std::string to_choice = kToPracticeMenu + " " + c.keys;
  auto r = run(to_choice);
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), c.rejected);
  // An empty first prompt marks the cases without a valid letter. The menu must still be up, and
  // there is no practice to continue with.
  if (*c.first == '\0') {
    EXPECT_EQ(r.text_at(21, 12, 56), kPracticeMenuLine);
    EXPECT_FALSE(shows(r, "Enter a ")) << r.screen();
    return;
  }
  EXPECT_EQ(r.text_at(10, 13, static_cast<int>(std::strlen(c.first))), c.first);
  // 10 is acceptable at every first prompt, whether it stands for side a or for the hypotenuse, so
  // one answer serves all the letters.
  auto next = run(to_choice + R"( "10" Enter)");
  EXPECT_EQ(next.text_at(12, 13, 48), c.second);
}

// The cases hold pointers into the prompt strings above, which works because those are constants
// that outlive the tests.
INSTANTIATE_TEST_SUITE_P(
    Keys, PythagoreanPracticeMenu,
    testing::Values(ChoiceCase{"c", 0, kPromptA.c_str(), kPromptB.c_str()},
                    ChoiceCase{R"("C")", 0, kPromptA.c_str(), kPromptB.c_str()},
                    ChoiceCase{"x c", 1, kPromptA.c_str(), kPromptB.c_str()},
                    ChoiceCase{"a", 0, kPromptC.c_str(), kPromptB.c_str()},
                    ChoiceCase{"B", 0, kPromptC.c_str(), kPromptA.c_str()},
                    ChoiceCase{"F1 z 1 b", 3, kPromptC.c_str(), kPromptA.c_str()},
                    ChoiceCase{"Shift a", 0, kPromptC.c_str(), kPromptB.c_str()},
                    ChoiceCase{"x", 1, "", ""}, ChoiceCase{"Enter", 1, "", ""}),
    [](const auto& info) { return name_of(static_cast<int>(info.index), std::string(info.param.keys)); });

TEST(PythagoreanLesson, LetterThatLeavesTheDemonstrationChoosesNothing) {
  // Here c is the key that ends page 3, where kToPracticeMenu uses Enter. It must be used up by
  // that page: the menu is waiting, no prompt has appeared, and no tone shows it being rejected as
  // a choice either.
  auto r = run(kToLesson + " Enter Enter wait:40 c");
  EXPECT_EQ(r.text_at(3, 30, 23), "THE PYTHAGOREAN THEOREM");
  EXPECT_EQ(r.text_at(21, 12, 56), kPracticeMenuLine);
  EXPECT_FALSE(shows(r, "Enter a ")) << r.screen();
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 0);
}

// The held modifiers at the first three pages.
struct ModifierCase {
  const char* script;  // after the lesson's first page is up
  int bells;
  const char* page;    // a text the screen then shows
};
void PrintTo(const ModifierCase& c, std::ostream* os) { *os << c.script; }

class PythagoreanNavigation : public testing::TestWithParam<ModifierCase> {};

// Pages 1 and 2 answer Alt with one bell and stay, while page 3 goes back to page 1 without a
// bell. Ctrl leaves from any of the three, and the last case holds both keys to show that Ctrl
// wins over Alt.
TEST_P(PythagoreanNavigation, AltBeepsOrGoesBackCtrlLeaves) {
  const ModifierCase& c = GetParam();
  auto r = run(kToLesson + " " + c.script);
  EXPECT_EQ(bells(r.sounds()), c.bells);
  EXPECT_TRUE(shows(r, c.page)) << r.screen();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PythagoreanNavigation,
    testing::Values(
        // Page 1 stays, and the next key still leaves it.
        ModifierCase{"Alt", 1, kStatementStart.c_str()},
        ModifierCase{"Alt Alt", 2, kStatementStart.c_str()},
        ModifierCase{"Alt Enter", 1, "This triangle stands for all right triangles."},
        // Page 2 stays.
        ModifierCase{"Enter Alt", 1, "This triangle stands for all right triangles."},
        ModifierCase{"Enter Alt Enter wait:40", 1, "any geometry textbook."},
        // Page 3 goes back to page 1, which then leads on as before.
        ModifierCase{"Enter Enter wait:40 Alt", 0, kStatementStart.c_str()},
        ModifierCase{"Enter Enter wait:40 Alt Enter", 0, "This triangle stands for all right triangles."},
        ModifierCase{"Ctrl", 0, "MAIN MENU"}, ModifierCase{"Enter Ctrl", 0, "MAIN MENU"},
        ModifierCase{"Enter Enter wait:40 hold:Ctrl Alt", 0, "MAIN MENU"}),
    [](const auto& info) { return name_of(static_cast<int>(info.index), std::string(info.param.script)); });

TEST(PythagoreanLesson, StatementAndTriangle) {
  auto r = run(kToLesson);
  EXPECT_EQ(r.text_at(3, 28, 22), "THE PYTHAGOREN THEOREM");
  EXPECT_EQ(r.text_at(23, 33, 13), "Press Any Key");

  auto page2 = run(kToLesson + " Enter");
  EXPECT_FALSE(shows(page2, kStatementStart)) << "the statement goes";
  EXPECT_EQ(page2.text_at(3, 28, 22), "THE PYTHAGOREN THEOREM");
  EXPECT_EQ(page2.text_at(23, 33, 13), "Press Any Key");
  // The labels of figure 1 in their cells, in yellow.
  const struct { int pixel_row, column; char label; } labels[] = {
      {135, 30, 'A'}, {135, 45, 'C'}, {100, 45, 'a'}, {65, 45, 'B'}, {100, 34, 'c'}, {145, 38, 'b'}};
  // The labels stand at pixel rows 65, 100, 135 and 145, none of them a multiple of 14, so they
  // lie off the text rows. Their cells are searched for colour 14 instead, and more than five such
  // pixels count as a letter being there.
  for (const auto& l : labels) {
    int yellow = 0;
    for (int y = l.pixel_row; y < l.pixel_row + 14; ++y)
      for (int x = 8 * (l.column - 1); x < 8 * l.column; ++x) yellow += page2.pc().pixel(x, y) == 14;
    EXPECT_GT(yellow, 5) << l.label;
  }
  // The three sides.
  EXPECT_EQ(page2.pc().pixel(300, 140), 14);
  EXPECT_EQ(page2.pc().pixel(339, 110), 14);
}

// No narration line of pages 1 to 4 is longer than 66 characters.
TEST(PythagoreanLesson, NarrationLinesFitTheirPages) {
  // Each entry gives the keys to a page, the column where its narration begins and the rows it
  // covers.
  const struct {
    std::string script;
    int column, first_row, last_row;
  } pages[] = {{kToLesson, 9, 7, 18},
               {kToLesson + " Enter", 10, 15, 21},
               {kToLesson + " Enter Enter wait:40", 10, 17, 22},
               {kToPracticeMenu, 10, 7, 12}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.script);
    auto r = run(p.script);
    // A page that had not come up, or narration that had moved, would leave only blanks and pass
    // the loop below, so the first character is checked first.
    EXPECT_NE(r.text_at(p.first_row, p.column, 1), " ");
    // From column 10, a line of 66 characters ends at column 75, so columns 76 and 77 must be
    // blank.
    for (int row = p.first_row; row <= p.last_row; ++row)
      EXPECT_EQ(r.text_at(row, p.column + 66, 2), "  ") << row;
  }
}

TEST(PythagoreanLesson, DemonstrationDrawsTheSquaresOnTheSides) {
  auto r = run(kToLesson + " Enter Enter wait:40");
  // The two blanks matter: "Wait and Watch" stood in the same place and is one character longer
  // than "Press Any Key", so its last letter would otherwise remain.
  EXPECT_EQ(r.text_at(23, 33, 15), "Press Any Key  ");
  EXPECT_FALSE(shows(r, "This triangle stands")) << "page 2's narration goes";
  expect_golden(r, "pythagorean_demonstration");
}

TEST(PythagoreanLesson, DemonstrationPausesEndOnAKey) {
  // The shots are taken as each pause begins; Space ends the first one early.
  auto r = run(kToLesson + " Enter Enter shot:first Space shot:second Space");
  ASSERT_EQ(r.shots.count("first"), 1U);
  ASSERT_EQ(r.shots.count("second"), 1U);
  EXPECT_EQ(text_in(r.shots["first"], 23, 33, 14), "Wait and Watch");
  EXPECT_EQ(text_in(r.shots["second"], 23, 33, 14), "Wait and Watch");
  // The narration of page 3 must appear only after the second pause, so neither shot may contain
  // it.
  EXPECT_EQ(r.shots["first"].find("any geometry textbook."), std::string::npos);
  EXPECT_EQ(r.shots["second"].find("any geometry textbook."), std::string::npos);
  // The square on side a comes between the two pauses.
  const auto marks = [](const std::string& row) {
    // Counts the dots drawn in a row of text. The dot takes more than one byte in UTF-8, but
    // searching on from i + 1 can't count it twice, because its later bytes never match its first.
    int n = 0;
    for (std::size_t i = row.find("·"); i != std::string::npos; i = row.find("·", i + 1)) ++n;
    return n;
  };
  // Row 6 must gain at least six dots between the shots. That ties the drawing of this square to
  // the time between the pauses and not to some earlier step.
  EXPECT_GT(marks(text_in(r.shots["second"], 6, 1, 80)), marks(text_in(r.shots["first"], 6, 1, 80)) + 5);
  EXPECT_EQ(r.text_at(23, 33, 15), "Press Any Key  ");
  EXPECT_TRUE(shows(r, "any geometry textbook.")) << r.screen();
}

struct ResultKeyCase {
  const char* key;
  bool to_menu;
};
void PrintTo(const ResultKeyCase& c, std::ostream* os) { *os << c.key; }

class PythagoreanResultKey : public testing::TestWithParam<ResultKeyCase> {};

// Any key but Ctrl returns to the practice menu and is used up there, so it causes no rejection.
// Alt alone counts as such a key here, unlike on the first pages.
TEST_P(PythagoreanResultKey, CtrlLeavesAnyOtherKeyRepeats) {
  const ResultKeyCase& c = GetParam();
  const std::string at_result = kToPracticeMenu + R"( c "3" Enter "4" Enter )" + c.key;
  auto r = run(at_result);
  if (c.to_menu) {
    EXPECT_TRUE(shows(r, "MAIN MENU")) << r.screen();
    return;
  }
  EXPECT_EQ(r.text_at(3, 30, 23), "THE PYTHAGOREAN THEOREM");
  EXPECT_EQ(r.text_at(21, 12, 56), kPracticeMenuLine);
  EXPECT_EQ(tone_sequence_6_count(r.sounds()), 0) << "the key is not taken as a choice";

  // A different practice follows the first one. Its formula and the result 8 at column 61 show
  // that nothing of the earlier 3 and 4 remains in use.
  auto again = run(at_result + R"( b "10" Enter "6" Enter)");
  EXPECT_EQ(again.text_at(15, 61, 7), "  8.000");
  EXPECT_EQ(again.text_at(9, 23, 31), "We use the formula b² = c² - a²");
}

INSTANTIATE_TEST_SUITE_P(Keys, PythagoreanResultKey,
                         testing::Values(ResultKeyCase{"Ctrl", true}, ResultKeyCase{"Ctrl+x", true},
                                         ResultKeyCase{"Enter", false}, ResultKeyCase{"x", false},
                                         ResultKeyCase{"Alt", false}),
    [](const auto& info) { return name_of(static_cast<int>(info.index), std::string(info.param.key)); });
