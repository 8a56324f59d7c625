#include "lesson_routines/ray_rotation_demo.h"

#include <initializer_list>
#include <string_view>

#include "bios/keyboard_state.h"
#include "bios/timing.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "shell/navigation.h"
#include "sound/sound.h"

namespace lesson_routines {
namespace {

using namespace screen::colours;

constexpr int kFigure = kLightRed;

constexpr float kCentreX = 315;
constexpr float kCentreY = 120;
constexpr float kRadius = 100;
// The animation's own factor, a little short of pi/180.
constexpr float kRadiansPerDegree = 0.01745f;

// Where the angle of the terminal ray is shown, right of the circle.
constexpr int kAngleLabelRow = 113;
constexpr int kAngleLabelColumn = 54;

void show_angle_label(std::string_view old_label, std::string_view new_label) {
  screen::print_at_graphics(kAngleLabelRow, kAngleLabelColumn, screen::cp437(old_label), kPanel);
  screen::print_at_graphics(kAngleLabelRow, kAngleLabelColumn, screen::cp437(new_label), kYellow);
}

void caption(std::string_view first, std::string_view second) {
  screen::print_cell_text(5, 7, first);
  screen::print_cell_text(6, 7, second);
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
  screen::print_at(4, 10, "                   Circle Trig Using Degrees", kYellow);
  screen::print_narration(6, 10,
          {"In this section, right triangles are solved in all four quadrants",
           "by placing them in a circle, with angle A (theta, Θ) at the",
           "center of the circle. The terminal side of angle A is the",
           "hypotenuse of the triangle."});
  screen::print_narration(11, 10,
          {"The terminal side can be rotated in either direction, so you are",
           "no longer limited to angles between 0° and 90°. With the",
           "reference angle, explained shortly, you can solve a right",
           "triangle in any quadrant with a table of values from 0° to 90°.",
           "A calculator removes the need for tables, but understanding the",
           "reference angle is still well worth the effort."});
  screen::print_narration(18, 10,
          {"Take your time with this section and come back to review it",
           "often: the reference angle and the signs of the functions in",
           "each quadrant are used again and again in trigonometry and in",
           "the sciences that depend on it."});
  shell::wait_for_key_press();
  screen::set_cell_text_colour(kWhite);
}

void rotation_page() {
  screen::fill_box(30, 30, 600, 308, kPanel);
  sound::page_turn_cue();
  screen::draw_circle(kCentreX, kCentreY, kRadius, kFigure);
  screen::draw_line(kCentreX, kCentreY, kCentreX + kRadius, kCentreY, kFigure);
  screen::print_at_graphics(kAngleLabelRow, kAngleLabelColumn, screen::cp437("0°"), kYellow);
  screen::print_narration(17, 11,
          {"When you press a key, the terminal side will turn",
           "counter-clockwise around the circle, drawing a radius line at",
           "every 5°. Then the circle will clear itself, and the terminal",
           "side will turn clockwise, showing the negative direction.",
           "Watch the angle shown at the right of the circle."});
  shell::wait_for_key_press();
  sound::page_turn_cue();

  caption("This is CCW or ", "positive rotation");
  for (int d = 1; d <= 356; d += 5) sweep_step(d, kFigure);
  show_angle_label("0°", "360°");
  sound::queue_tone(75, 2);

  caption("Now we will clear", "the circle.      ");
  for (int d = 1; d <= 356; d += 5) sweep_step(d, kPanel);
  sound::queue_tone(75, 2);

  caption("This is CW or    ", "negative rotation");
  for (int d = 360; d >= 5; d -= 5) sweep_step(d, kFigure);
  sound::queue_tone(100, 2);
  show_angle_label("360°", "0°");
  caption("              ", "                 ");  // 14 and 17 cells

  screen::fill_box(30, 220, 600, 308, kPanel);
  screen::print_narration(17, 11,
          {"At 360° the terminal side is back where it began, at 0°. Angles",
           "with the same terminal side, such as 30°, 390° and -330°, are",
           "called coterminal. Each terminal side could be the hypotenuse of",
           "a right triangle inside the circle, the key to many problems in",
           "physics and the other sciences. The next screens show how."});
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
  screen::print_narration(17, 11,
          {"The x and y axes divide the circle into four quadrants, I to IV,",
           "counted counter-clockwise. A right triangle can be placed in any",
           "quadrant, provided angle A (Θ) is always at the center and angle",
           "C, the 90° angle, is always on the x axis. This puts angle B",
           "where the hypotenuse meets the circumference of the circle."});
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
