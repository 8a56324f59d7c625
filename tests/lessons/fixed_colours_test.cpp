// The colours of the fixed texts on the pages that have no golden picture:
// the screen text reader sees the letters, not their colour, so a label
// drawn white instead of yellow would go unnoticed without these checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "hosts/headless/headless_run.h"
#include "hosts/script.h"
#include "machine/display.h"
#include "screen/text.h"
#include "session.h"

using namespace testing_support;

namespace {

struct FixedText {
  const char* where;
  const char* keys;  // from the main menu
  int row, column;
  const char* text;  // UTF-8
  int colour;
};

// The keys that bring each page up, and what it writes where, in which colour.
const FixedText kTexts[] = {
    {"geometry step 5", "b x x x x", 15, 35, "Initial Side", 14},
    {"geometry step 7", "b x x x x x x", 14, 16, "Vertex ->", 14},
    {"geometry step 9", "b x x x x x x x x", 12, 40, "O", 14},
    {"geometry step 10", "b x x x x x x x x x", 14, 45, "Initial Side", 14},
    {"geometry step 15", "b x x x x x x x x x wait:150 x x wait:150 x x x", 10, 55, "AB ÷ AC = AB'÷ AC'", 14},
    {"six functions step 8", "d x x x x x x x", 8, 9, "Sin = Opp ÷ Hyp", 14},
    {"six functions step 10", "d x x x x x x x x x", 8, 9, "Tan = Opp ÷ Adj", 14},
    {"six functions step 11", "d x x x x x x x x x x", 8, 9, "Cos = Adj ÷ Hyp", 14},
    {"Pythagorean practice menu", "e x x wait:40 x", 14, 35, "c² = a² + b²", 14},
    {"Pythagorean practice menu", "e x x wait:40 x", 16, 35, "a² = c² - b²", 14},
    {"Pythagorean practice menu", "e x x wait:40 x", 18, 35, "b² = c² - a²", 14},
    {"Pythagorean practice menu", "e x x wait:40 x", 21, 12, "Press letter a, b or c to practice the formula you wish.",
     14},
    {"Pythagorean practice", "e x x wait:40 x c", 23, 15, "Note - You Must Enter A Value Here In Order to Proceed", 14},
    {"Pythagorean practice", "e x x wait:40 x c", 10, 13, "Enter a value for side `a' between 0 and +500 =>", 14},
    {"right triangles X question", "f x", 7, 53, "QUADRANT I", 14},
    {"right triangles X question", "f x", 17, 17, "QUADRANT III", 14},
    {"right triangles X question", "f x", 22, 10, "Enter a value for the X Axis from -1200 to +1200 ==>", 14},
    {"circle lesson", "g", 24, 33, "Press Any Key", 14},
    {"circle practice instructions", "g x x x x x x x x x x x x x x x x x x x", 4, 30, "Circle Trig Practice", 14},
    {"circle practice instructions", "g x x x x x x x x x x x x x x x x x x x", 13, 10, "  2. Select side a, b or c", 14},
};

TEST(FixedColours, TextsOnPagesWithoutAGoldenPicture) {
  for (const FixedText& t : kTexts) {
    SCOPED_TRACE(std::string(t.where) + ": \"" + t.text + "\"");
    testing_support::Run r = run_course(std::string(kToMenu) + " " + t.keys, {"/S"});
    ASSERT_EQ(r.pc().mode(), machine::VideoMode::Graphics640x350);
    ASSERT_EQ(r.text_at(t.row, t.column, static_cast<int>(screen::cp437(t.text).size())), t.text)
        << r.screen();
    EXPECT_TRUE(glyphs_drawn(r.pc().pixels(), 8 * (t.column - 1), 14 * (t.row - 1), screen::cp437(t.text),
                             t.colour));
  }
}

// On a refused adapter the message stands in the plain text colours, white
// on blue, while it waits its pause out.
TEST(FixedColours, TheRefusalMessageIsWhiteOnBlue) {
  hosts::HeadlessSession s(hosts::parse_script("shot:message"), machine::kMda);
  std::string text;
  std::vector<std::uint8_t> attributes;
  s.host.on_shot = [&](const machine::Machine& pc, const std::string&) {
    for (int c = 22; c < 22 + 35; ++c) {
      const machine::Cell cell = pc.shown_text()[11 * 80 + c - 1];
      text += static_cast<char>(cell.ch);
      attributes.push_back(cell.attr);
    }
  };
  s.run({});
  EXPECT_EQ(text, "SORRY! YOU NEED A COLOR EGA OR VGA!");
  EXPECT_EQ(attributes, std::vector<std::uint8_t>(35, 0x1F));
}

}  // namespace
