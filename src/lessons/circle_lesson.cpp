#include "lessons/circle_lesson.h"

#include <array>

#include "bios/keyboard_state.h"
#include "bios/machine_access.h"
#include "lesson_routines/circle_practice.h"
#include "lesson_routines/quadrant_triangles_demo.h"
#include "lesson_routines/ray_rotation_demo.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/words.h"
#include "shell/exits.h"
#include "shell/navigation.h"
#include "shell/step_table.h"
#include "sound/sound.h"
#include "words/circle_lesson.h"

namespace lessons {
namespace {

using namespace screen::colours;
namespace text = words::circle_lesson;

constexpr ClearBox kLowerBand{30, 220, 600, 308};

void clear_lower_band() { clear(kLowerBand); }

// A plain graphics page, without the framed page's border: two outlines
// and the caption on row 24, which stay to the end of the lesson.
void lesson_page() {
  screen::enter_graphics_page();
  screen::draw_box(8, 6, 631, 342, kYellow);
  screen::draw_box(12, 10, 626, 339, kYellow);
  screen::show(text::press_any_key);
}

void same_reference_angle() { screen::show(text::same_reference_angle); }

void why_reference_angles() {
  clear_lower_band();
  screen::show(text::why_reference_angles);
}

void signs_by_quadrant() {
  clear_lower_band();
  screen::show(text::signs_by_quadrant);
}

void signs_mnemonic() {
  clear_lower_band();
  screen::show(text::signs_mnemonic);
}

void practice_instructions() {
  screen::fill_box(30, 30, 615, 320, kPanel);
  screen::show(text::practice_title);
  screen::show(text::practice_intro);
  screen::show(text::practice_steps);
  screen::show(text::practice_outcome);
}

// What follows a step. Every Ctrl test is followed by a flush.
enum class Then {
  Nothing,
  CtrlTest,
  WaitCtrlTest,             // wait for a key (left in the buffer), Ctrl test
  WaitCtrlTestCue,          // ... then the page-turn cue
  WaitCtrlTestCueFlush,     // ... then the page-turn cue and a second flush
};

// Only Ctrl is tested in this lesson; a held Alt counts as any other key.
void ctrl_test() {
  if (bios::ctrl_is_down()) shell::return_to_main_menu();
}

// A step of the table: what happens, then what follows it.
template <void (*what)(), Then then>
shell::Move step(shell::Entry) {
  what();
  if (then == Then::Nothing) return shell::Move::next();
  if (then != Then::CtrlTest) shell::wait_for_key_press();
  ctrl_test();
  bios::flush_keyboard();
  if (then == Then::WaitCtrlTestCue || then == Then::WaitCtrlTestCueFlush) sound::page_turn_cue();
  if (then == Then::WaitCtrlTestCueFlush) bios::flush_keyboard();
  return shell::Move::next();
}

using enum Then;
const std::array<shell::Step, 9> kSteps = {{
    /* 1 */ {.run = step<lesson_page, Nothing>},
    /* 2 */ {.run = step<lesson_routines::ray_rotation_demo, CtrlTest>},
    /* 3 */ {.run = step<lesson_routines::quadrant_triangles_demo, CtrlTest>},
    /* 4 */ {.run = step<same_reference_angle, WaitCtrlTestCueFlush>, .narration = &text::same_reference_angle},
    /* 5 */ {.run = step<why_reference_angles, WaitCtrlTestCue>, .narration = &text::why_reference_angles},
    /* 6 */ {.run = step<signs_by_quadrant, WaitCtrlTestCue>, .narration = &text::signs_by_quadrant},
    /* 7 */ {.run = step<signs_mnemonic, WaitCtrlTestCue>, .narration = &text::signs_mnemonic},
    /* 8 */ {.run = step<practice_instructions, WaitCtrlTest>},
    /* 9 */ {.run = step<lesson_routines::circle_practice, CtrlTest>},
}};

}  // namespace

std::span<const StepNarration> circle_lesson_narration() {
  static const std::vector<StepNarration> narration = narration_by_step(kSteps);
  return narration;
}

ClearBox circle_lesson_band() { return kLowerBand; }

void run_circle_rotation_lesson() {
  shell::run_steps(kSteps);
  // The practice is over without Ctrl still held: on to Help.
  bios::pc().set_mode(machine::VideoMode::Text80x25);
  bios::pc().set_cursor_visible(false);
  shell::enter_help_sequence();
}

}  // namespace lessons
