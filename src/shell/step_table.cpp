/*
 * Runs a table as a small state machine: each step yields a Move, which becomes an index and an
 * entry point, and the display changes only when control passes between a text page and a graphics
 * step.
 */
#include "shell/step_table.h"

#include <stdexcept>

#include "bios/machine_access.h"
#include "screen/graphics_page.h"
#include "screen/show_screen.h"

namespace shell {
namespace {

Move show_text_page(const Step& step) {
  NavResult result;
  do {
    screen::show_screen(*step.page, 0);
    result = navigation_check(step.order, step.alt, step.flush_after);
  } while (result == NavResult::ShowAgain);
  if (result == NavResult::Next) return Move::next();
  return step.back_to ? Move::back_to(step.back_to) : Move::back();
}

// The first match wins, so a routine listed twice is reached at its earlier row.
std::size_t index_of(std::span<const Step> steps, StepRoutine routine) {
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].run == routine) return i;
  throw std::logic_error("a step leads to a step that is not in its table");
}

}  // namespace

void run_steps(std::span<const Step> steps) {
  std::size_t at = 0;
  Entry entry = Entry::Start;
  while (at < steps.size()) {
    const Step& step = steps[at];
    const bool on_text_page = step.page != nullptr;
    const Move move = on_text_page ? show_text_page(step) : step.run(entry);
    std::size_t to = at + 1;
    switch (move.kind) {
      case Move::Kind::Next: break;
      // Backing out of the first step runs it again from its start.
      case Move::Kind::Back: to = at == 0 ? 0 : at - 1; break;
      case Move::Kind::To: to = index_of(steps, move.to); break;
    }
    // Going on from the last step returns before any mode change, so the caller gets the display
    // as that step left it.
    if (to >= steps.size()) return;
    const bool to_text_page = steps[to].page != nullptr;
    if (on_text_page && !to_text_page) screen::enter_graphics_page();
    if (!on_text_page && to_text_page) bios::pc().set_mode(machine::VideoMode::Text80x25);
    at = to;
    entry = move.entry;
  }
}

}  // namespace shell
