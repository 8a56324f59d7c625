// The lessons' graphics page: the 640 x 350 16-colour screen with its cyan
// border and magenta panel, opaque cell text, and the drawing primitives.
// Coordinates are pixels (x 0-639, y 0-349 from the top left); real values
// are rounded to the nearest pixel; everything is clipped to the screen.
#pragma once

#include <optional>
#include <string_view>

namespace screen {

// Switches to the 640 x 350 16-colour mode, cell text yellow, colour 0
// shown as magenta. The page is blank afterwards.
void enter_graphics_page();

// The framed page: cyan border, magenta panel, two outlines, the title at
// row 3 (when given) and the caption asking for a key at row 23, column 33.
// Texts here and below are UTF-8.
void draw_framed_page(std::optional<std::string_view> title, int title_column, int outline_colour);

// Puts the text cursor at a character cell (1-based). A column past 80 (or a
// row or column off the screen) is kept: cell text written there is cut.
void locate(int row, int column);
// Where the next cell text goes (1-based); the column may be past 80.
int cursor_row();
int cursor_column();
// Writes text at the cursor through the display's own text output: every
// cell painted whole, glyph in the cell-text colour on colour 0; the cursor
// moves on; nothing ever scrolls.
void write_cell_text(std::string_view text);
// locate, then write_cell_text.
void print_cell_text(int row, int column, std::string_view text);
void set_cell_text_colour(int colour);
int cell_text_colour();

// Text one character at a time with print_at_graphics in colour 14, each
// character `rise` pixels higher and one column further right.
void draw_slanted_label(std::string_view text, int start_y, int start_column, int rise);

// A solid line, both ends drawn.
void draw_line(float x1, float y1, float x2, float y2, int colour);
// A box outline and a filled box, both corners included.
void draw_box(float x1, float y1, float x2, float y2, int colour);
void fill_box(float x1, float y1, float x2, float y2, int colour);
// A circle: horizontal radius r, vertical radius r * 187/256.
void draw_circle(float x, float y, float r, int colour);
// The arc from `start` counter-clockwise to `end` (radians, 0 pointing right,
// growing upward on the screen); a negative angle stands for its absolute
// value and also draws a radius line to that end of the arc.
void draw_arc(float x, float y, float r, int colour, float start, float end);

}  // namespace screen
