// What the display shows: the active mode's memory turned into colours, and
// the screen read back as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace machine {

// The 16 display colours as 0xRRGGBB.
extern const std::uint32_t kDisplayRgb[16];

// The blink bit and the cursor show for half of every half second: the
// phase turns every kBlinkHalfPeriod.
constexpr Cycles kBlinkHalfPeriod = kPitHz / 4;
bool blink_visible(Cycles now);

// The screen as 640 x 350 display-colour numbers (0-15), row by row.
std::vector<std::uint8_t> render_colours(const Machine& pc, Cycles now);

// The screen as 25 lines of UTF-8 text. In text mode from the text memory;
// in graphics mode by matching each 8 x 14 cell against the font: a glyph in
// one colour over another shows its character, a cell of one colour a
// blank, anything else "·".
std::string screen_text(const Machine& pc);

// One cell of the graphics screen read back as a character code, or -1.
int graphics_cell_char(const Machine& pc, int row0, int col0);

}  // namespace machine
