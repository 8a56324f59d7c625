/*
 * Checks typed numeric answers at three levels: turning text into a number, reading a line of keys
 * with its echo, and asking for a value and judging the answer. The conversion cases are tables
 * that need no screen. The other tests build a GraphicsPage from a key script, place text or the
 * cursor on it, and run the call inside run_until_script_ends, which gives false when the call
 * returns and true when it still waits for keys as the script runs out. The returned line or value
 * is then compared along with the screen cells, and for value_entry also with the tones.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

#include "graphics_fixture.h"
#include "lesson_routines/value_entry.h"
#include "lessons/pythagorean_lesson.h"
#include "screen/graphics_page.h"
#include "shell/exits.h"

using lesson_routines::EntryResult;
using lesson_routines::read_line;
using lesson_routines::text_to_number;
using lesson_routines::value_entry;
using lesson_routines::ValueEntry;
using testing_support::GraphicsPage;

namespace {

// The value is compared exactly, so a fraction such as 500.1 is written as a float literal: the
// double 500.1 would differ from the nearest float.
struct NumberCase {
  std::string text;
  float value;
};

class TextToNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(TextToNumber, ReadsTheLongestLeadingNumber) {
  const NumberCase& c = GetParam();
  const float v = text_to_number(c.text);
  EXPECT_EQ(v, c.value) << "\"" << c.text << "\"";
  // EXPECT_EQ takes -0 and 0 as equal, so the sign bit is looked at separately. "-0" and "-1E-999"
  // must both come out as plain 0.
  EXPECT_FALSE(std::signbit(v) && v == 0) << "\"" << c.text << "\" gives -0";
}

// Blanks are skipped even inside a number, so "1 2" is 12 and "25E 1" is 250. D marks an exponent
// just as E does. Reading stops at the first character that cannot continue the number: "1.2.3"
// gives 1.2, "3-4" gives 3 and "1,000" gives 1.
INSTANTIATE_TEST_SUITE_P(
    Typed, TextToNumber,
    testing::Values(NumberCase{"", 0}, NumberCase{"abc", 0}, NumberCase{"12abc", 12}, NumberCase{"1 2", 12},
                    NumberCase{"500", 500}, NumberCase{"500.1", 500.1f}, NumberCase{"0.001", 0.001f},
                    NumberCase{"1E2", 100}, NumberCase{"&H1F4", 500}, NumberCase{"123.456", 123.456f},
                    NumberCase{" \t\n-3.5", -3.5f}, NumberCase{"+7", 7}, NumberCase{"- 4", -4},
                    NumberCase{"1 . 5", 1.5f}, NumberCase{"1.2.3", 1.2f}, NumberCase{"2D3", 2000},
                    NumberCase{"2d+3", 2000}, NumberCase{"2e-1", 0.2f}, NumberCase{"25E 1", 250},
                    NumberCase{".5", 0.5f}, NumberCase{"5.", 5}, NumberCase{"00012", 12}, NumberCase{"-0", 0},
                    NumberCase{"3-4", 3}, NumberCase{"1,000", 1}));

// A prefix without a valid digit after it gives 0, and so does a sign in front of the &. Digits
// end at the first one outside the base: "&o78" stops before the 8 and gives 7. Ten F digits are
// 1099511627775, which as a float rounds to 2 to the 40th; 400 of them stop at FLT_MAX instead of
// becoming infinity.
INSTANTIATE_TEST_SUITE_P(
    HexAndOctal, TextToNumber,
    testing::Values(NumberCase{"&h1f4", 500}, NumberCase{"&O17", 15}, NumberCase{"&o78", 7},
                    NumberCase{"& H 1 F", 31}, NumberCase{"&HFFFF", 65535}, NumberCase{"&H1G", 1},
                    NumberCase{"&HFFFFFFFFFF", 1099511627775.0f}, NumberCase{"&H", 0}, NumberCase{"&", 0},
                    NumberCase{"&X12", 0}, NumberCase{"-&H10", 0}, NumberCase{"&O", 0},
                    NumberCase{"&H" + std::string(400, 'F'), FLT_MAX}));

// An exponent without digits is dropped, so "1E+" is 1. Results too large stop at FLT_MAX with
// their sign, and those too small become 0. Size is judged on the whole number and not on its
// length: 400 leading zeros before 42 still give 42, and 1 with thirty zeros and E-30 gives 1. The
// exponents of twenty digits would overflow an integer type, yet must end in the same limits.
INSTANTIATE_TEST_SUITE_P(
    NoNumberOrBeyondSinglePrecision, TextToNumber,
    testing::Values(NumberCase{"-", 0}, NumberCase{".", 0}, NumberCase{"E5", 0}, NumberCase{"-.", 0},
                    NumberCase{"+-1", 0}, NumberCase{"1E", 1}, NumberCase{"1E+", 1}, NumberCase{"1Ex", 1},
                    NumberCase{"1E999", FLT_MAX}, NumberCase{"-1E999", -FLT_MAX}, NumberCase{"1E-999", 0},
                    NumberCase{"-1E-999", 0}, NumberCase{"1E99999999999999999999", FLT_MAX},
                    NumberCase{"3.5E-99999999999999999999", 0}, NumberCase{"1" + std::string(399, '0'), FLT_MAX},
                    NumberCase{"0." + std::string(400, '0') + "1", 0},
                    NumberCase{"0." + std::string(400, '3'), 1.0f / 3},
                    NumberCase{std::string(400, '0') + "42", 42},
                    NumberCase{"1" + std::string(30, '0') + "E-30", 1},
                    NumberCase{"3.4028235E38", FLT_MAX}, NumberCase{"1.4E-45", 1.4e-45f}));

struct DoubleCase {
  std::string text;
  double value;
};

class TextToDouble : public testing::TestWithParam<DoubleCase> {};

TEST_P(TextToDouble, ReadsTheSameNumbersInDoublePrecision) {
  const DoubleCase& c = GetParam();
  // The comparison is exact, so a conversion that went through float would fail on 805.84 and
  // could not reach 1E300.
  EXPECT_EQ(lesson_routines::text_to_double(c.text), c.value) << "\"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Typed, TextToDouble,
    testing::Values(DoubleCase{"805.84", 805.84}, DoubleCase{"-.08", -0.08}, DoubleCase{"0.001", 0.001},
                    DoubleCase{"1 2", 12}, DoubleCase{"5-3", 5}, DoubleCase{"", 0}, DoubleCase{"-", 0},
                    DoubleCase{"2D3", 2000}, DoubleCase{"&H1F4", 500}, DoubleCase{"1E999", DBL_MAX},
                    DoubleCase{"-1E-999", 0}, DoubleCase{"1E300", 1e300}));

TEST(TextToNumberBounds, NeverReadsPastItsText) {
  // An exact-size buffer with no terminator: the sanitizer build catches a
  // read past its end.
  const std::string digits = "1E5";
  auto buf = std::make_unique<char[]>(digits.size());
  digits.copy(buf.get(), digits.size());
  EXPECT_EQ(text_to_number(std::string_view(buf.get(), digits.size())), 100000);
  // The view ends after "1E" although a 5 follows in the buffer. Reading on would give 100000
  // instead of 1.
  EXPECT_EQ(text_to_number(std::string_view(buf.get(), 2)), 1);
  const std::string longer = "1234";
  EXPECT_EQ(text_to_number(std::string_view(longer).substr(0, 2)), 12);
}

// The line read starts at the text cursor.
std::string read_at(GraphicsPage& page, int row, int column, int last_column = 80) {
  screen::locate(row, column);
  // Stays in place if the script runs out before Enter, so the caller's comparison then fails with
  // a recognisable text.
  std::string line = "(no line)";
  // ASSERT_FALSE cannot be used here, because it returns without a value and this function returns
  // a string.
  EXPECT_FALSE(page.run_until_script_ends([&] { line = read_line(last_column); }));
  return line;
}

TEST(ReadLine, EchoesAndBackspaceBlanksTheLastCell) {
  GraphicsPage page("1 2 3 Backspace Backspace 4 Enter");
  screen::print_cell_text(10, 18, "AB");
  // The two Backspaces take the 3 and then the 2, and the 4 lands in column 21. The cursor must
  // end in column 22, right behind it.
  EXPECT_EQ(read_at(page, 10, 20), "14");
  EXPECT_EQ(page.text_at(10, 18, 5), "AB14 ");
  EXPECT_EQ(screen::cursor_column(), 22);
}

TEST(ReadLine, BackspaceOnAnEmptyLineKeepsWhatStandsBefore) {
  GraphicsPage page("Backspace Backspace 5 Enter");
  screen::print_cell_text(10, 18, "AB");
  // With nothing typed yet, Backspace must not move the cursor left of the start column, or the 5
  // would overwrite the B in column 19.
  EXPECT_EQ(read_at(page, 10, 20), "5");
  EXPECT_EQ(page.text_at(10, 18, 3), "AB5");
}

TEST(ReadLine, IgnoresKeysThatTypeNothing) {
  GraphicsPage page("Left Esc F1 Tab Shift Ctrl+Backspace Del 7 Enter");
  EXPECT_EQ(read_at(page, 5, 5), "7");
  EXPECT_EQ(page.text_at(5, 5, 3), "7  ");
}

TEST(ReadLine, TypesShiftedCharactersAndBlanks) {
  GraphicsPage page("\"&H1f 4\" Enter");
  EXPECT_EQ(read_at(page, 5, 5), "&H1f 4");
  EXPECT_EQ(page.text_at(5, 5, 6), "&H1f 4");
}

TEST(ReadLine, KeysTypedAheadAreRead) {
  GraphicsPage page("Enter");
  // The key goes to the machine before the read begins, so it must come out of the keyboard
  // buffer; the script itself supplies just Enter.
  page.pc().key_event(machine::PcKey::D4, true);
  page.pc().key_event(machine::PcKey::D4, false);
  EXPECT_EQ(read_at(page, 5, 5), "4");
}

TEST(ReadLine, EnterWithCtrlHeldEndsTheLine) {
  GraphicsPage page("9 hold:Ctrl Enter");
  EXPECT_EQ(read_at(page, 5, 5), "9");
}

TEST(ReadLine, EchoPastTheRowEndIsCutAndBackspaceComesBack) {
  GraphicsPage page("\"abcde\" Backspace Backspace Backspace Enter");
  // Columns 78 to 80 show abc, while d and e are counted without being shown. The three Backspaces
  // take e, d and c, and the last of them blanks column 80. Row 6 must stay empty, as the echo
  // does not wrap.
  EXPECT_EQ(read_at(page, 5, 78), "ab");
  EXPECT_EQ(page.text_at(5, 78, 3), "ab ");
  EXPECT_EQ(page.row_text(6), std::string(80, ' '));
}

// Past its last column the echo stops, the cells beyond keep what they
// showed, and the characters still count: Backspace takes the unseen ones
// first, then blanks the echoed ones from the last column back.
TEST(ReadLine, EchoStopsAtItsLastColumn) {
  struct Case {
    const char* keys;
    const char* line;
    const char* shown;  // columns 73 to 80
  };
  // Five cells, columns 73 to 77, show abcde while f, g and h are only counted. Six Backspaces
  // take h, g and f unseen, then blank e, d and c. Typing xyzw after that puts xyz in columns 75
  // to 77, and the w again counts without showing.
  const Case cases[] = {
      {"\"abcdefgh\" Enter", "abcdefgh", "abcde###"},
      {"\"abcdefgh\" Backspace Backspace Backspace Enter", "abcde", "abcde###"},
      {"\"abcdefgh\" Backspace Backspace Backspace Backspace Enter", "abcd", "abcd ###"},
      {"\"abcdefgh\" Backspace Backspace Backspace Backspace Backspace Backspace \"xyz\" Enter", "abxyz", "abxyz###"},
      {"\"abcdefgh\" Backspace Backspace Backspace Backspace Backspace Backspace \"xyzw\" Enter", "abxyzw", "abxyz###"},
  };
  for (const Case& c : cases) {
    GraphicsPage page(c.keys);
    // Marks the cells just beyond the last column, so that an echo or a blank written too far
    // shows up.
    screen::print_cell_text(5, 78, "###");
    EXPECT_EQ(read_at(page, 5, 73, 77), c.line) << c.keys;
    EXPECT_EQ(page.text_at(5, 73, 8), c.shown) << c.keys;
  }
}

TEST(ReadLine, HoldsAtMostEightyCharacters) {
  GraphicsPage page("\"" + std::string(85, '7') + "\" Enter");
  // The last five of the 85 digits are dropped: they are neither returned nor echoed on the next
  // row.
  EXPECT_EQ(read_at(page, 1, 1), std::string(80, '7'));
  EXPECT_EQ(page.row_text(1), std::string(80, '7'));
  EXPECT_EQ(page.row_text(2), std::string(80, ' '));
}

TEST(ReadLine, WaitsForMoreKeysUntilEnter) {
  GraphicsPage page("1 2");
  screen::locate(5, 5);
  // True means that the read was still waiting when the script ran out. read_at cannot serve here,
  // since it expects the read to return.
  EXPECT_TRUE(page.run_until_script_ends([] { read_line(); }));
  EXPECT_EQ(page.text_at(5, 5, 2), "12");
}

// The first side of the hypotenuse practice, as the lesson asks for it.
ValueEntry side_a() { return lessons::pythagorean_first_entry('C'); }

// Differs from the converted value of every case below, so finding it afterwards proves that
// nothing was written to the variable.
constexpr double kUntouched = -7;

struct EntryCase {
  const char* script;
  EntryResult result;
  double value;  // kUntouched when the answer is never converted
};

class ValueEntryCase : public testing::TestWithParam<EntryCase> {};

TEST_P(ValueEntryCase, ChecksTheAnswer) {
  const EntryCase c = GetParam();
  GraphicsPage page(c.script);
  screen::draw_framed_page(std::string_view("THE PYTHAGOREAN THEOREM"), 30, 14);
  // Something in the clear cells, to see whether they are blanked.
  screen::print_cell_text(12, 63, "###############");
  double value = kUntouched;
  EntryResult result{};
  // Stops the test if the entry never returned, since result and value would then hold just their
  // starting values.
  ASSERT_FALSE(page.run_until_script_ends([&] { result = value_entry(side_a(), value); }));
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(value, c.value);
  // The prompt takes 50 cells from column 13, so the answer is echoed from column 63.
  EXPECT_EQ(page.text_at(10, 13, 50), "Enter a value for side `a' between 0 and +500 =>  ");
  const bool rejected = c.result != EntryResult::Accepted;
  const std::vector<double> tone6{659, 523, 659, 523};
  EXPECT_EQ(page.sequence_tones(), rejected ? tone6 : std::vector<double>{});
  // Only a retry blanks these 15 cells, columns 63 to 77. Acceptance and a restart both leave the
  // marks, though a restart sounds the same tones as a retry.
  EXPECT_EQ(page.text_at(12, 63, 15), c.result == EntryResult::Retry ? std::string(15, ' ') : std::string(15, '#'));
}

// The lower limit is excluded and the upper one included: 0 is refused, 500 is taken. Length is
// judged before the value. Up to six characters are converted, seven to ten ask again without
// conversion, and eleven or more restart. The length is that of the finished line, so "1234567"
// with one Backspace is converted to 123456 and refused for its size. A value refused by the range
// check is still stored, as with -5 and 500.1.
INSTANTIATE_TEST_SUITE_P(
    HypotenuseSideA, ValueEntryCase,
    testing::Values(EntryCase{"Enter", EntryResult::Retry, 0}, EntryCase{"a b c Enter", EntryResult::Retry, 0},
                    EntryCase{"\"12abc\" Enter", EntryResult::Accepted, 12},
                    EntryCase{"\"1 2\" Enter", EntryResult::Accepted, 12},
                    EntryCase{"\"500\" Enter", EntryResult::Accepted, 500},
                    EntryCase{"\"500.1\" Enter", EntryResult::Retry, 500.1},
                    EntryCase{"\"0.001\" Enter", EntryResult::Accepted, 0.001},
                    EntryCase{"\"1E2\" Enter", EntryResult::Accepted, 100},
                    EntryCase{"\"&H1F4\" Enter", EntryResult::Accepted, 500},
                    EntryCase{"\"-5\" Enter", EntryResult::Retry, -5},
                    EntryCase{"\"0\" Enter", EntryResult::Retry, 0},
                    EntryCase{"\"1E999\" Enter", EntryResult::Retry, DBL_MAX},
                    // The value in double precision; the checks on its single-precision
                    // value, which is 0 for 1E-46.
                    EntryCase{"\"1E-46\" Enter", EntryResult::Retry, 1e-46},
                    EntryCase{"\"1E-45\" Enter", EntryResult::Accepted, 1e-45},
                    // Seven characters: too long for the field, never converted.
                    EntryCase{"\"123.456\" Enter", EntryResult::Retry, kUntouched},
                    EntryCase{"\"1234567890\" Enter", EntryResult::Retry, kUntouched},
                    EntryCase{"\"12345678901\" Enter", EntryResult::Restart, kUntouched},
                    EntryCase{"\"12345678901234567890\" Enter", EntryResult::Restart, kUntouched},
                    EntryCase{"\"1234567\" Backspace Enter", EntryResult::Retry, 123456},
                    EntryCase{"\"4567\" Backspace Backspace Enter", EntryResult::Accepted, 45}));

TEST(ValueEntry, AnswerIsEchoedAfterThePrompt) {
  GraphicsPage page("\"abc\" Enter");
  double value = kUntouched;
  ASSERT_FALSE(page.run_until_script_ends([&] { value_entry(side_a(), value); }));
  // The answer abc is refused as 0, yet its echo stays on the screen; clearing it is left to the
  // caller.
  EXPECT_EQ(page.text_at(10, 63, 4), "abc ");
}

// Twelve characters would otherwise mean a restart with tones. Ctrl is therefore looked at before
// the length, and nothing is converted. The exit is an exception that passes through
// run_until_script_ends, and the screen is back in text mode when it arrives.
TEST(ValueEntry, CtrlHeldAtEnterLeavesForTheMainMenuWithoutATone) {
  GraphicsPage page("\"999999999999\" hold:Ctrl Enter");
  double value = kUntouched;
  EXPECT_THROW(page.run_until_script_ends([&] { value_entry(side_a(), value); }), shell::ToMainMenu);
  EXPECT_TRUE(page.sequence_tones().empty());
  EXPECT_EQ(value, kUntouched);
  EXPECT_EQ(page.pc().mode(), machine::VideoMode::Text80x25);
}

TEST(ValueEntry, CtrlChordAtEnterAlsoLeaves) {
  GraphicsPage page("\"250\" Ctrl+Enter");
  double value = kUntouched;
  EXPECT_THROW(page.run_until_script_ends([&] { value_entry(side_a(), value); }), shell::ToMainMenu);
  EXPECT_TRUE(page.sequence_tones().empty());
}

// What counts is whether Ctrl is down at Enter. Here it is pressed and released between the
// digits, and the line goes on to 250.
TEST(ValueEntry, CtrlPressedWhileTypingDoesNotLeave) {
  GraphicsPage page("\"25\" Ctrl \"0\" Enter");
  double value = kUntouched;
  EntryResult result{};
  ASSERT_FALSE(page.run_until_script_ends([&] { result = value_entry(side_a(), value); }));
  EXPECT_EQ(result, EntryResult::Accepted);
  EXPECT_EQ(value, 250);
}

// This entry does not offer the way out to the menu, so the same keys that leave from the first
// side are an ordinary answer here.
TEST(ValueEntry, WithoutACtrlExitCtrlIsNoAnswer) {
  GraphicsPage page("\"250\" hold:Ctrl Enter");
  const ValueEntry second = lessons::pythagorean_second_entry('C', 250);
  double value = kUntouched;
  EntryResult result{};
  ASSERT_FALSE(page.run_until_script_ends([&] { result = value_entry(second, value); }));
  EXPECT_EQ(result, EntryResult::Accepted);
  EXPECT_EQ(value, 250);
}

TEST(ValueEntry, ExtraConditionRejectsAnInRangeValue) {
  const float c = 300;
  // The condition is strict: 300 equals c and is refused, 299.9 is taken.
  for (const auto& [script, expected] : {std::pair{"\"300\" Enter", EntryResult::Retry},
                                         std::pair{"\"299.9\" Enter", EntryResult::Accepted}}) {
    GraphicsPage page(script);
    // The practice that computes side a: its leg b must be shorter than c.
    const ValueEntry second = lessons::pythagorean_second_entry('A', c);
    double value = kUntouched;
    EntryResult result{};
    ASSERT_FALSE(page.run_until_script_ends([&] { result = value_entry(second, value); }));
    EXPECT_EQ(result, expected) << script;
    EXPECT_EQ(page.sequence_tones().size(), expected == EntryResult::Retry ? 4u : 0u) << script;
  }
}

// The practices that compute a leg show a reminder on rows 17 and 18 while
// they ask for the other leg; their entry blanks it as soon as the line
// ends, whether the answer is then refused or taken. The hypotenuse's
// practice has none and leaves those rows alone.
TEST(ValueEntry, TheLessonsLegEntriesBlankTheReminderWhenTheLineEnds) {
  struct Case {
    char practice;
    const char* script;
    bool blanked;
  };
  // For practice A both outcomes are covered, as 300 is refused and 299.9 taken, to show that the
  // blanking does not depend on the verdict.
  for (const Case& c : {Case{'A', "\"300\" Enter", true}, Case{'A', "\"299.9\" Enter", true},
                        Case{'B', "\"301\" Enter", true}, Case{'C', "\"300\" Enter", false}}) {
    GraphicsPage page(c.script);
    const std::string marks(57, '#');
    for (int row : {17, 18}) screen::print_cell_text(row, 13, marks);
    double value = kUntouched;
    ASSERT_FALSE(page.run_until_script_ends(
        [&] { value_entry(lessons::pythagorean_second_entry(c.practice, 300), value); }));
    for (int row : {17, 18})
      EXPECT_EQ(page.text_at(row, 13, 57), c.blanked ? std::string(57, ' ') : marks)
          << c.practice << " " << c.script << ", row " << row;
  }
}

TEST(ValueEntry, RetryThenAcceptAtTheSamePrompt) {
  GraphicsPage page("\"600\" Enter \"60\" Enter");
  double value = kUntouched;
  EntryResult first{}, second{};
  ASSERT_FALSE(page.run_until_script_ends([&] {
    first = value_entry(side_a(), value);
    // The lesson's retry point clears the echo before asking again.
    screen::print_cell_text(10, 63, "   ");
    second = value_entry(side_a(), value);
  }));
  EXPECT_EQ(first, EntryResult::Retry);
  EXPECT_EQ(second, EntryResult::Accepted);
  EXPECT_EQ(value, 60);
  // The third cell must be blank: a leftover from the first answer would make it read 600.
  EXPECT_EQ(page.text_at(10, 63, 3), "60 ");
}

}  // namespace
