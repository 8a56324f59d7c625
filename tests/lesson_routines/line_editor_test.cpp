#include "lesson_routines/line_editor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "screen/graphics_page.h"

namespace {

// The editor on a fresh graphics page, the text cursor on row 22, typed to
// from a script. A run whose script is used up while the editor still polls
// ends with machine::RunEnded.
struct EditorBench {
  testing_support::GraphicsPage page;
  std::string text;
  std::int16_t first = 63, last = 70, last_key = 0;

  explicit EditorBench(const std::string& script, int cursor_column = 1) : page(script) {
    screen::locate(22, cursor_column);
  }
  machine::Machine& pc() { return page.pc(); }
  void edit() { lesson_routines::edit_number_field(text, first, last, last_key); }
  // What the field's eight cells show.
  std::string field() const { return page.text_at(22, 63, 8); }
  // How many times tone sequence 6 (659, 523, 659, 523 Hz) sounded.
  int refusals() {
    const std::vector<double> seq = page.sequence_tones();
    EXPECT_EQ(seq.size() % 4, 0u) << "a sound other than tone sequence 6";
    return testing_support::tone_sequence_6_count(page.sounds());
  }
};

struct EditCase {
  const char* keys;
  const char* text_in;
  const char* text_out;
  int last_key;
  const char* shown;  // the field's cells afterwards
  int refusals;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

class EditNumberField : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditNumberField, ReturnsTheTextAndTheLastKey) {
  const EditCase& c = GetParam();
  EditorBench b(c.keys);
  b.text = c.text_in;
  b.edit();
  EXPECT_EQ(b.text, c.text_out);
  EXPECT_EQ(b.last_key, c.last_key);
  EXPECT_EQ(b.field(), c.shown);
  EXPECT_EQ(b.refusals(), c.refusals);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EditNumberField,
    ::testing::Values(EditCase{"- 1 2 0 0 . 5 Enter", "", "-1200.5", 13, "-1200.5 ", 0},
                      EditCase{"- 1 2 0 0 . 5 Esc", "", "-1200.5", 27, "-1200.5 ", 0},
                      EditCase{"+ . 9 Enter", "", "+.9", 13, "+.9     ", 0},
                      // The eighth character is shown, then the entry is abandoned.
                      EditCase{"1 2 3 4 5 6 7 8", "", "", '8', "12345678", 0},
                      EditCase{"1 2 Backspace 3 Enter", "", "13", 13, "13      ", 0},
                      EditCase{"Backspace", "", "", 8, "        ", 0},
                      EditCase{"1 Backspace Backspace", "", "", 8, "        ", 0},
                      EditCase{"1 2 x", "", "12", 'x', "12      ", 1},
                      EditCase{"1 2 Left", "", "12", -75, "12      ", 1},
                      EditCase{"1 F1", "", "1", -59, "1       ", 1},
                      EditCase{"1 Space", "", "1", 32, "1       ", 1},
                      // The incoming text is shown and typing starts over it at the cursor.
                      EditCase{"9 Enter", "12", "92", 13, "92      ", 0},
                      EditCase{"Enter", "123456789", "12345678", 13, "12345678", 0}));

TEST(EditNumberFieldCalls, ARefusedKeyLeavesTheEntryToBeResumed) {
  EditorBench b("1 2 x 3 Enter");
  b.edit();
  ASSERT_EQ(b.text, "12");
  EXPECT_EQ(b.pc().cursor_col() + 1, 65);  // still on cell 3
  b.edit();
  EXPECT_EQ(b.text, "123");
  EXPECT_EQ(b.last_key, 13);
  EXPECT_EQ(b.refusals(), 1);
}

TEST(EditNumberFieldCalls, TheCursorColumnChoosesTheEditingCell) {
  struct Case {
    int cursor_column;
    const char* text_out;
  };
  for (const Case& c : {Case{66, "12 9"}, Case{63, "92"}, Case{20, "92"}}) {
    EditorBench b("9 Enter", c.cursor_column);
    b.text = "12";
    b.edit();
    EXPECT_EQ(b.text, c.text_out) << c.cursor_column;
  }
  // Past the field the last cell is used, so one character abandons the entry.
  EditorBench b("9", 75);
  b.text = "12";
  b.edit();
  EXPECT_EQ(b.text, "");
  EXPECT_EQ(b.field(), "12     9");
}

TEST(EditNumberFieldCalls, HoldingCtrlReturnsAtOnceWithTextAndKeyUnchanged) {
  EditorBench b("hold:Ctrl wait:2 release:Ctrl");
  b.text = "12";
  b.last_key = 99;
  b.edit();  // returns without a key pressed (the run would end at the next poll)
  EXPECT_EQ(b.text, "12");
  EXPECT_EQ(b.last_key, 99);
  EXPECT_EQ(b.field(), "12      ");
  EXPECT_EQ(b.refusals(), 0);
}

TEST(EditNumberFieldCalls, AKeyTypedWithCtrlHeldIsLost) {
  EditorBench b("5 Ctrl+x");
  b.last_key = 99;
  b.edit();
  EXPECT_EQ(b.text, "");
  EXPECT_EQ(b.last_key, '5');
  EXPECT_EQ(b.pc().keys_buffered(), 0u);
  EXPECT_EQ(b.refusals(), 0);
}

TEST(EditNumberFieldCalls, WaitsWithoutAKeyByPollingTheMachine) {
  // Nothing typed for 30 ticks: the editor keeps yielding until the key comes.
  EditorBench b("wait:30 7 Enter");
  b.edit();
  EXPECT_EQ(b.text, "7");
  EXPECT_GE(b.pc().now(), machine::ticks(30));
}

TEST(EditNumberFieldCalls, DrawsItsBoxAroundTheField) {
  EditorBench b("Enter");
  b.edit();
  for (auto [x, y] : {std::pair{490, 292}, {560, 292}, {490, 309}, {560, 309}, {525, 292}, {490, 300}})
    EXPECT_EQ(b.pc().pixel(x, y), 15) << x << "," << y;
  EXPECT_NE(b.pc().pixel(525, 300), 15);
}

}  // namespace
