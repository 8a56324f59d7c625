#include "lessons/pythagorean_lesson.h"

#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bios/keyboard_state.h"
#include "bios/machine_access.h"
#include "bios/timing.h"
#include "lesson_routines/value_entry.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/number_formats.h"
#include "screen/text.h"
#include "screen/words.h"
#include "shell/exits.h"
#include "shell/navigation.h"
#include "shell/step_table.h"
#include "sound/sound.h"
#include "words/pythagorean_lesson.h"

namespace lessons {
namespace {

using namespace screen::colours;
namespace text = words::pythagorean_lesson;

using lesson_routines::EntryResult;
using lesson_routines::ValueEntry;
using shell::AltAction;
using shell::Entry;
using shell::Move;
using shell::NavResult;
using shell::TestOrder;

// The last text column wholly inside the inner outline of the framed page
// (x 608 to 615; the outlines stand at x 618 and 623).
constexpr int kLastColumnInsideFrame = 77;
constexpr int kLastPixelInsideFrame = 617;

// ----- Page 1: the statement

void show_statement() {
  screen::enter_graphics_page();
  screen::draw_framed_page(text::title.line(), text::title.column, kYellow);
  screen::show(text::statement);
  screen::show(text::history);
}

// ----- Page 2: the labelled triangle

struct Label {
  int pixel_row;
  int column;
  std::string_view text;
};

// The vertices in capitals, each opposite side in the same small letter.
constexpr std::array<Label, 6> kTriangleLabels{{
    {135, 30, "A"},
    {135, 45, "C"},
    {100, 45, "a"},
    {65, 45, "B"},
    {100, 34, "c"},
    {145, 38, "b"},
}};

void draw_triangle_labels(int colour) {
  for (const Label& l : kTriangleLabels) screen::print_at_graphics(l.pixel_row, l.column, l.text, colour);
}

void show_triangle() {
  screen::fill_box(30, 50, 600, 307, kPanel);
  screen::draw_line(250, 140, 339, 140, kYellow);  // b
  screen::draw_line(250, 140, 339, 75, kYellow);   // c, the hypotenuse
  screen::draw_line(339, 140, 339, 75, kYellow);   // a
  draw_triangle_labels(kYellow);
  screen::show(text::triangle);
}

// ----- Page 3: the squares on the three sides

void show_demonstration() {
  screen::fill_box(30, 190, 600, 320, kPanel);
  screen::show(text::wait_and_watch);
  draw_triangle_labels(kPanel);  // redrawn in the panel colour: gone

  screen::draw_box(250, 140, 339, 205, kYellow);  // the square on b
  screen::print_at_graphics(165, 37, "b", kLightRed);
  bios::pause_seconds(1);

  screen::draw_box(339, 140, 424, 75, kYellow);  // the square on a
  screen::print_at_graphics(100, 47, "a", kLightRed);
  bios::pause_seconds(1);

  // With the hypotenuse these close the square on c; its top corner reaches
  // into the border.
  screen::draw_line(250, 140, 165, 70, kYellow);
  screen::draw_line(165, 70, 250, 6, kYellow);
  screen::draw_line(250, 6, 339, 75, kYellow);
  screen::print_at_graphics(65, 33, "c", kLightRed);

  screen::show(text::demonstration);
  screen::show(text::press_any_key);
}

// ----- Pages 4 to 6: the practice

struct Practice {
  char letter;               // the key that chooses it, upper-cased
  char side, first, second;  // the side computed and the two entered
  bool difference;           // side² = first² - second² (else the sum)
  const screen::Words* first_prompt;
  const screen::Words* second_prompt;
  const screen::Words* reminder;  // rows 17 and 18 before the second prompt; none: nullptr
  const screen::Words* result_label;
  const screen::Words* result;
};

constexpr std::array<Practice, 3> kPractices{{
    {'C', 'c', 'a', 'b', false, &text::prompt_a, &text::prompt_b, nullptr, &text::hypotenuse_is,
     &text::hypotenuse_value},
    {'A', 'a', 'c', 'b', true, &text::prompt_c, &text::prompt_b, &text::reminder_b, &text::side_a_is,
     &text::side_value},
    {'B', 'b', 'c', 'a', true, &text::prompt_c, &text::prompt_a, &text::reminder_a, &text::side_b_is,
     &text::side_value},
}};

// The practice chosen with the letter; null for a letter that chooses none.
const Practice* practice_for(char letter) {
  for (const Practice& p : kPractices)
    if (p.letter == letter) return &p;
  return nullptr;
}

const Practice& practice_of(char letter) {
  if (const Practice* p = practice_for(letter)) return *p;
  throw std::invalid_argument("no practice is chosen with that letter");
}

// Page 4: the three forms of the formula, then a letter chooses one.
const Practice& choose_practice() {
  screen::draw_framed_page(text::practice_title.line(), text::practice_title.column, kYellow);
  screen::show(text::practice);
  screen::show(text::three_forms);
  screen::show(text::choose);

  // Keys typed to leave the earlier page must not choose a practice.
  bios::flush_keyboard();
  shell::wait_for_key_press();
  while (true) {
    const auto key = bios::pc().read_key();
    if (!key) {
      // A lone Shift, Ctrl or Alt typed nothing: look again once more has happened.
      bios::pc().poll();
      continue;
    }
    if (key->ch != 0)
      if (const Practice* p = practice_for(static_cast<char>(std::toupper(key->ch)))) return *p;
    sound::play_tone_sequence(6);
  }
}

ValueEntry side_entry(int row, const screen::Words& prompt, bool ctrl_exit) {
  ValueEntry e;
  e.prompt_row = row;
  e.prompt_column = prompt.column;
  e.prompt = screen::padded_line(prompt);
  e.ctrl_exit = ctrl_exit;
  e.restart_length = 10;
  e.field_length = 6;
  e.lower = 0;
  e.upper = 500;
  e.clear_row = 12;
  e.clear_column = 63;
  e.clear_count = 15;
  e.last_echo_column = kLastColumnInsideFrame;
  return e;
}

void start_practice() {
  // The panel is refilled up to the inner outline, not only to x 600, so a
  // retried answer echoed as far as the last column inside the frame leaves
  // nothing behind.
  screen::fill_box(50, 50, kLastPixelInsideFrame, 300, kPanel);
  screen::set_cell_text_colour(kYellow);
  bios::flush_keyboard();
  screen::show(text::must_enter);
}

// The reminder's two rows are blanked a cell wider than its first line.
constexpr int kReminderBlank = 57;

void blank_reminder() {
  screen::blank_cells(text::reminder_a.row, text::reminder_a.column, kReminderBlank);
  screen::blank_cells(text::reminder_a.row + 1, text::reminder_a.column, kReminderBlank);
}

// Page 5: the two known sides. False when an answer restarts the lesson.
bool enter_sides(const Practice& p, double& first, double& second) {
  const ValueEntry first_entry = pythagorean_first_entry(p.letter);
  for (EntryResult r = EntryResult::Retry; r != EntryResult::Accepted;) {
    start_practice();
    r = lesson_routines::value_entry(first_entry, first);
    if (r == EntryResult::Restart) return false;
  }
  bios::flush_keyboard();

  const ValueEntry second_entry = pythagorean_second_entry(p.letter, static_cast<float>(first));
  while (true) {
    if (p.reminder) screen::show(*p.reminder);
    switch (lesson_routines::value_entry(second_entry, second)) {
      case EntryResult::Accepted: return true;
      case EntryResult::Restart: return false;
      case EntryResult::Retry: break;
    }
  }
}

// Page 6: the formula, the numbers put into it and the side they give, all
// from the typed values in double precision.
void show_result(const Practice& p, double first, double second) {
  const std::string side(1, p.side);
  const std::string op = p.difference ? " - " : " + ";
  // The difference of the squares as (c - b)(c + b): a leg close to the
  // hypotenuse then keeps its digits, which c² - b² would cancel.
  const double squares = p.difference ? (first - second) * (first + second) : first * first + second * second;
  const double result = std::sqrt(squares);

  // Up to the inner outline, so no digit of an answer echoed to the last
  // column inside the frame stays behind.
  screen::fill_box(50, 100, kLastPixelInsideFrame, 300, kPanel);
  screen::show_filled(text::formula_used, {side, std::string(1, p.first), op, std::string(1, p.second)});
  screen::blank_cells(12, 13, 61);
  screen::show_filled(text::numbers_used, {side, screen::format_default(first), op, screen::format_default(second),
                                           screen::format_default(squares)});
  screen::show(text::square_root);
  screen::show(*p.result_label);
  screen::show_filled(*p.result, {screen::format_picture(result, "###.###")});
  screen::show(text::menu_or_repeat);

  shell::wait_for_key_press();
  if (bios::ctrl_is_down()) shell::return_to_main_menu();
  bios::flush_keyboard();
}

// Pages 4 to 6 again and again until Ctrl leaves at a result; returns when
// an answer restarts the lesson.
void practise_until_restart() {
  while (true) {
    const Practice& p = choose_practice();
    double first = 0, second = 0;
    if (!enter_sides(p, first, second)) return;
    show_result(p, first, second);
  }
}

// ----- The lesson's steps

// Alt at the first two pages beeps and waits for another key.
Move statement(Entry) {
  show_statement();
  shell::navigation_check(TestOrder::CtrlFirst, AltAction::BeepWaitAgain, true);
  return Move::next();
}

Move triangle(Entry) {
  show_triangle();
  shell::navigation_check(TestOrder::CtrlFirst, AltAction::BeepWaitAgain, true);
  return Move::next();
}

// Alt here goes back to the statement, which draws the page afresh.
Move demonstration(Entry) {
  show_demonstration();
  if (shell::navigation_check(TestOrder::CtrlFirst, AltAction::Back, false) == NavResult::Back)
    return Move::back_to(statement);
  return Move::next();
}

Move practice(Entry) {
  practise_until_restart();
  return Move::next();
}

const std::array<shell::Step, 4> kSteps = {{
    /* 1 */ {.run = statement},
    /* 2 */ {.run = triangle},
    /* 3 */ {.run = demonstration},
    /* 4-6 */ {.run = practice},
}};

}  // namespace

ValueEntry pythagorean_first_entry(char letter) {
  const Practice& p = practice_of(letter);
  return side_entry(10, *p.first_prompt, true);
}

ValueEntry pythagorean_second_entry(char letter, float first) {
  const Practice& p = practice_of(letter);
  ValueEntry e = side_entry(12, *p.second_prompt, false);
  if (p.difference) {
    // A leg must be shorter than the hypotenuse, so the difference of the
    // squares stays positive.
    // The check compares single-precision values, as every check of an entry
    // does; the float nearest the hypotenuse is the one its entry checked.
    e.extra = [first](float leg) { return leg < first; };
    e.line_ended = blank_reminder;
  }
  return e;
}

void run_pythagorean_lesson() {
  // The practice ends when an answer starts the lesson over.
  while (true) shell::run_steps(kSteps);
}

}  // namespace lessons
