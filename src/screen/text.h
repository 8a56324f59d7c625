// Text on the graphics screen. Every text of the program is UTF-8; the
// screen speaks its code page (437 for the English course), and the
// conversion between the two is made here and nowhere else, as a text is
// drawn.
#pragma once

#include <string>
#include <string_view>

#include "machine/code_page.h"

namespace screen {

// The codes of a code page for a UTF-8 text; a character it lacks becomes
// "?". cp437 is the same in code page 437.
std::string to_code_page(machine::CodePage page, std::string_view utf8);
std::string cp437(std::string_view utf8);
// The same in the code page the screen shows now.
std::string screen_codes(std::string_view utf8);
// Codes of the screen's character set (the keys typed, for one) as UTF-8,
// so that they are shown like every other text.
std::string from_screen_codes(std::string_view codes);

// Draws UTF-8 text at a character cell (row 1-25, column 1-80) on the
// graphics screen: only the glyph pixels are painted, in the colour's low
// four bits. Text past column 80 goes on at column 1 of the next row; rows
// below the screen are clipped.
void print_at(int row, int column, std::string_view text, int colour);
// The same at a pixel row (0-349) for the glyphs' top scan line.
void print_at_graphics(int pixel_row, int column, std::string_view text, int colour);

}  // namespace screen
