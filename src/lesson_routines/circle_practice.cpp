#include "lesson_routines/circle_practice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "bios/keyboard_state.h"
#include "bios/machine_access.h"
#include "lesson_routines/circle_practice_results.h"
#include "lesson_routines/quadrantal_angle_notice.h"
#include "lesson_routines/value_entry.h"
#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/text.h"
#include "screen/words.h"
#include "shell/navigation.h"
#include "sound/sound.h"
#include "words/circle_practice.h"

namespace lesson_routines {
namespace {

using namespace screen::colours;
namespace text = words::circle_practice;

// help_state: what the round start shows.
constexpr int kFirstRound = 0;
constexpr int kShowHelp = 1;   // after an over-long entry or an angle out of range
constexpr int kAfterRound = 2;

constexpr std::size_t kLongestEntry = 6;
// Typed answers are echoed up to column 77 (x 608 to 615): inside the
// frame, whose outlines stand at x 626 and 631, and within the figure area
// that every round start clears, so nothing typed stays behind.
constexpr int kLastEchoColumn = 77;

// Angles that are quadrantal as typed, before any reduction.
constexpr std::array<double, 11> kQuadrantalAngles = {0, 90, 180, 270, 360, -90, -180, -270, -360, 450, -450};

enum class Outcome { Accepted, Restart, Leave };

void tone_6() { sound::play_tone_sequence(6); }

// A label drawn with print_at_graphics: pixel row, column, text.
struct Label {
  int y;
  int column;
  const char* text;
};

constexpr std::array<Label, 7> kVertexLabels = {{
    {90, 41, "A"},
    {45, 49, "B"}, {45, 33, "B"}, {135, 49, "B"}, {135, 33, "B"},
    {90, 49, "C"}, {90, 33, "C"},
}};

constexpr std::array<Label, 10> kSideLabels = {{
    {69, 48, "a"}, {69, 34, "a"}, {111, 48, "a"}, {111, 34, "a"},
    {90, 45, "b"}, {90, 37, "b"},
    {69, 44, "c"}, {69, 38, "c"}, {111, 44, "c"}, {111, 38, "c"},
}};

// Four right triangles sharing the centre, their hypotenuses ending on the
// circle at 45, 135, 225 and 315 degrees.
void draw_model_figure() {
  screen::draw_line(323, 39, 323, 155, kLightRed);
  screen::draw_line(243, 97, 403, 97, kLightRed);
  screen::draw_circle(323, 97, 80, kLightRed);
  screen::draw_line(379, 138, 379, 56, kLightRed);
  screen::draw_line(379, 56, 267, 138, kLightRed);
  screen::draw_line(267, 138, 267, 56, kLightRed);
  screen::draw_line(267, 56, 379, 138, kLightRed);
}

// The round start. Returns false when Ctrl was held at the explanation's key.
bool show_model_page(int help_state) {
  sound::page_turn_cue();
  screen::fill_box(30, 30, 615, 320, kPanel);
  draw_model_figure();
  bios::flush_keyboard();
  for (const Label& l : kVertexLabels) screen::print_at_graphics(l.y, l.column, l.text, kYellow);
  if (help_state != kShowHelp) return true;
  for (const Label& l : kSideLabels) screen::print_at_graphics(l.y, l.column, l.text, kLightCyan);
  screen::show(text::model_explanation);
  shell::wait_for_key_press();
  if (bios::ctrl_is_down()) return false;
  bios::flush_keyboard();
  return true;
}

// Angles within 360 either way stay as they are; beyond, the angle is
// rounded (a half to the even neighbour) and reduced, keeping its sign.
double reduce_angle(double value) {
  if (value > 360 || value < -360) {
    const long whole = std::lrint(value);  // the default rounding: to nearest, ties to even
    return static_cast<double>(whole % 360);
  }
  return value;
}

enum class AngleReaction { RestartWithHelp, Retry, FlushAndRetry, Quadrantal };

// The checks on a typed angle, in order; the first that holds decides.
// Texts compare byte by byte (string_view compares as unsigned bytes, and a
// shorter text sorts before a longer one it begins), so together the second
// and third let through only a first character from "+" to "9", or ":" alone.
std::optional<AngleReaction> check_angle(PracticeProblem& p) {
  const std::string_view text = p.angle_text;
  if (text.size() > kLongestEntry) return AngleReaction::RestartWithHelp;
  if (text > ":") return AngleReaction::Retry;
  if (text < "+") return AngleReaction::FlushAndRetry;
  // In double precision, as everything shown is computed: 1E-6 is an angle,
  // not a zero.
  p.angle_value = text_to_double(text);
  if (p.angle_value > 500 || p.angle_value < -500) return AngleReaction::RestartWithHelp;
  // The quadrantal check takes the value rounded to single precision, so an
  // angle too small for it (below about 7E-46) is 0.
  const double rounded = static_cast<float>(p.angle_value);
  if (std::find(kQuadrantalAngles.begin(), kQuadrantalAngles.end(), rounded) != kQuadrantalAngles.end())
    return AngleReaction::Quadrantal;
  p.angle = reduce_angle(p.angle_value);
  // Only angles beyond 360 either way that round onto a quadrantal one.
  if (std::fmod(p.angle, 90.0) == 0) return AngleReaction::Quadrantal;
  p.angle_radians = static_cast<float>(p.angle) * kPracticeRadiansPerDegree;
  return std::nullopt;
}

Outcome enter_angle(PracticeProblem& p, int& help_state) {
  while (true) {
    screen::fill_box(40, 160, 600, 300, kPanel);
    screen::show(text::angle_advice);
    screen::set_cell_text_colour(kYellow);
    screen::show(text::ask_angle);
    p.angle_text = read_line(kLastEchoColumn);
    if (bios::ctrl_is_down()) return Outcome::Leave;
    bios::flush_keyboard();
    const auto reaction = check_angle(p);
    if (!reaction) break;
    tone_6();
    switch (*reaction) {
      case AngleReaction::RestartWithHelp:
        help_state = kShowHelp;
        return Outcome::Restart;
      case AngleReaction::Retry:
        continue;
      case AngleReaction::FlushAndRetry:
        bios::flush_keyboard();
        continue;
      case AngleReaction::Quadrantal:
        quadrantal_angle_notice();
        return Outcome::Restart;
    }
  }
  sound::page_turn_cue();
  return Outcome::Accepted;
}

// One key from the buffer, waiting for it when there is none.
machine::KeyEntry read_key_waiting() {
  while (true) {
    if (const auto key = bios::pc().read_key()) return *key;
    shell::wait_for_key_press();
  }
}

// Returns false when Ctrl was held with the key.
bool enter_side_letter(PracticeProblem& p) {
  // The step cue sounds after the first key only, not after a retried one.
  bool side_key_retried = false;
  while (true) {
    screen::show(text::ask_side);
    screen::print_at(18, 49, "█", kYellow);  // a block as the cursor mark
    const machine::KeyEntry key = read_key_waiting();
    if (bios::ctrl_is_down()) return false;
    bios::flush_keyboard();
    if (!side_key_retried) sound::page_turn_cue();
    const char letter = (key.ch >= 'A' && key.ch <= 'Z') ? static_cast<char>(key.ch - 'A' + 'a')
                                                          : static_cast<char>(key.ch);
    if (letter == 'a' || letter == 'b' || letter == 'c') {
      p.side_letter = letter;
      screen::print_cell_text(18, 49, std::string(1, letter));
      return true;
    }
    tone_6();
    bios::flush_keyboard();
    side_key_retried = true;
  }
}

Outcome enter_length(PracticeProblem& p, int& help_state) {
  while (true) {
    screen::blank(text::ask_length);
    screen::show_filled(text::ask_length, {std::string(1, p.side_letter)});
    if (bios::ctrl_is_down()) return Outcome::Leave;
    bios::flush_keyboard();
    screen::show(text::length_here);
    p.length_text = read_line(kLastEchoColumn);
    if (p.length_text.size() > kLongestEntry) {
      tone_6();
      help_state = kShowHelp;
      return Outcome::Restart;
    }
    // The typed sign is dropped: a length is taken by its size. The check
    // compares its single-precision value, as a value entry's checks do.
    const float size = std::fabs(text_to_number(p.length_text));
    if (size > 1000 || size == 0) {
      tone_6();
      screen::blank_cells(text::length_here.row, text::length_here.column, 6);  // "here", not the marks
      continue;
    }
    p.length = std::fabs(text_to_double(p.length_text));
    return Outcome::Accepted;
  }
}

}  // namespace

void circle_practice() {
  int help_state = kFirstRound;
  PracticeProblem problem;
  while (true) {
    if (!show_model_page(help_state)) return;
    const Outcome angle = enter_angle(problem, help_state);
    if (angle == Outcome::Leave) return;
    if (angle == Outcome::Restart) continue;
    if (!enter_side_letter(problem)) return;
    const Outcome length = enter_length(problem, help_state);
    if (length == Outcome::Leave) return;
    if (length == Outcome::Restart) continue;
    if (!finish_practice_round(problem)) return;
    help_state = kAfterRound;
  }
}

}  // namespace lesson_routines
