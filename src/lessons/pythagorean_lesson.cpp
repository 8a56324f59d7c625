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
#include "shell/exits.h"
#include "shell/navigation.h"
#include "sound/sound.h"

namespace lessons {
namespace {

using namespace screen::colours;

using lesson_routines::EntryResult;
using lesson_routines::ValueEntry;
using shell::AltAction;
using shell::NavResult;
using shell::TestOrder;

// The last text column wholly inside the inner outline of the framed page
// (x 608 to 615; the outlines stand at x 618 and 623).
constexpr int kLastColumnInsideFrame = 77;
constexpr int kLastPixelInsideFrame = 617;

// ----- Page 1: the statement

void show_statement() {
  screen::enter_graphics_page();
  screen::draw_framed_page("THE PYTHAGOREN THEOREM", 28, kYellow);
  screen::print_narration(7, 9,
          {
              "The square of the hypotenuse of a right triangle equals the sum of",
              "the squares of the other two sides. (Pythagoras, about 500 B.C.)",
          });
  screen::print_narration(10, 9,
          {
              "Pythagoras was not alone in knowing this fact. Long before him,",
              "the pyramid builders of Egypt may have used a triangle with sides",
              "of 3, 4 and 5 units to lay out square corners. An ancient Chinese",
              "book explains the same fact with a drawing of a 3-4-5 right",
              "triangle and the square on its hypotenuse. The theorem carries",
              "the name of Pythagoras because his school is said to have been",
              "the first to prove that it holds for every right triangle.",
              "",
              "Press a key to continue.",
          });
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
  screen::print_narration(15, 10,
          {
              "This triangle stands for all right triangles. It shows that",
              "c² = a² + b², where c is the hypotenuse. Each angle is named by a",
              "capital letter, and the side opposite it by the same small letter:",
              "side a is opposite angle A, side b is opposite angle B, and the",
              "hypotenuse c is opposite the right angle C. Squaring each side,",
              "that is, drawing a square on it, shows the theorem at work.",
              "Next comes a demonstration. Press a key to continue.",
          });
}

// ----- Page 3: the squares on the three sides

void show_demonstration() {
  screen::fill_box(30, 190, 600, 320, kPanel);
  screen::print_cell_text(23, 33, "Wait and Watch");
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

  screen::print_narration(17, 10,
          {
              "The squares on sides a and b were drawn first, then the square on",
              "side c. Add the area of the square on side a to the area of the",
              "square on side b, and the sum is the area of the square on side c.",
              "This demonstrates the theorem for one triangle, but it does not",
              "prove it for every right triangle. For a proof of the theorem, see",
              "any geometry textbook.",
          });
  screen::print_cell_text(23, 33, "Press Any Key  ");
}

// ----- Pages 4 to 6: the practice

struct Practice {
  char letter;               // the key that chooses it, upper-cased
  char side, first, second;  // the side computed and the two entered
  bool difference;           // side² = first² - second² (else the sum)
  std::string_view first_prompt;
  std::string_view second_prompt;
  std::string_view reminder;  // row 17 before the second prompt; empty: none
  std::string_view result_label;
  int result_column;
};

constexpr std::string_view kPromptA = "Enter a value for side `a' between 0 and +500 =>  ";
constexpr std::string_view kPromptB = "Enter a value for side `b' between 0 and +500 =>  ";
constexpr std::string_view kPromptC = "Enter a positive value for side `c' between 0 and +500 =>  ";
constexpr std::string_view kReminderEnd = "side `c'. It is the Hypotenuse and is always the longest.";

constexpr std::array<Practice, 3> kPractices{{
    {'C', 'c', 'a', 'b', false, kPromptA, kPromptB, "", "The Hypotenuse for this triangle equals ==>> ", 58},
    {'A', 'a', 'c', 'b', true, kPromptC, kPromptB, "Remember, do not make side `b' equal to or greater than ",
     "Therefore side a for this triangle equals ==>> ", 61},
    {'B', 'b', 'c', 'a', true, kPromptC, kPromptA, "Remember, do not make side `a' equal to or greater than ",
     "Therefore side b for this triangle equals ==>> ", 61},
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
  const std::string sq = "²";
  screen::draw_framed_page("THE PYTHAGOREAN THEOREM", 30, kYellow);
  screen::print_narration(7, 10,
          {
              "Now you can practice using the formula. To find the hypotenuse,",
              "enter the lengths of sides a and b, and the program will compute",
              "side c with the formula c² = a² + b².",
              "If you know the hypotenuse and one of the other sides, the formula",
              "can be rearranged to find the third side. Here are the three forms",
              "of the formula:",
          });
  screen::print_at(14, 35, "c" + sq + " = a" + sq + " + b" + sq, kYellow);
  screen::print_at(16, 35, "a" + sq + " = c" + sq + " - b" + sq, kYellow);
  screen::print_at(18, 35, "b" + sq + " = c" + sq + " - a" + sq, kYellow);
  screen::print_at(21, 12, "Press letter a, b or c to practice the formula you wish. ", kYellow);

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

ValueEntry side_entry(int row, std::string_view prompt, bool ctrl_exit) {
  ValueEntry e;
  e.prompt_row = row;
  e.prompt_column = 13;
  e.prompt = prompt;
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
  screen::print_cell_text(23, 15, "Note - You Must Enter A Value Here In Order to Proceed");
}

void show_reminder(const Practice& p) {
  screen::print_cell_text(17, 13, p.reminder);
  screen::print_cell_text(18, 13, kReminderEnd);
}

void blank_reminder() {
  const std::string blanks(57, ' ');
  screen::print_cell_text(17, 13, blanks);
  screen::print_cell_text(18, 13, blanks);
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
    if (p.difference) show_reminder(p);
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
  const std::string sq = "²";
  const std::string side(1, p.side);
  const std::string op = p.difference ? " - " : " + ";
  // The difference of the squares as (c - b)(c + b): a leg close to the
  // hypotenuse then keeps its digits, which c² - b² would cancel.
  const double squares = p.difference ? (first - second) * (first + second) : first * first + second * second;
  const double result = std::sqrt(squares);

  // Up to the inner outline, so no digit of an answer echoed to the last
  // column inside the frame stays behind.
  screen::fill_box(50, 100, kLastPixelInsideFrame, 300, kPanel);
  screen::print_cell_text(9, 23, "We use the formula " + side + sq + " = " + p.first + sq + op + p.second + sq);
  screen::print_cell_text(12, 13, std::string(61, ' '));
  screen::print_cell_text(11, 13,
                          side + sq + " = (" + screen::format_default(first) + ")" + sq + op + "(" +
                              screen::format_default(second) + ")" + sq + " which equals ==>>" +
                              screen::format_default(squares));
  screen::print_cell_text(13, 13, "Extract the square root of both sides of the equation.");
  screen::print_cell_text(15, 13, p.result_label);
  screen::print_cell_text(15, p.result_column, screen::format_picture(result, "###.###"));
  screen::print_cell_text(23, 15, "Press <CTRL> Key for Menu - Any Other Key  To Repeat  ");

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

}  // namespace

ValueEntry pythagorean_first_entry(char letter) {
  const Practice& p = practice_of(letter);
  return side_entry(10, p.first_prompt, true);
}

ValueEntry pythagorean_second_entry(char letter, float first) {
  const Practice& p = practice_of(letter);
  ValueEntry e = side_entry(12, p.second_prompt, false);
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
  while (true) {
    show_statement();
    shell::navigation_check(TestOrder::CtrlFirst, AltAction::BeepWaitAgain, true);
    show_triangle();
    shell::navigation_check(TestOrder::CtrlFirst, AltAction::BeepWaitAgain, true);
    show_demonstration();
    // Alt here goes back to the statement, which draws the page afresh.
    if (shell::navigation_check(TestOrder::CtrlFirst, AltAction::Back, false) == NavResult::Back) continue;
    practise_until_restart();
  }
}

}  // namespace lessons
