#include "lessons/right_triangles_lesson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "bios/keyboard_state.h"
#include "lesson_routines/graph_autoscaling.h"
#include "lesson_routines/line_editor.h"
#include "lesson_routines/value_entry.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/number_formats.h"
#include "screen/show_screen.h"
#include "screen/words.h"
#include "shell/exits.h"
#include "shell/navigation.h"
#include "sound/sound.h"
#include "words/right_triangles_lesson.h"

namespace lessons {
namespace {

using namespace screen::colours;
namespace text = words::right_triangles_lesson;

// The lesson computes in double precision; these two constants are the
// single-precision ones it has always used.
constexpr double kPi = 3.141593f;
constexpr double kTwoPi = 6.283186f;
constexpr double kDegreesPerRadian = 57.29577;

// The lesson graph: origin at (320,160), 22 pixels a unit across, 18 up.
constexpr double kOriginX = 320, kOriginY = 160;

// The last pixel row of character row 23: the clearing boxes end here, one
// row lower than y = 320, so no scan line of a "y" on row 23 is left behind.
constexpr int kTextBottom = 321;
constexpr double kPixelsPerUnitX = 22, kPixelsPerUnitY = 18;

// A label at its cell, and the column where its value follows.
struct Place {
  int row, label_column, value_column;
};

// Where one quadrant's result goes, and how its angle and arc are found:
// theta = a x 57.29577 + theta_offset, and the arc of radius
// arc_radius_per_unit x x' ends at arc_base - arc_factor x arctan(-y'/x').
struct QuadrantLayout {
  const screen::Words *x_label, *y_label;
  Place x, y, sin, cos, tan, hyp, theta;
  double theta_offset;
  double arc_radius_per_unit, arc_base, arc_factor;
  bool ctrl_leaves_at_result;  // the result's wait tests Ctrl and flushes
  float clear_right;           // right edge of the box that clears the result
};

// The lists stand left of the y axis, except in quadrant III, where the
// triangle is. The arc reaches the ray in quadrants I and III (its end angle
// works out as theta); in II and IV it stops short of the ray, 1.1 reference
// angles away from the x axis.
constexpr QuadrantLayout kQuadrantI = {
    .x_label = &text::x_is, .y_label = &text::y_is,
    .x = {16, 29, 32}, .y = {18, 29, 32},
    .sin = {14, 10, 17}, .cos = {16, 10, 17}, .tan = {18, 10, 17}, .hyp = {20, 10, 16}, .theta = {22, 10, 18},
    .theta_offset = 0,
    .arc_radius_per_unit = 11, .arc_base = 0, .arc_factor = 1,
    .ctrl_leaves_at_result = true, .clear_right = 600};
constexpr QuadrantLayout kQuadrantII = {
    .x_label = &text::x_is_wide, .y_label = &text::y_is_wide,
    .x = {16, 29, 32}, .y = {18, 29, 32},
    .sin = {14, 10, 16}, .cos = {16, 10, 16}, .tan = {18, 10, 16}, .hyp = {20, 10, 16}, .theta = {22, 10, 18},
    .theta_offset = 180,
    .arc_radius_per_unit = -11, .arc_base = kPi, .arc_factor = 1.1,
    .ctrl_leaves_at_result = false, .clear_right = 600};
constexpr QuadrantLayout kQuadrantIII = {
    .x_label = &text::x_is, .y_label = &text::y_is,
    .x = {15, 64, 68}, .y = {17, 64, 68},
    .sin = {13, 47, 54}, .cos = {15, 47, 54}, .tan = {17, 47, 54}, .hyp = {19, 47, 54}, .theta = {21, 47, 56},
    .theta_offset = 180,
    .arc_radius_per_unit = -11, .arc_base = kPi, .arc_factor = 1,
    .ctrl_leaves_at_result = false, .clear_right = 616};
constexpr QuadrantLayout kQuadrantIV = {
    .x_label = &text::x_is_wide, .y_label = &text::y_is_wide,
    .x = {16, 29, 32}, .y = {18, 29, 32},
    .sin = {14, 10, 16}, .cos = {16, 10, 16}, .tan = {18, 10, 16}, .hyp = {20, 10, 16}, .theta = {22, 10, 18},
    .theta_offset = 360,
    .arc_radius_per_unit = 6.6, .arc_base = kTwoPi, .arc_factor = 1.1,
    .ctrl_leaves_at_result = false, .clear_right = 600};

const QuadrantLayout& layout_for(double x, double y) {
  if (x > 0 && y > 0) return kQuadrantI;
  if (x < 0 && y < 0) return kQuadrantIII;
  if (x < 0 && y > 0) return kQuadrantII;
  return kQuadrantIV;
}

// One problem's entry: the shared buffer and the editor's field and key.
struct Entry {
  std::string buffer;
  std::int16_t first_column = 63, last_column = 70, last_key = 0;
};

// A point of the graph, handed to the primitives in single precision.
float px(double x) { return static_cast<float>(kOriginX + kPixelsPerUnitX * x); }
float py(double y) { return static_cast<float>(kOriginY - kPixelsPerUnitY * y); }

constexpr const screen::Words* kQuadrantNames[] = {&text::quadrant_i, &text::quadrant_ii, &text::quadrant_iii,
                                                    &text::quadrant_iv};

void draw_question_page() {
  screen::draw_line(100, 160, 540, 160, kWhite);
  screen::draw_line(320, 35, 320, 285, kWhite);
  bios::flush_keyboard();
  for (const screen::Words* name : kQuadrantNames) screen::show(*name);
}

// Runs the editor until the entry is finished (Enter or Escape). False when
// it was abandoned, and the question starts over. The editor resumes after a
// refused key because the cursor stays on its cell.
bool read_entry(Entry& e) {
  while (true) {
    if (bios::ctrl_is_down()) shell::return_to_main_menu();
    lesson_routines::edit_number_field(e.buffer, e.first_column, e.last_column, e.last_key);
    if (e.buffer.empty()) return false;
    if (e.last_key == lesson_routines::kEditorEnter || e.last_key == lesson_routines::kEditorEscape) return true;
  }
}

double take_number(Entry& e) {
  const double v = lesson_routines::text_to_double(e.buffer);
  e.buffer.clear();
  return v;
}

double ask_x(Entry& e) {
  while (true) {
    draw_question_page();
    screen::show(text::ask_x);
    screen::locate(text::ask_x.row, 1);
    if (!read_entry(e)) continue;
    const double x = take_number(e);
    if (x > 1200 || x < -1200 || x == 0) {
      sound::play_tone_sequence(6);
      continue;
    }
    return x;
  }
}

double ask_y(Entry& e) {
  while (true) {
    bios::flush_keyboard();
    screen::fill_box(490, 292, 560, 309, kPanel);  // the X field and its box
    screen::show(text::ask_y);
    screen::locate(text::ask_y.row, 1);
    if (!read_entry(e)) continue;
    for (const screen::Words* name : kQuadrantNames) screen::blank(*name);
    const double y = take_number(e);
    if (y == 0 || y > 900 || y < -900) {
      sound::play_tone_sequence(6);
      continue;
    }
    return y;
  }
}

void write_value(const Place& at, const screen::Words& label, double value, std::string_view picture) {
  screen::show_at(label, at.row, at.label_column);
  screen::print_cell_text(at.row, at.value_column, screen::format_picture(value, picture));
}

void show_result(const QuadrantLayout& q, double x_entered, double y_entered) {
  // The prompt row and the caption; the box reaches y = 321, the last scan
  // line of row 23, so the tails of the caption's letters go too.
  screen::fill_box(40, 290, 600, kTextBottom, kPanel);

  write_value(q.x, *q.x_label, x_entered, "#####.##");
  write_value(q.y, *q.y_label, y_entered, "#####.##");

  double x = x_entered, y = y_entered;
  const std::int16_t d = lesson_routines::autoscale_graph(x, y);

  screen::draw_line(px(x), py(0), px(x), py(y), kLightGreen);
  screen::draw_line(px(0), py(0), px(x), py(y), kLightGreen);
  screen::draw_line(px(0), py(0), px(x), py(0), kLightGreen);

  const double r = std::pow(x * x + y * y, 0.5);
  const double sin = y / r;
  const double cos = x / r;
  const double tan = y / x;
  const double a = std::atan(y / x);

  write_value(q.sin, text::sin_is, sin, "##.####");
  write_value(q.cos, text::cos_is, cos, "##.####");
  if (tan >= 10000) {
    screen::show_at(text::tan_too_large, q.tan.row, q.tan.label_column);
  } else {
    write_value(q.tan, text::tan_is, tan, "####.####");
  }
  write_value(q.hyp, text::hyp_is, r * d, "#####.####");
  write_value(q.theta, text::theta_is, a * kDegreesPerRadian + q.theta_offset, "###.##");

  screen::show(text::continue_or_menu);
  const float radius = static_cast<float>(q.arc_radius_per_unit * x);
  float end = static_cast<float>(q.arc_base - q.arc_factor * std::atan(-y / x));
  // Next to the positive x axis the quadrant IV end angle rounds past 2 pi,
  // which is as far as an arc can go.
  end = std::min(end, static_cast<float>(2 * std::numbers::pi));
  screen::draw_arc(px(0), py(0), radius, kWhite, 0.0f, end);
}

// The result stays until a key is pressed; then the graph is cleared inside
// the frame for the next problem.
void wait_after_result(const QuadrantLayout& q) {
  shell::wait_for_key_press();
  if (q.ctrl_leaves_at_result) {
    if (bios::ctrl_is_down()) shell::return_to_main_menu();
    bios::flush_keyboard();
  }
  screen::fill_box(30, 30, q.clear_right, kTextBottom, kPanel);
}

}  // namespace

void run_right_triangles_lesson() {
  screen::show_screen(screen::S66, 0);
  shell::wait_for_key_press();
  if (bios::ctrl_is_down()) shell::return_to_main_menu();
  bios::flush_keyboard();
  screen::enter_graphics_page();
  screen::draw_framed_page(std::nullopt, 0, 14);

  while (true) {
    Entry entry;
    const double x = ask_x(entry);
    const double y = ask_y(entry);
    const QuadrantLayout& q = layout_for(x, y);
    show_result(q, x, y);
    wait_after_result(q);
  }
}

}  // namespace lessons
