/*
 * Decodes run-length-encoded text pages, either into the display's text memory or into a vector.
 * Both routes take the window from the four header bytes and pull cells from a CellReader until
 * the window is full or the data runs out. show_screen first swaps the English page for the
 * current edition's through edition_image, and identifies the adapter if that has not been done,
 * because the text segment selects the page to write.
 */
#include "screen/show_screen.h"

#include <algorithm>

#include "bios/adapter.h"
#include "bios/machine_access.h"
#include "screen/edition.h"

namespace screen {
namespace {

constexpr std::uint8_t kRunMarker = 7;

// Reads an image's cells one at a time; a marker repeats the cell after it.
class CellReader {
 public:
  explicit CellReader(const ScreenImage& image) : image_(image) {}

  // False when the image ends before the window is full.
  bool next(machine::Cell& cell) {
    if (run_ > 0) {
      --run_;
      cell = last_;
      return true;
    }
    if (!pair(last_)) return false;
    if (last_.ch == kRunMarker) {
      // This call returns the first copy itself, so run_ holds only the rest: (7, 4) before a cell
      // gives five. The pair after a marker is not tested for being one, so a cell with character
      // 7 can be stored as (7, 0) followed by the cell.
      run_ = last_.attr;
      if (!pair(last_)) return false;
    }
    cell = last_;
    return true;
  }

 private:
  bool pair(machine::Cell& c) {
    if (pos_ + 2 > image_.size) return false;
    c.ch = image_.data[pos_];
    c.attr = image_.data[pos_ + 1];
    pos_ += 2;
    return true;
  }

  // Held by reference, so the image must outlive the reader.
  const ScreenImage& image_;
  // Cells start after the four header bytes.
  std::size_t pos_ = 4;
  int run_ = 0;
  machine::Cell last_;
};

struct Window {
  int top, left, rows, cols;
};

// The edges are inclusive: a header of 5, 10, 7, 20 gives 3 rows of 11 columns. Reversed edges or
// a missing header give an empty window.
Window window_of(const ScreenImage& image) {
  if (image.size < 4) return {1, 1, 0, 0};
  const int top = image.data[0], left = image.data[1], bottom = image.data[2], right = image.data[3];
  return {top, left, std::max(0, bottom - top + 1), std::max(0, right - left + 1)};
}

}  // namespace

// The renditions keep the top bit of the attribute. For 0x1E, mode 1 gives 0x0F and mode 2 gives
// 0x78. Mode 3 keeps a foreground whose low three bits are 0 and puts it on grey, so 0x10 becomes
// 0x70; mode 4 only clears the background where those bits are 7, so 0x17 becomes 0x07.
std::uint8_t transform_attribute(std::uint8_t a, ColourMode mode) {
  const auto light_on_black = [](std::uint8_t x) { return static_cast<std::uint8_t>((x & 0x8F) | 0x07); };
  const auto dark_on_grey = [](std::uint8_t x) { return static_cast<std::uint8_t>((x | 0x70) & 0xF8); };
  switch (mode) {
    case 1: return light_on_black(a);
    case 2: return dark_on_grey(a);
    case 3: return (a & 0x07) != 0 ? light_on_black(a) : static_cast<std::uint8_t>(a | 0x70);
    case 4: return (a & 0x07) == 7 ? static_cast<std::uint8_t>(a & 0x8F) : dark_on_grey(a);
    default: return a;
  }
}

void show_screen(const ScreenImage& english, ColourMode colour_mode) {
  const ScreenImage& image = edition_image(english, current_edition());
  if (bios::display_info().text_segment == 0) bios::detect_adapter();
  machine::Machine& m = bios::pc();
  const bool mono = bios::display_info().text_segment == 0xB000;
  const bool retrace = bios::display_info().retrace_port != 0;
  machine::TextPage& page = m.text_page(mono);
  const Window w = window_of(image);
  CellReader reader(image);
  for (int r = 0; r < w.rows; ++r) {
    for (int c = 0; c < w.cols; ++c) {
      machine::Cell cell;
      if (!reader.next(cell)) return;
      cell.attr = transform_attribute(cell.attr, colour_mode);
      const int row0 = w.top - 1 + r, col0 = w.left - 1 + c;
      // A cell off the screen is dropped only after it has been read, so the cells after it keep
      // their places.
      if (row0 < 0 || row0 >= machine::kTextRows || col0 < 0 || col0 >= machine::kTextCols) continue;
      if (retrace) m.wait_for_retrace();  // a CGA shows snow when written during display
      page[row0 * machine::kTextCols + col0] = cell;
    }
  }
  m.touch();
}

// Finds the page by the address of its image, not by content, then takes the same index in the
// other edition's list. This relies on both lists having the same order; if their sizes differ, or
// the image is not in the list, the English page is returned.
const ScreenImage& edition_image(const ScreenImage& english, Edition edition) {
  if (edition == Edition::English) return english;
  const auto& ours = all_pages();
  const auto& theirs = all_pages(edition);
  if (theirs.size() != ours.size()) return english;
  for (std::size_t i = 0; i < ours.size(); ++i)
    if (ours[i].image == &english) return *theirs[i].image;
  return english;
}

std::vector<machine::Cell> decode_screen_image(const ScreenImage& image) {
  const Window w = window_of(image);
  std::vector<machine::Cell> cells;
  CellReader reader(image);
  machine::Cell cell;
  while (static_cast<int>(cells.size()) < w.rows * w.cols && reader.next(cell)) cells.push_back(cell);
  return cells;
}

}  // namespace screen
