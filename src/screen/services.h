// Machine-level services the shell and the lessons call directly: the held
// Ctrl and Alt keys, emptying the key buffer, the tick counter and the tick
// wait, identifying the display adapter, and text drawn on the graphics
// screen with a transparent background.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace screen {

using AdapterCode = std::int16_t;

// -1 while a Ctrl key (left or right) is held, else 0.
std::int16_t ctrl_is_down();
// -1 while an Alt key (left or right) is held, else 0.
std::int16_t alt_is_down();
// Discards every key typed ahead.
void flush_keyboard();
// The BIOS tick counter, about 18.2 a second, wrapping at midnight.
std::uint32_t tick_count();
// Waits for n tick boundaries; returns at once for n of 0 or less.
void wait_ticks(int n);
// Identifies the display adapter once and remembers the answer.
AdapterCode detect_adapter();

// Where show_screen writes, as detect_adapter found it.
struct DisplayInfo {
  std::uint16_t text_segment = 0;  // 0 until detect_adapter has run
  std::uint16_t retrace_port = 0;  // 0x3DA on a CGA, else 0
};
const DisplayInfo& display_info();

// Draws code page 437 text at a character cell (row 1-25, column 1-80) on
// the graphics screen: only the glyph pixels are painted, in the colour's
// low four bits. Text past column 80 goes on at column 1 of the next row;
// rows below the screen are clipped.
void print_at(int row, int column, std::string_view text, int colour);
// The same at a pixel row (0-349) for the glyphs' top scan line.
void print_at_graphics(int pixel_row, int column, std::string_view text, int colour);

// Narration: UTF-8 lines drawn with print_at in yellow, one a character
// row from `first_row` down, all from `column`.
void print_narration(int first_row, int column, std::initializer_list<std::string_view> lines);

// Pauses n seconds; a key pressed during the pause (Ctrl and Alt alone
// included) ends it early, keys typed before it do not.
void pause_seconds(double n);

// Forgets the adapter found on an earlier run.
void reset_services();

}  // namespace screen
