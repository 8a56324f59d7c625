// The course's built-in text pages, S01 to S80, compiled from the page
// sources in src/screen/images (a translated edition's in a folder of its
// language, src/screen/images/es) by tools/compile_pages.py.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Every page of the English edition, in the order of its id.
const std::vector<PageInfo>& all_pages();

enum class Edition : std::uint8_t;

// Every page of an edition, in the same order; empty for an edition this
// build does not hold.
const std::vector<PageInfo>& all_pages(Edition edition);

// What an edition shows for an English page: its own translation of it.
const ScreenImage& edition_image(const ScreenImage& english, Edition edition);

}  // namespace screen
