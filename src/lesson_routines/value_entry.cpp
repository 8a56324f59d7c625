#include "lesson_routines/value_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "bios/keyboard_state.h"
#include "bios/machine_access.h"
#include "screen/graphics_page.h"
#include "screen/number_formats.h"
#include "screen/text.h"
#include "shell/exits.h"
#include "sound/sound.h"

namespace lesson_routines {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

int digit_value(int c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  return d < base ? d : -1;
}

// Any size beyond the precision's range is held at its largest finite value
// (1E999 reads as 3.402823E+38 in single precision), so a checked range
// rejects it like any other large number.
template <class Real>
Real saturate(double v) {
  constexpr double kMax = std::numeric_limits<Real>::max();
  if (v > kMax) return static_cast<Real>(kMax);
  if (v < -kMax) return static_cast<Real>(-kMax);
  return static_cast<Real>(v);
}

// Reads the text a character at a time, skipping blanks, tabs and line
// feeds wherever they stand; -1 at the end of the text.
struct Reader {
  std::string_view text;
  std::size_t at = 0;
  int peek() {
    while (at < text.size() && is_blank(text[at])) ++at;
    return at < text.size() ? static_cast<unsigned char>(text[at]) : -1;
  }
  void take() { ++at; }
};

// The answer is at most a line of the screen long; anything beyond a
// lesson's restart length starts the lesson over anyway.
constexpr std::size_t kLongestLine = 80;

// Enter, also with Ctrl held (which types a line feed on the Enter keys).
bool is_enter(const machine::KeyEntry& k) {
  return k.ch == machine::kEnterChar ||
         (k.ch == machine::kLineFeedChar &&
          (k.scan == machine::scan_code(machine::PcKey::Enter) || k.scan == machine::kGreyKeyScan));
}

bool is_printable(std::uint8_t ch) { return ch >= ' ' && ch != machine::kCtrlBackspaceChar; }

void reject() { sound::play_tone_sequence(6); }

void write_clear_cells(const ValueEntry& e) {
  if (e.clear_count <= 0) return;
  screen::print_cell_text(e.clear_row, e.clear_column, std::string(static_cast<std::size_t>(e.clear_count), ' '));
}

// text_to_number in single or double precision.
template <class Real>
Real read_number(std::string_view text) {
  Reader in{text};
  if (in.peek() == '&') {
    in.take();
    const int letter = in.peek();
    const int base = (letter == 'H' || letter == 'h') ? 16 : (letter == 'O' || letter == 'o') ? 8 : 0;
    if (base == 0) return 0;
    in.take();
    // The digits' value, however many there are: &HFFFFFFFFFF is
    // 1099511627775, rounded to single precision.
    double v = 0;
    for (int d; (d = digit_value(in.peek(), base)) >= 0; in.take()) v = v * base + d;
    return saturate<Real>(v);
  }

  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') {
    negative = in.peek() == '-';
    in.take();
  }
  // The digits without leading zeros, and how many stood after the point:
  // the value is digits x 10^(exponent - decimals).
  std::string digits;
  long long decimals = 0;
  bool any_digit = false, point = false;
  for (int c = in.peek();; c = in.peek()) {
    if (c >= '0' && c <= '9') {
      any_digit = true;
      if (point) ++decimals;
      if (!(digits.empty() && c == '0')) digits += static_cast<char>(c);
    } else if ((c == '.' || (c == ',' && screen::decimal_comma())) && !point) {
      // A translated edition takes the comma as its decimal point, and the
      // point as well; in English a comma ends the number.
      point = true;
    } else {
      break;
    }
    in.take();
  }
  if (!any_digit) return 0;

  // Exponents are held below a million: far past any number of either
  // precision, and far from overflowing.
  constexpr long long kExponentLimit = 1000000;
  long long exponent = 0;
  const int letter = in.peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    in.take();
    bool exponent_negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
      exponent_negative = in.peek() == '-';
      in.take();
    }
    // An exponent letter without digits is not part of the number.
    for (int c = in.peek(); c >= '0' && c <= '9'; in.take(), c = in.peek())
      exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
    if (exponent_negative) exponent = -exponent;
  }
  if (digits.empty()) return 0;

  // The correctly rounded value of the digits read.
  const std::string number = digits + "e" + std::to_string(exponent - std::min(decimals, kExponentLimit));
  Real magnitude;
  if constexpr (std::is_same_v<Real, float>)
    magnitude = std::strtof(number.c_str(), nullptr);
  else
    magnitude = std::strtod(number.c_str(), nullptr);
  const Real v = std::isinf(magnitude) ? std::numeric_limits<Real>::max() : magnitude;
  if (v == 0) return 0;  // too small to hold, and never -0
  return negative ? -v : v;
}

}  // namespace

float text_to_number(std::string_view text) { return read_number<float>(text); }
double text_to_double(std::string_view text) { return read_number<double>(text); }

std::string read_line(int last_column) {
  machine::Machine& m = bios::pc();
  const machine::ReadingNumber reading(m);
  std::string line;
  while (true) {
    // Keys typed ahead count as typed here.
    while (const auto key = m.read_key()) {
      if (is_enter(*key)) return line;
      // The cursor moves on past the last column without painting, so
      // Backspace finds the echoed characters where they stand.
      const int row = screen::cursor_row(), column = screen::cursor_column();
      if (key->ch == machine::kBackspaceChar) {
        if (line.empty()) continue;
        line.pop_back();
        if (column - 1 <= last_column) screen::print_cell_text(row, column - 1, " ");
        screen::locate(row, column - 1);
      } else if (is_printable(key->ch) && line.size() < kLongestLine) {
        line += static_cast<char>(key->ch);
        if (column <= last_column) screen::write_cell_text(screen::from_screen_codes(std::string(1, static_cast<char>(key->ch))));
        else screen::locate(row, column + 1);
      }
    }
    m.wait_key_press();
  }
}

EntryResult value_entry(const ValueEntry& entry, double& value) {
  screen::print_cell_text(entry.prompt_row, entry.prompt_column, entry.prompt);
  const std::string answer = read_line(entry.last_echo_column);
  if (entry.line_ended) entry.line_ended();
  if (entry.ctrl_exit && bios::ctrl_is_down()) shell::return_to_main_menu();
  const auto length = static_cast<long long>(answer.size());
  if (length > entry.restart_length) {
    reject();
    return EntryResult::Restart;
  }
  if (length > entry.field_length) {
    reject();
    write_clear_cells(entry);
    return EntryResult::Retry;
  }
  // The lesson keeps the value even when it is refused.
  value = text_to_double(answer);
  const float checked = text_to_number(answer);
  if (checked > entry.upper || checked <= entry.lower || (entry.extra && !entry.extra(checked))) {
    reject();
    write_clear_cells(entry);
    return EntryResult::Retry;
  }
  return EntryResult::Accepted;
}

}  // namespace lesson_routines
