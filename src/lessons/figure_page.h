// What the lessons with a figure page share: the boxes that erase the
// narration under a figure, and the way back from the page to the text
// screen.
#pragma once

#include <span>
#include <vector>

#include "screen/words.h"
#include "shell/step_table.h"

namespace lessons {

// A lesson's narration by step, so that its fit on the page can be checked.
struct StepNarration {
  int step;
  const screen::Words* narration;
};

// The narration of every graphics step, numbered from 1 in table order.
std::vector<StepNarration> narration_by_step(std::span<const shell::Step> steps);

// A box of the panel: filling it in the panel colour erases what it holds.
struct ClearBox {
  int x1, y1, x2, y2;
};
// Fills the box in the panel colour.
void clear(const ClearBox& box);

// Leaves the graphics page for the 80 x 25 text screen (which clears it).
void return_to_text_screen();

}  // namespace lessons
