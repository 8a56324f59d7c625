/*
 * Runs a lesson with one index into its table. Each turn of the loop in run_steps gets a Move from
 * the current row, either from the keyboard check behind a text page or from the row's own
 * routine, and turns it into the next index. The Move's entry is carried along to the next row's
 * routine.
 */
#include "lessons/step_table.h"

#include <stdexcept>

#include "screen/graphics_page.h"
#include "screen/show_screen.h"
#include "shell/navigation.h"

namespace lessons {
namespace {

Move show_text_page(const LessonStep& step, bool first) {
  const shell::AltAction alt = first ? shell::AltAction::BeepShowAgain : shell::AltAction::Back;
  shell::NavResult result;
  do {
    screen::show_screen(*step.page, 0);
    result = shell::navigation_check(shell::TestOrder::CtrlFirst, alt, step.flush_after);
  } while (result == shell::NavResult::ShowAgain);
  if (result == shell::NavResult::Next) return Move::next();
  return step.back_to ? Move::back_to(step.back_to) : Move::back();
}

std::size_t index_of(std::span<const LessonStep> steps, StepRoutine routine) {
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].run == routine) return i;
  throw std::logic_error("a lesson step leads to a step that is not in its table");
}

}  // namespace

void run_steps(std::span<const LessonStep> steps) {
  std::size_t at = 0;
  Entry entry = Entry::Start;
  while (at < steps.size()) {
    const LessonStep& step = steps[at];
    const bool on_text_page = step.page != nullptr;
    const Move move = on_text_page ? show_text_page(step, at == 0) : step.run(entry);
    std::size_t to = at + 1;
    switch (move.kind) {
      case Move::Kind::Next: break;
      // Back on row 0 runs row 0 again; the index is unsigned, so subtracting there would wrap.
      case Move::Kind::Back: to = at == 0 ? 0 : at - 1; break;
      case Move::Kind::To: to = index_of(steps, move.to); break;
    }
    // Leaving the last row returns before any screen switch, so the caller gets the screen as that
    // step left it.
    if (to >= steps.size()) return;
    const bool to_text_page = steps[to].page != nullptr;
    if (on_text_page && !to_text_page) screen::enter_graphics_page();
    if (!on_text_page && to_text_page) return_to_text_screen();
    at = to;
    entry = move.entry;
  }
}

std::vector<StepNarration> narration_by_step(std::span<const LessonStep> steps) {
  std::vector<StepNarration> out;
  // The number is the row's place in the whole table, text pages included: narration at index 4
  // becomes step 5.
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].narration) out.push_back({static_cast<int>(i + 1), steps[i].narration});
  return out;
}

}  // namespace lessons
