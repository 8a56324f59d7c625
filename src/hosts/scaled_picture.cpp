/*
 * resize works out where the picture lies and builds two tables giving the screen column and row
 * behind each picture pixel, and paint only looks them up. A copy of the colours last painted
 * decides how much is drawn: while it is empty the whole buffer is filled, bars included, and
 * afterwards only the band of changed rows. Another palette or buffer alone brings no repaint, but
 * resize does.
 */
#include "hosts/scaled_picture.h"

#include <algorithm>
#include <cstring>

#include "machine/machine.h"

namespace hosts {

using machine::kScreenHeight;
using machine::kScreenWidth;

void ScaledPicture::resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // 4:3: a width of 4k and a height of 3k, as large as fits.
  const int k = std::min(width_ / 4, height_ / 3);
  // For 1000 x 600, k is min(250, 200) = 200, so the picture is 800 x 600 at x = 100, y = 0.
  picture_ = Rect{(width_ - 4 * k) / 2, (height_ - 3 * k) / 2, 4 * k, 3 * k};
  src_x_.resize(picture_.w);
  src_y_.resize(picture_.h);
  // The centre (i + 1/2) / w is doubled to stay in whole numbers: at w = 1280, pixel 3 shows
  // column 7 * 640 / 2560 = 1. The result stays below the screen width.
  for (int i = 0; i < picture_.w; ++i) src_x_[i] = static_cast<int>((2LL * i + 1) * kScreenWidth / (2LL * picture_.w));
  for (int i = 0; i < picture_.h; ++i) src_y_[i] = static_cast<int>((2LL * i + 1) * kScreenHeight / (2LL * picture_.h));
  shown_.clear();
}

void ScaledPicture::paint_row(int d, const std::vector<std::uint8_t>& colours, const std::uint32_t (&rgb)[16],
                              std::uint32_t* pixels, int pitch, bool same_as_above) const {
  // The pitch counts bytes, so the step down is made on a byte pointer.
  auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                               static_cast<std::ptrdiff_t>(picture_.y + d) * pitch) + picture_.x;
  if (same_as_above) {
    std::memcpy(row, reinterpret_cast<const std::uint8_t*>(row) - pitch, picture_.w * sizeof(std::uint32_t));
    return;
  }
  const std::uint8_t* src = &colours[static_cast<std::size_t>(src_y_[d]) * kScreenWidth];
  for (int i = 0; i < picture_.w; ++i) row[i] = rgb[src[src_x_[i]] & 15];
}

ScaledPicture::Rect ScaledPicture::paint(const std::vector<std::uint8_t>& colours, const std::uint32_t (&rgb)[16],
                                         std::uint32_t* pixels, int pitch) {
  if (colours.size() != static_cast<std::size_t>(kScreenWidth * kScreenHeight) || picture_.h == 0) return {};
  if (shown_.empty()) {
    for (int y = 0; y < height_; ++y)
      std::fill_n(reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * pitch),
                  width_, rgb[0]);  // display colour 0 is black
    for (int d = 0; d < picture_.h; ++d) paint_row(d, colours, rgb, pixels, pitch, d > 0 && src_y_[d] == src_y_[d - 1]);
    shown_ = colours;
    return Rect{0, 0, width_, height_};
  }
  // The band of screen rows that differ from what is shown.
  int first = -1, last = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth;
    if (std::memcmp(&colours[at], &shown_[at], kScreenWidth) != 0) {
      if (first < 0) first = y;
      last = y;
    }
  }
  if (first < 0) return {};
  // src_y_ never decreases, so binary search finds the picture rows. At a picture height of 1050,
  // screen rows 10 to 12 give d0 = 30 and d1 = 39.
  const int d0 = static_cast<int>(std::lower_bound(src_y_.begin(), src_y_.end(), first) - src_y_.begin());
  const int d1 = static_cast<int>(std::upper_bound(src_y_.begin(), src_y_.end(), last) - src_y_.begin());
  for (int d = d0; d < d1; ++d) paint_row(d, colours, rgb, pixels, pitch, d > d0 && src_y_[d] == src_y_[d - 1]);
  shown_ = colours;
  return Rect{picture_.x, picture_.y + d0, picture_.w, d1 - d0};
}

}  // namespace hosts
