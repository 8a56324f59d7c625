// Checks the lesson tests share: what a narration row reads and glyphs
// drawn at any pixel row.
#pragma once

#include <string>
#include <string_view>

#include "graphics_fixture.h"
#include "screen/screen_images.h"
#include "session.h"

namespace testing_support {

bool in_graphics_mode(Run& r);

// What a narration row of the figure page reads across the panel, columns
// 4 to 76; and what it should read with one line (UTF-8) from `column`.
std::string panel_row(Run& r, int row);
std::string panel_row_with(int column, std::string_view line);

// Every character of `text` drawn as draw_slanted_label would draw it.
bool slanted_label_drawn(Run& r, std::string_view text, int start_y, int start_column, int rise);

// The text without its trailing blanks.
std::string trim_right(std::string text);

}  // namespace testing_support
