// The page the practice shows for a quadrantal angle.
#include <gtest/gtest.h>

#include <string>

#include "graphics_fixture.h"
#include "lesson_routines/practice_session.h"

namespace {

using practice_testing::run_notice;
using practice_testing::run_practice;
using practice_testing::shows;
using testing_support::glyphs_drawn;

TEST(QuadrantalAngleNotice, ExplainsAndListsTheQuadrantalAngles) {
  // The single key closes the notice, so the run returns instead of ending at the wait.
  auto r = run_notice("x");
  ASSERT_TRUE(r.returned);
  EXPECT_TRUE(shows(r, 5, 12, "You selected an angle known as a  Quandrantal Angle. While"));
  // The table from column 17 on, right of the box's left side.
  EXPECT_TRUE(shows(r, 11, 17, "     Angle        SIN         COS        TAN"));
  EXPECT_TRUE(shows(r, 13, 17, "       0           0           1          0 "));
  EXPECT_TRUE(shows(r, 14, 17, "      90           1           0          ∞"));
  EXPECT_TRUE(shows(r, 15, 17, "     180           0          -1          0"));
  EXPECT_TRUE(shows(r, 16, 17, "     270          -1           0          ∞"));
  EXPECT_TRUE(shows(r, 17, 17, "     360           0           1          0"));
  for (int row : {6, 7, 8}) EXPECT_NE(r.text_at(row, 12, 40), std::string(40, ' ')) << row;
  // The undefined tangents stand out in light cyan.
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (23 - 1), 13 * 14, "9", 11));
  // Glyphs are matched by code page 437 byte, while the text checks above use UTF-8. Row r starts
  // at pixel 14 * (r - 1) and column c at 8 * (c - 1), so this is row 14, column 59, the TAN entry
  // for 90.
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (59 - 1), 13 * 14, "\xEC", 11));
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (22 - 1), 15 * 14, "2", 11));
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (24 - 1), 12 * 14, "0", 14));
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (22 - 1), 14 * 14, "1", 14));
  EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (22 - 1), 10 * 14, "A", 14));
  // The white box around the table.
  EXPECT_EQ(r.pc().pixel(124, 200), 15);
  EXPECT_EQ(r.pc().pixel(510, 160), 15);
  // Pixel row 155 falls in text row 12, between the headings in row 11 and the first values in row
  // 13.
  EXPECT_EQ(r.pc().pixel(300, 155), 15);
  EXPECT_EQ(r.pc().pixel(300, 250), 15);
  // No sound of its own; the closing key stays in the buffer.
  EXPECT_EQ(r.cues(), "");
  EXPECT_EQ(r.pc().keys_buffered(), 1u);
}

TEST(QuadrantalAngleNotice, ClearsThePracticeButNotTheLessonFrame) {
  // No key follows Enter, so the run ends while the notice is still waiting and its screen can be
  // examined.
  auto r = run_practice("\"90\" Enter");
  int figure = 0;
  // The scanned area stays inside the frame, whose sides are probed below at x = 12 and x = 631.
  for (int y = 30; y <= 320; ++y)
    for (int x = 50; x <= 600; ++x) figure += r.pc().pixel(x, y) == 12;
  EXPECT_EQ(figure, 0);
  EXPECT_TRUE(shows(r, 24, 33, "Press Any Key"));
  EXPECT_EQ(r.pc().pixel(12, 200), 14);
  EXPECT_EQ(r.pc().pixel(631, 200), 14);
}

TEST(QuadrantalAngleNotice, CtrlAtItsKeyDoesNotEndThePractice) {
  // The wait lets the notice come up first, so that Ctrl+x reaches its key wait and not the angle
  // prompt.
  auto r = run_practice("\"90\" Enter wait:10 Ctrl+x");
  EXPECT_FALSE(r.returned);
  EXPECT_EQ(r.cues(), "C6C");
  // The practice is back at its angle prompt, where the used-up script ends the run; that is why
  // returned is false.
  EXPECT_TRUE(shows(r, 16, 11, "Enter angle A in degrees here    >>   "));
}

TEST(QuadrantalAngleNotice, MatchesGolden) {
  // A negative angle must lead to the notice as well; again no key follows, so the notice is what
  // gets compared.
  auto r = run_practice("\"-270\" Enter");
  EXPECT_TRUE(testing_support::matches_golden(r, "quadrantal_angle_notice"));
}

}  // namespace
