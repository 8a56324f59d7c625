#include "lessons/geometry_review.h"

#include <array>
#include <optional>
#include <string>

#include "bios/keyboard_state.h"
#include "bios/timing.h"
#include "lessons/figure_page.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "screen/words.h"
#include "shell/exits.h"
#include "shell/navigation.h"
#include "shell/step_table.h"
#include "words/geometry_review.h"

namespace lessons {
namespace {

using namespace screen::colours;
namespace text = words::geometry_review;
using shell::AltAction;
using shell::Entry;
using shell::Move;
using shell::NavResult;
using shell::TestOrder;

// ------------------------------------------------------------------ figures

// The narration area from the top of row 16.
constexpr ClearBox kNarration{50, 210, 600, 300};
// Five pixel rows lower: the triangles' narration starts at row 17.
constexpr ClearBox kTriangleNarration{50, 215, 600, 300};
// The same, ten pixels further right.
constexpr ClearBox kTriangleNarrationWide{50, 215, 610, 300};

// The terminal side turning about (320,170) in 45° steps. The end points are
// set on the circle of radius 150 as this page draws it, not computed.
struct RotationStep {
  int degrees;
  std::optional<std::array<int, 2>> end;  // none at 360°: the 0° side is there
  int label_row, label_column;
  double pause_seconds;  // 0: no pause
};
constexpr std::array<RotationStep, 9> kRotation = {{
    {0, {{470, 170}}, 12, 63, 2},
    {45, {{425, 95}}, 7, 56, 1},
    {90, {{320, 60}}, 4, 40, 1},
    {135, {{215, 95}}, 7, 20, 1},
    {180, {{170, 170}}, 12, 14, 0},
    {225, {{215, 245}}, 19, 21, 1},
    {270, {{320, 280}}, 22, 40, 1},
    {315, {{425, 245}}, 19, 57, 1},
    {360, std::nullopt, 12, 63, 0},
}};
constexpr auto kTo180 = std::span(kRotation).first(5);
constexpr auto kTo360 = std::span(kRotation).subspan(5);

void advance_terminal_side(std::span<const RotationStep> steps) {
  for (const RotationStep& s : steps) {
    if (s.end) screen::draw_line(320, 170, (*s.end)[0], (*s.end)[1], kLightRed);
    screen::print_cell_text(s.label_row, s.label_column, screen::fill(text::degrees.line(), {std::to_string(s.degrees)}));
    if (s.degrees == 0) screen::show(text::now_watch);
    bios::pause_seconds(s.pause_seconds);
  }
}

// -------------------------------------------------------------- navigation

// The navigation check of a step whose Alt action goes back; true when the
// student backs up.
bool backs_up(bool flush_after = false) {
  return shell::navigation_check(TestOrder::CtrlFirst, AltAction::Back, flush_after) == NavResult::Back;
}

// ------------------------------------------------------------------- steps

// The parts of an angle. Resumed at its narration, where the initial side
// comes back to.
Move parts_of_an_angle(Entry entry) {
  if (entry == Entry::Start) {
    screen::draw_framed_page(text::title.line(), text::title.column, kWhite);
    screen::draw_line(200, 190, 420, 190, kYellow);  // the initial side
    screen::draw_line(200, 190, 370, 80, kYellow);   // the terminal side
    bios::flush_keyboard();
  }
  screen::show(text::parts_of_an_angle);
  if (backs_up()) return Move::back();
  clear(kNarration);
  return Move::next();
}

// The initial side gets its label.
Move initial_side(Entry) {
  screen::show(text::initial_side_label);
  screen::show(text::initial_side);
  const bool back = backs_up();
  clear(kNarration);
  return back ? Move::resume(parts_of_an_angle) : Move::next();
}

// The label climbs along the terminal side.
Move terminal_side(Entry) {
  bios::flush_keyboard();
  const screen::Words& label = text::terminal_side_label;
  screen::draw_slanted_label(label.line(), label.row, label.column, 5);
  screen::show(text::terminal_side);
  const bool back = backs_up(true);
  clear(kNarration);
  return back ? Move::back() : Move::next();
}

// The vertex, with an arrow to it.
Move vertex(Entry) {
  screen::show(text::vertex_label);
  screen::show(text::vertex);
  const bool back = backs_up();
  if (back) screen::show(text::vertex_label, kPanel);
  clear(kNarration);
  return back ? Move::back() : Move::next();
}

// The arc of angle A; the "A" takes the place of the vertex arrow.
Move angle_a(Entry) {
  screen::draw_arc(200, 190, 50, kWhite, 0, 0.75f);
  screen::fill_box(236, 165, 239, 168, kGreen);
  screen::blank_cells(14, 23, 2);
  screen::print_cell_text(14, 24, "A");
  screen::show(text::angle_a);
  const bool back = backs_up(true);
  clear(kNarration);
  if (back) screen::blank_cells(14, 24, 1);
  return back ? Move::back() : Move::next();
}

// The figure gives way to a straight line through the vertex (320,170).
Move straight_angle(Entry) {
  screen::fill_box(40, 40, 600, 300, kPanel);
  screen::fill_box(30, 60, 615, 300, kPanel);
  screen::draw_line(320, 170, 320, 166, kLightRed);
  screen::print_cell_text(12, 40, "O");
  screen::draw_line(40, 170, 600, 170, kWhite);
  screen::show(text::straight_angle);
  shell::navigation_check(TestOrder::CtrlFirst, AltAction::BeepGoOn, true);
  return Move::next();
}

// The terminal side advances to 180°.
Move animation_to_180(Entry) {
  screen::show(text::wait_and_watch);
  screen::show(text::initial_side_at_180);
  screen::blank(text::straight_angle);
  screen::draw_arc(320, 170, 150, kYellow, 0, 3.14159f);
  bios::pause_seconds(1);
  advance_terminal_side(kTo180);
  screen::show(text::terminal_side_at_180);
  clear(kNarration);
  screen::show(text::press_any_key);
  screen::show(text::straight_angle_shown);
  shell::navigation_check(TestOrder::CtrlFirst, AltAction::BeepGoOn, true);
  clear(kNarration);
  return Move::next();
}

// Only Ctrl counts here: Alt moves on like any other key.
Move full_turn_ahead(Entry) {
  screen::show(text::full_turn_ahead);
  shell::wait_for_key_press();
  if (bios::ctrl_is_down()) shell::return_to_main_menu();
  return Move::next();
}

// On round to 360°, where the two sides coincide.
Move animation_to_360(Entry) {
  screen::show(text::wait_and_watch);
  screen::blank_cells(14, 25, 52);  // the labels of the straight angle
  clear(kNarration);
  screen::draw_circle(320, 170, 150, kYellow);
  bios::pause_seconds(1);
  advance_terminal_side(kTo360);
  screen::show(text::initial_side_at_360);
  screen::show(text::terminal_side_at_360);
  // Nothing of the figure is left below pixel row 196.
  clear(kNarration);
  screen::blank_cells(22, 40, 9);
  screen::blank_cells(15, 13, 58);
  screen::show(text::full_turn);
  screen::show(text::press_any_key);
  const bool back = backs_up(true);
  screen::fill_box(40, 40, 610, 300, kPanel);
  return back ? Move::back_to(parts_of_an_angle) : Move::next();
}

// Two right triangles that share angle A at (200,190).
Move similar_triangles(Entry) {
  screen::draw_line(200, 190, 370, 190, kYellow);  // the common base
  screen::draw_line(200, 190, 370, 80, kYellow);   // the common hypotenuse
  screen::draw_line(289, 190, 289, 133, kYellow);  // the short vertical side
  screen::draw_line(370, 190, 370, 80, kYellow);   // the long vertical side
  screen::print_cell_text(14, 23, "A");
  screen::print_cell_text(15, 37, "B");
  screen::print_cell_text(9, 37, "C");
  screen::print_cell_text(15, 47, "B'");
  screen::print_cell_text(5, 47, "C'");
  screen::show(text::similar_triangles);
  if (backs_up()) {
    clear(kNarration);
    return Move::back_to(straight_angle);  // its wipe removes the triangles
  }
  clear(kTriangleNarration);
  return Move::next();
}

// Small squares in the right angles at B' and at B.
Move right_angles(Entry) {
  screen::draw_line(365, 190, 365, 185, kYellow);
  screen::draw_line(365, 185, 370, 185, kYellow);
  screen::draw_line(285, 190, 285, 185, kYellow);
  screen::draw_line(285, 185, 289, 185, kYellow);
  screen::show(text::right_angles);
  const bool back = backs_up(true);
  clear(back ? kNarration : kTriangleNarrationWide);
  return back ? Move::back() : Move::next();
}

// The ratios of corresponding sides are equal.
Move equal_ratios(Entry) {
  screen::show(text::ratios);
  screen::show(text::equal_ratios);
  const bool back = backs_up(true);
  clear(back ? kNarration : kTriangleNarrationWide);
  return back ? Move::back() : Move::next();
}

// Tables of angles and ratios.
Move trig_tables(Entry) {
  screen::show(text::trig_tables);
  const bool back = backs_up(true);
  clear(back ? kNarration : kTriangleNarrationWide);
  return back ? Move::back() : Move::next();
}

// What it takes to solve a triangle.
Move solving_a_triangle(Entry) {
  screen::show(text::solving_a_triangle);
  if (backs_up()) {
    clear(kNarration);
    return Move::back();
  }
  return Move::next();
}

// Any key at all ends the lesson, Ctrl and Alt included.
Move conclusion(Entry) {
  screen::fill_box(50, 50, 600, 300, kPanel);
  screen::show(text::conclusion);
  shell::wait_for_key_press();
  return Move::next();
}

// Three text pages, then the figure page: the parts of an angle, the
// straight angle and the full turn, and two similar triangles.
const std::array<shell::Step, 18> kSteps = {{
    /*  1 */ {.page = &screen::S18, .alt = AltAction::BeepShowAgain, .flush_after = false},
    /*  2 */ {.page = &screen::S19, .flush_after = false},
    /*  3 */ {.page = &screen::S20, .flush_after = false},
    /*  4 */ {.run = parts_of_an_angle, .narration = &text::parts_of_an_angle},
    /*  5 */ {.run = initial_side, .narration = &text::initial_side},
    /*  6 */ {.run = terminal_side, .narration = &text::terminal_side},
    /*  7 */ {.run = vertex, .narration = &text::vertex},
    /*  8 */ {.run = angle_a, .narration = &text::angle_a},
    /*  9 */ {.run = straight_angle, .narration = &text::straight_angle},
    /* 10 */ {.run = animation_to_180, .narration = &text::straight_angle_shown},
    /* 11 */ {.run = full_turn_ahead, .narration = &text::full_turn_ahead},
    /* 12 */ {.run = animation_to_360, .narration = &text::full_turn},
    /* 13 */ {.run = similar_triangles, .narration = &text::similar_triangles},
    /* 14 */ {.run = right_angles, .narration = &text::right_angles},
    /* 15 */ {.run = equal_ratios, .narration = &text::equal_ratios},
    /* 16 */ {.run = trig_tables, .narration = &text::trig_tables},
    /* 17 */ {.run = solving_a_triangle, .narration = &text::solving_a_triangle},
    /* 18 */ {.run = conclusion, .narration = &text::conclusion},
}};

}  // namespace

void run_geometry_review() {
  shell::run_steps(kSteps);
  shell::return_to_main_menu();
}

std::span<const StepNarration> geometry_review_narration() {
  static const std::vector<StepNarration> narration = narration_by_step(kSteps);
  return narration;
}

}  // namespace lessons
