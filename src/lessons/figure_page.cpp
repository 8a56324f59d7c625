/*
 * Collects narration from step tables, erases panel boxes and switches back to text mode.
 */
#include "lessons/figure_page.h"

#include "bios/machine_access.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"

namespace lessons {

std::vector<StepNarration> narration_by_step(std::span<const shell::Step> steps) {
  std::vector<StepNarration> out;
  // Steps without narration are skipped but still counted: narration on steps 2 and 4 gives
  // numbers 2 and 4.
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].narration) out.push_back({static_cast<int>(i + 1), steps[i].narration});
  return out;
}

void clear(const ClearBox& box) { screen::fill_box(box.x1, box.y1, box.x2, box.y2, screen::colours::kPanel); }

void return_to_text_screen() { bios::pc().set_mode(machine::VideoMode::Text80x25); }

}  // namespace lessons
