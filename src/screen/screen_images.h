// The course's built-in text pages, S01 to S80, compiled from the page
// sources in src/screen/images by tools/compile_pages.py.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace screen {

// A run-length-encoded text page: a window header (top, left, bottom,
// right, 1-based) and the window's cells as (character, attribute) pairs, a
// pair (7, n) standing for n + 1 copies of the pair after it.
struct ScreenImage {
  const unsigned char* data;
  std::size_t size;
};

#include "screen_image_ids.inc"

struct PageInfo {
  std::string_view id;
  std::string_view title;
  const ScreenImage* image;
};

// Every page, in the order of its id.
const std::vector<PageInfo>& all_pages();

}  // namespace screen
