// Asking the student for one number on the graphics page: the prompt, the
// typed line echoed as cell text, and the checks that accept it, ask again
// or start the lesson over. And the conversion of typed text to a number.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lesson_routines {

// The longest leading number of the text (blanks, tabs and line feeds
// skipped anywhere; sign, digits with one point, an E or D exponent; &H and
// &O integers); 0 when there is none. Sizes beyond single precision are
// held at +-3.402823E+38.
float text_to_number(std::string_view text);
// The same reading in double precision, for the right-triangles lesson,
// which keeps its values as doubles.
double text_to_double(std::string_view text);

// Reads one line at the text cursor: printable characters are echoed as
// cell text, Backspace removes the last one and blanks its cell, Enter ends.
// The echo stops at `last_column`, so a long line never paints over the
// page's frame; the characters past it are still part of the line.
std::string read_line(int last_column = 80);

struct ValueEntry {
  int prompt_row = 0, prompt_column = 0;
  std::string prompt;
  bool ctrl_exit = false;      // Ctrl held at Enter leaves for the main menu
  int restart_length = 10;     // a longer answer restarts the lesson
  int field_length = 6;        // a longer answer is asked again
  float lower = 0, upper = 0;  // lower < value <= upper
  std::function<bool(float)> extra;  // a further condition, if any
  std::function<void()> line_ended;  // run as soon as the line is ended, before any check
  int clear_row = 0, clear_column = 0, clear_count = 0;  // blanked before a retry
  int last_echo_column = 80;  // the answer is echoed up to here
};

enum class EntryResult { Accepted, Retry, Restart };

// Asks once. Rejections play tone sequence 6. Ctrl at the exit leaves through
// return_to_main_menu and does not come back. The checks compare the
// answer's single-precision value; `value` receives it in double precision,
// for the numbers computed from it, whenever it is converted, also when the
// range then refuses it.
EntryResult value_entry(const ValueEntry& entry, double& value);

}  // namespace lesson_routines
