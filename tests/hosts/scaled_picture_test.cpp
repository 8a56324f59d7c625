#include "hosts/scaled_picture.h"

#include <gtest/gtest.h>

#include <random>

#include "machine/machine.h"

namespace {

using hosts::ScaledPicture;
using machine::kScreenHeight;
using machine::kScreenWidth;

constexpr std::uint32_t kRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

std::vector<std::uint8_t> random_screen(unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<std::uint8_t> v(kScreenWidth * kScreenHeight);
  for (auto& c : v) c = static_cast<std::uint8_t>(gen() % 16);
  return v;
}

struct Buffer {
  int w, h, pitch;
  std::vector<std::uint32_t> px;
  Buffer(int w_, int h_, int pad = 3) : w(w_), h(h_), pitch((w_ + pad) * 4), px((w_ + pad) * h_, 0xDEADBEEF) {}
  std::uint32_t at(int x, int y) const { return px[y * (pitch / 4) + x]; }
};

// Sampling the middle of each screen pixel's block in the picture gives the
// screen back, at every size from 1 x up: what lets the window tests compare
// screenshots with the headless PNGs pixel for pixel.
TEST(ScaledPicture, SamplingThePictureGivesTheScreenBack) {
  const auto screen = random_screen(1);
  for (auto [w, h] :
       {std::pair{640, 480}, {1280, 960}, {1280, 1024}, {1366, 768}, {800, 600}, {1001, 777}, {3840, 2160}}) {
    Buffer b(w, h);
    ScaledPicture p;
    p.resize(w, h);
    const auto r = p.paint(screen, kRgb, b.px.data(), b.pitch);
    EXPECT_EQ(r, (ScaledPicture::Rect{0, 0, w, h}));
    const auto pic = p.picture();
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const int bx = pic.x + static_cast<int>((x + 0.5) * pic.w / kScreenWidth);
        const int by = pic.y + static_cast<int>((y + 0.5) * pic.h / kScreenHeight);
        wrong += b.at(bx, by) != kRgb[screen[y * kScreenWidth + x]];
      }
    EXPECT_EQ(wrong, 0) << w << "x" << h;
  }
}

// The picture is the largest 4:3 rectangle that fits, centred, with black
// all around it.
TEST(ScaledPicture, FourByThreeInTheMiddleWithBlackBars) {
  const std::vector<std::uint8_t> white(kScreenWidth * kScreenHeight, 15);
  for (auto [w, h, want] : {std::tuple{1280, 1024, ScaledPicture::Rect{0, 32, 1280, 960}},
                            {1920, 1080, ScaledPicture::Rect{240, 0, 1440, 1080}},
                            {640, 480, ScaledPicture::Rect{0, 0, 640, 480}}}) {
    Buffer b(w, h);
    ScaledPicture p;
    p.resize(w, h);
    p.paint(white, kRgb, b.px.data(), b.pitch);
    EXPECT_EQ(p.picture(), want) << w << "x" << h;
    int black = 0, whites = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        black += b.at(x, y) == 0x000000;
        whites += b.at(x, y) == 0xFFFFFF;
      }
    EXPECT_EQ(whites, want.w * want.h) << w << "x" << h;
    EXPECT_EQ(black, w * h - want.w * want.h) << w << "x" << h;
  }
}

// After a change only the rows showing the changed screen rows are painted
// again, and the buffer is then what a fresh paint of the new screen gives.
TEST(ScaledPicture, RepaintsOnlyTheChangedRows) {
  auto screen = random_screen(2);
  Buffer b(1280, 1024);
  ScaledPicture p;
  p.resize(b.w, b.h);
  p.paint(screen, kRgb, b.px.data(), b.pitch);
  EXPECT_EQ(p.paint(screen, kRgb, b.px.data(), b.pitch).h, 0);

  // A column of one text row (screen rows 100 to 113) changes colour.
  const Buffer before = b;
  for (int y = 100; y <= 113; ++y) screen[y * kScreenWidth + 17] ^= 1;
  const auto r = p.paint(screen, kRgb, b.px.data(), b.pitch);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.w, 1280);
  // The band is exactly the buffer rows that differ: about 14 x 2.74 of them.
  int first = -1, last = -1;
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x)
      if (b.at(x, y) != before.at(x, y)) {
        if (first < 0) first = y;
        last = y;
      }
  EXPECT_EQ(r.y, first);
  EXPECT_EQ(r.y + r.h - 1, last);
  EXPECT_NEAR(r.h, 14 * 960 / 350.0, 1.0);

  Buffer fresh(1280, 1024);
  ScaledPicture q;
  q.resize(fresh.w, fresh.h);
  q.paint(screen, kRgb, fresh.px.data(), fresh.pitch);
  EXPECT_TRUE(b.px == fresh.px);
}

// A new size paints everything again.
TEST(ScaledPicture, ResizePaintsWhole) {
  const auto screen = random_screen(3);
  Buffer b(800, 600);
  ScaledPicture p;
  p.resize(b.w, b.h);
  p.paint(screen, kRgb, b.px.data(), b.pitch);
  p.resize(b.w, b.h);
  EXPECT_EQ(p.paint(screen, kRgb, b.px.data(), b.pitch), (ScaledPicture::Rect{0, 0, 800, 600}));
}

}  // namespace
