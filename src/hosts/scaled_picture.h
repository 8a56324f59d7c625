// The 640 x 350 screen drawn at 4:3 into a pixel buffer of any size: the
// largest 4:3 rectangle that fits, centred, black bars around it, each
// buffer pixel showing the screen pixel under its centre. Only rows that
// changed are painted again, so a blinking cursor costs a few rows.
#pragma once

#include <cstdint>
#include <vector>

namespace hosts {

class ScaledPicture {
 public:
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
  };

  // A buffer of a new size: the next paint fills all of it.
  void resize(int width, int height);
  const Rect& picture() const { return picture_; }

  // Paints the screen (640 x 350 display colours 0-15, shown through `rgb`)
  // into `pixels`, `pitch` bytes a row, and returns the part of the buffer
  // that changed (empty when nothing did).
  Rect paint(const std::vector<std::uint8_t>& colours, const std::uint32_t (&rgb)[16], std::uint32_t* pixels,
             int pitch);

 private:
  void paint_row(int d, const std::vector<std::uint8_t>& colours, const std::uint32_t (&rgb)[16],
                 std::uint32_t* pixels, int pitch, bool same_as_above) const;

  int width_ = 0, height_ = 0;
  Rect picture_;
  std::vector<int> src_x_, src_y_;   // the screen column / row each picture pixel shows
  std::vector<std::uint8_t> shown_;  // what the buffer shows; empty: nothing yet
};

}  // namespace hosts
