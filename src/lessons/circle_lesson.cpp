#include "lessons/circle_lesson.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "bios/keyboard_state.h"
#include "bios/machine_access.h"
#include "lesson_routines/circle_practice.h"
#include "lesson_routines/quadrant_triangles_demo.h"
#include "lesson_routines/ray_rotation_demo.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "shell/exits.h"
#include "shell/navigation.h"
#include "sound/sound.h"

namespace lessons {
namespace {

using namespace screen::colours;

void clear_lower_band() { screen::fill_box(30, 220, 600, 308, kPanel); }

// A plain graphics page, without the framed page's border: two outlines
// and the caption on row 24, which stay to the end of the lesson.
void lesson_page() {
  screen::enter_graphics_page();
  screen::draw_box(8, 6, 631, 342, kYellow);
  screen::draw_box(12, 10, 626, 339, kYellow);
  screen::print_at(24, 33, "Press Any Key", kYellow);
}

void same_reference_angle() {
  screen::print_narration(17, 10,
              {"Notice that the reference angle is 45° in all four triangles.",
               "That is because each hypotenuse lies at an odd multiple of 45°:",
               "45°, 135°, 225° or 315°. It is not always so. For example, if",
               "angle A = 120°, the terminal side lies in quadrant II and the",
               "reference angle is 180° - 120° = 60°, so sin 120° has the size",
               "of sin 60° = √3/2 ≈ 0.866, as in the triangle with sides 1, √3, 2."});
}

void why_reference_angles() {
  clear_lower_band();
  screen::print_narration(17, 10,
              {"Before calculators, function values came from slide rules or",
               "from printed tables that went only from 0° to 90°. That is why",
               "the reference angle matters. The reference angle of 225° is 45°,",
               "so the table values for 45° serve for 225° as well, but in",
               "quadrant III you must put a minus sign in front of every",
               "function except tan and cot, which are positive there."});
}

void signs_by_quadrant() {
  clear_lower_band();
  screen::print_narration(17, 8,
              {"In quadrant I all the sides, and so all six functions, are",
               "positive. In quadrant II side b is negative, in quadrant III",
               "sides a and b are both negative, and in quadrant IV only side a",
               "is negative. Side c is always positive. So sin 315° has the same",
               "size as sin 45° = √2/2 ≈ 0.707 but the opposite sign: in quadrant",
               "IV side a lies below the x axis, so sin 315° = -√2/2 ≈ -0.707."});
}

void signs_mnemonic() {
  clear_lower_band();
  screen::print_narration(17, 10,
              {"Remember the signs with All Students Take Calculus: All six are",
               "positive in quadrant I, Sine (and csc) in II, Tangent (and cot)",
               "in III and Cosine (and sec) in IV. Sketch a circle with A, S, T",
               "and C in its quadrants. A calculator gives each function's value",
               "with its sign, so for values you need not recall this; but arcsin,",
               "arccos and arctan give one angle only: find the quadrant yourself."});
}

void practice_instructions() {
  screen::fill_box(30, 30, 615, 320, kPanel);
  screen::print_narration(4, 10, {"                    Circle Trig Practice"});
  screen::print_narration(7, 10,
              {"The next screens let you practice building and solving",
               "triangles in all quadrants by entering the following:"});
  screen::print_narration(10, 10, {"  1. The size and direction of Angle A up to 500°"});
  screen::print_narration(11, 10, {"     Prefix a minus sign (-) for Clockwise rotation"});
  screen::print_narration(13, 10, {"  2. Select side a, b or c"});
  screen::print_narration(15, 10, {"  3. Enter length of the side you selected up to 1,000."});
  screen::print_narration(17, 10,
              {"The program calculates and displays all the values we discussed",
               "and places the triangle in its quadrant. Sides a and b take the",
               "signs of y and x there: side a = 10 at 225° shows as -10.000.",
               "It works the formula shown for you, but try it by hand first."});
}

// What follows a step. Every Ctrl test is followed by a flush.
enum class Then {
  Nothing,
  CtrlTest,
  WaitCtrlTest,             // wait for a key (left in the buffer), Ctrl test
  WaitCtrlTestCue,          // ... then the page-turn cue
  WaitCtrlTestCueFlush,     // ... then the page-turn cue and a second flush
};

struct Step {
  void (*run)();
  Then then;
};

const std::array<Step, 9> kSteps = {{
    /* 1 */ {lesson_page, Then::Nothing},
    /* 2 */ {lesson_routines::ray_rotation_demo, Then::CtrlTest},
    /* 3 */ {lesson_routines::quadrant_triangles_demo, Then::CtrlTest},
    /* 4 */ {same_reference_angle, Then::WaitCtrlTestCueFlush},
    /* 5 */ {why_reference_angles, Then::WaitCtrlTestCue},
    /* 6 */ {signs_by_quadrant, Then::WaitCtrlTestCue},
    /* 7 */ {signs_mnemonic, Then::WaitCtrlTestCue},
    /* 8 */ {practice_instructions, Then::WaitCtrlTest},
    /* 9 */ {lesson_routines::circle_practice, Then::CtrlTest},
}};

// Only Ctrl is tested in this lesson; a held Alt counts as any other key.
void ctrl_test() {
  if (bios::ctrl_is_down()) shell::return_to_main_menu();
}

}  // namespace

void run_circle_rotation_lesson() {
  for (const Step& step : kSteps) {
    step.run();
    if (step.then == Then::Nothing) continue;
    if (step.then != Then::CtrlTest) shell::wait_for_key_press();
    ctrl_test();
    bios::flush_keyboard();
    if (step.then == Then::WaitCtrlTestCue || step.then == Then::WaitCtrlTestCueFlush) sound::page_turn_cue();
    if (step.then == Then::WaitCtrlTestCueFlush) bios::flush_keyboard();
  }
  // The practice is over without Ctrl still held: on to Help.
  bios::pc().set_mode(machine::VideoMode::Text80x25);
  bios::pc().set_cursor_visible(false);
  shell::enter_help_sequence();
}

}  // namespace lessons
