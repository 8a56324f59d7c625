// Course text on the screen: the source writes UTF-8, the screen speaks code
// page 437; glyph text drawn on the graphics screen, and the narration.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace screen {

// Converts UTF-8 to code page 437; a character it lacks becomes "?".
std::string cp437(std::string_view utf8);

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

}  // namespace screen
