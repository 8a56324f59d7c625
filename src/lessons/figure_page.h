// What the lessons with a figure page share: narration lines written under
// the figure, the boxes that erase them, and the way back from the page to
// the text screen.
#pragma once

#include <string_view>
#include <vector>

namespace lessons {

// Explanatory lines under a figure: one per character row from `first_row`
// down, all starting at `column`, drawn with print_at in yellow.
struct Narration {
  int first_row;
  int column;
  std::vector<std::string_view> lines;  // UTF-8
};

void narrate(const Narration& narration);

// A lesson's narration by step, so that its fit on the page can be checked.
struct StepNarration {
  int step;
  const Narration* narration;
};

// A box of the panel: filling it in the panel colour erases what it holds.
struct ClearBox {
  int x1, y1, x2, y2;
};
// Fills the box in the panel colour.
void clear(const ClearBox& box);

// Leaves the graphics page for the 80 x 25 text screen (which clears it).
void return_to_text_screen();

}  // namespace lessons
