#include "lesson_routines/ray_rotation_demo.h"

#include "bios/keyboard_state.h"
#include "bios/timing.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "screen/words.h"
#include "shell/navigation.h"
#include "sound/sound.h"
#include "words/ray_rotation_demo.h"

namespace lesson_routines {
namespace {

using namespace screen::colours;
namespace text = words::ray_rotation_demo;

constexpr int kFigure = kLightRed;

constexpr float kCentreX = 315;
constexpr float kCentreY = 120;
constexpr float kRadius = 100;
// The animation's own factor, a little short of pi/180.
constexpr float kRadiansPerDegree = 0.01745f;

void show_angle_label(const screen::Words& old_label, const screen::Words& new_label) {
  screen::show(old_label, kPanel);
  screen::show(new_label);
}

// Ends at the next tick of the clock. Waiting for the count to change, not
// for it to pass the count read plus one, also ends across midnight, when
// the count goes back to zero.
void wait_for_next_tick() { bios::wait_ticks(1); }

// One step of a sweep: the arc from 0 to `degrees` with the radius line to
// its end (asked for by the negative end angle), then one tick.
void sweep_step(int degrees, int colour) {
  screen::draw_arc(kCentreX, kCentreY, kRadius, colour, 0, -(static_cast<float>(degrees) * kRadiansPerDegree));
  wait_for_next_tick();
}

void axis_labels() {
  screen::print_at_graphics(25, 40, "y", kYellow);
  screen::print_at_graphics(200, 39, "-y", kYellow);
  screen::print_at_graphics(110, 54, "x", kYellow);
  screen::print_at_graphics(110, 25, "-x", kYellow);
}

void introduction_page() {
  screen::show(text::title);
  screen::show(text::introduction);
  screen::show(text::rotation_in_any_direction);
  screen::show(text::take_your_time);
  shell::wait_for_key_press();
  screen::set_cell_text_colour(kWhite);
}

void rotation_page() {
  screen::fill_box(30, 30, 600, 308, kPanel);
  sound::page_turn_cue();
  screen::draw_circle(kCentreX, kCentreY, kRadius, kFigure);
  screen::draw_line(kCentreX, kCentreY, kCentreX + kRadius, kCentreY, kFigure);
  screen::show(text::angle_0);
  screen::show(text::before_the_sweeps);
  shell::wait_for_key_press();
  sound::page_turn_cue();

  screen::show(text::caption_ccw);
  for (int d = 1; d <= 356; d += 5) sweep_step(d, kFigure);
  show_angle_label(text::angle_0, text::angle_360);
  sound::queue_tone(75, 2);

  screen::show(text::caption_clear);
  for (int d = 1; d <= 356; d += 5) sweep_step(d, kPanel);
  sound::queue_tone(75, 2);

  screen::show(text::caption_cw);
  for (int d = 360; d >= 5; d -= 5) sweep_step(d, kFigure);
  sound::queue_tone(100, 2);
  show_angle_label(text::angle_360, text::angle_0);
  screen::blank(text::caption_cw);

  screen::fill_box(30, 220, 600, 308, kPanel);
  screen::show(text::coterminal);
  shell::wait_for_key_press();
  bios::flush_keyboard();
  sound::page_turn_cue();
}

void quadrants_page() {
  screen::fill_box(30, 30, 600, 308, kPanel);
  screen::draw_circle(kCentreX, kCentreY, kRadius, kFigure);
  screen::draw_line(215, 120, 415, 120, kFigure);
  screen::draw_line(315, 46, 315, 192, kFigure);
  axis_labels();
  screen::print_cell_text(7, 45, "I");
  screen::print_cell_text(7, 34, "II");
  screen::print_cell_text(11, 34, "III");
  screen::print_cell_text(11, 44, "IV");
  screen::show(text::quadrants);
  shell::wait_for_key_press();
  sound::page_turn_cue();
}

// The figure the triangles demonstration goes on with; the top of the Y
// axis and its label, above the cleared area, are kept from page 3.
void four_triangles_page() {
  screen::fill_box(30, 50, 600, 307, kPanel);
  screen::draw_circle(kCentreX, kCentreY, kRadius, kFigure);
  screen::draw_line(215, 119, 415, 119, kFigure);
  screen::draw_line(315, 46, 315, 192, kFigure);
  axis_labels();
  screen::draw_line(245, 67, 245, 172, kFigure);
  screen::draw_line(385, 67, 385, 172, kFigure);
  screen::draw_line(245, 67, 385, 172, kFigure);
  screen::draw_line(245, 172, 385, 67, kFigure);
}

}  // namespace

void ray_rotation_demo() {
  introduction_page();
  rotation_page();
  quadrants_page();
  four_triangles_page();
}

}  // namespace lesson_routines
