// Showing a built-in text page: its cells decoded straight into the text
// memory of the active display, each attribute transformed by a ColourMode.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/machine.h"
#include "screen/screen_images.h"

namespace screen {

// 0 shows the stored colours; 1 to 4 are monochrome renditions; any other
// value is the same as 0.
using ColourMode = std::int16_t;

std::uint8_t transform_attribute(std::uint8_t attr, ColourMode mode);

void show_screen(const ScreenImage& image, ColourMode colour_mode);

// The window's cells of an image, decoded (for tests and the page export).
std::vector<machine::Cell> decode_screen_image(const ScreenImage& image);

}  // namespace screen
