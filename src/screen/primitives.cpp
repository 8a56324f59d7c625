// Lines, boxes, circles and arcs on the graphics page. Every routine works
// out first which part of its figure can reach the screen and only walks
// that part, so any coordinate, radius or angle (huge, negative, infinite,
// not a number) costs at most a screen's worth of pixels and never writes
// outside the picture.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bios/machine_access.h"
#include "machine/machine.h"
#include "screen/graphics_page.h"

namespace screen {
namespace {

using i64 = std::int64_t;

constexpr int kWidth = machine::kScreenWidth;
constexpr int kHeight = machine::kScreenHeight;
constexpr double kTwoPi = 6.283185307179586;

// Pixels are whole numbers; halves round away from zero.
double to_pixel(double v) { return std::round(v); }

void plot(i64 x, i64 y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  bios::pc().set_pixel(static_cast<int>(x), static_cast<int>(y), colour);
}

std::uint8_t colour_index(int colour) { return static_cast<std::uint8_t>(colour & 15); }

// Integer floor division for a positive divisor.
i64 floor_div(i64 a, i64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Within this range the exact integer line is drawn; the products below
// stay far inside 64 bits.
constexpr double kExactRange = 1 << 20;

// The line between two pixels: one pixel for each step along the longer
// axis, the other coordinate rounded to the nearest pixel (the pixels a
// Bresenham walk picks). Both ends are drawn. Only the steps whose long-axis
// coordinate is on the screen are walked.
void raster_line(i64 x1, i64 y1, i64 x2, i64 y2, std::uint8_t colour) {
  const bool steep = std::llabs(y2 - y1) > std::llabs(x2 - x1);
  i64 a1 = steep ? y1 : x1, b1 = steep ? x1 : y1;
  i64 a2 = steep ? y2 : x2, b2 = steep ? x2 : y2;
  if (a1 > a2) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const i64 n = a2 - a1, m = b2 - b1;
  const i64 last = (steep ? kHeight : kWidth) - 1;
  const i64 from = std::max<i64>(a1, 0), to = std::min<i64>(a2, last);
  for (i64 a = from; a <= to; ++a) {
    const i64 i = a - a1;
    const i64 b = n == 0 ? b1 : b1 + floor_div(2 * i * m + n, 2 * n);
    if (steep) {
      plot(b, a, colour);
    } else {
      plot(a, b, colour);
    }
  }
}

// Cuts the segment to the rectangle [lox, hix] x [loy, hiy], moving an end
// that lies outside onto the edge it crosses (Cohen-Sutherland); false when
// nothing of it lies inside. The coordinate of the edge is set exactly, and
// the other one is found from the fraction of the way there, which never
// overflows, measured from the nearer end: a far horizontal or vertical line stays exactly on its row or
// column. For a slanted line the error grows with the size of the far
// coordinates, staying far below the precision they were given in.
bool clip_segment(double& x1, double& y1, double& x2, double& y2, double lox, double loy, double hix,
                  double hiy) {
  enum : unsigned { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };
  const auto outcode = [&](double x, double y) {
    return (x < lox ? kLeft : 0u) | (x > hix ? kRight : 0u) | (y < loy ? kAbove : 0u) | (y > hiy ? kBelow : 0u);
  };
  unsigned c1 = outcode(x1, y1), c2 = outcode(x2, y2);
  // Each move puts an end on an edge it then stays inside of; four moves
  // per end at the very most.
  for (int moves = 0; moves < 8; ++moves) {
    if ((c1 | c2) == 0) return true;
    if (c1 & c2) return false;
    const bool first = c1 != 0;
    const unsigned c = first ? c1 : c2;
    double& x = first ? x1 : x2;
    double& y = first ? y1 : y2;
    const double ox = first ? x2 : x1, oy = first ? y2 : y1;  // the other end
    // The point on the edge, worked out from whichever end lies nearer it.
    const auto along = [](double from_a, double from_b, double to_a, double to_b, double edge) {
      const double t = (edge - from_a) / (to_a - from_a);
      if (t <= 0.5) return from_b + (to_b - from_b) * t;
      return to_b + (from_b - to_b) * ((edge - to_a) / (from_a - to_a));
    };
    if (c & (kLeft | kRight)) {
      const double edge = (c & kLeft) ? lox : hix;
      y = along(x, y, ox, oy, edge);
      x = edge;
    } else {
      const double edge = (c & kAbove) ? loy : hiy;
      x = along(y, x, oy, ox, edge);
      y = edge;
    }
    (first ? c1 : c2) = outcode(x, y);
  }
  return (c1 | c2) == 0;
}

// An infinite coordinate lies beyond everything; a finite stand-in keeps
// the clipping arithmetic clear of inf - inf.
double tame(double v) { return std::isinf(v) ? std::copysign(1e300, v) : v; }

void line(double x1, double y1, double x2, double y2, std::uint8_t colour) {
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  x1 = to_pixel(tame(x1));
  y1 = to_pixel(tame(y1));
  x2 = to_pixel(tame(x2));
  y2 = to_pixel(tame(y2));
  const auto near = [](double v) { return std::fabs(v) <= kExactRange; };
  if (!(near(x1) && near(y1) && near(x2) && near(y2))) {
    // A far end: cut the line to a margin around the screen first. The cut
    // ends land off the screen, so rounding them moves no visible pixel by
    // more than the rounding itself.
    constexpr double kMargin = 16;
    if (!clip_segment(x1, y1, x2, y2, -kMargin, -kMargin, kWidth + kMargin, kHeight + kMargin)) return;
    x1 = to_pixel(x1);
    y1 = to_pixel(y1);
    x2 = to_pixel(x2);
    y2 = to_pixel(y2);
  }
  raster_line(static_cast<i64>(x1), static_cast<i64>(y1), static_cast<i64>(x2), static_cast<i64>(y2), colour);
}

// A filled rectangle between two pixel corners, both included. Clamping a
// corner to just outside the screen keeps it on the same side, so the
// visible part is unchanged.
void fill_rect(double x1, double y1, double x2, double y2, std::uint8_t colour) {
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  const auto cx = [](double v) { return static_cast<i64>(std::clamp(to_pixel(v), -1.0, double(kWidth))); };
  const auto cy = [](double v) { return static_cast<i64>(std::clamp(to_pixel(v), -1.0, double(kHeight))); };
  i64 left = cx(x1), right = cx(x2), top = cy(y1), bottom = cy(y2);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  left = std::max<i64>(left, 0);
  top = std::max<i64>(top, 0);
  right = std::min<i64>(right, kWidth - 1);
  bottom = std::min<i64>(bottom, kHeight - 1);
  for (i64 y = top; y <= bottom; ++y)
    for (i64 x = left; x <= right; ++x) plot(x, y, colour);
}

// Which part of the ellipse to draw: all of it, or the arc from one angle
// counter-clockwise to another (radians in [0, 2 pi], 0 pointing right).
// Pixels within `slack` of an end still belong to the arc, so that an arc
// ending on an axis reaches the pixel on that axis.
struct ArcRange {
  bool whole = true;
  double start = 0, end = 0, slack = 0;
  bool contains(double angle) const {
    if (whole) return true;
    const double span = end >= start ? end - start : end - start + kTwoPi;
    double offset = std::fmod(angle - start, kTwoPi);
    if (offset < 0) offset += kTwoPi;
    return offset <= span + slack || offset >= kTwoPi - slack;
  }
};

// An angle of the arc brought into [0, 2 pi]. A full turn given in single
// precision lands a hair above 2 pi; it must stay a full turn, not shrink
// to nothing.
double arc_angle(double a) {
  a = std::fabs(a);
  if (a <= kTwoPi + 1e-6) return std::min(a, kTwoPi);
  return std::fmod(a, kTwoPi);
}

// The angle of an offset from the centre as seen on the ellipse: y grows
// downward on the screen, angles grow upward.
double offset_angle(double dx, double dy, double rx, double ry) {
  const double a = std::atan2(-dy / ry, dx / rx);
  return a < 0 ? a + kTwoPi : a;
}

// Offsets d = 0 .. limit along one axis whose pixel c + d or c - d lies on
// [0, size - 1], handed to `each` as signed offsets. At most a screen's
// width of them, however large c and limit are.
template <class Each>
void walk_offsets(double c, double limit, int size, Each&& each) {
  if (!(limit >= 0)) return;
  for (double side : {1.0, -1.0}) {
    double lo = side > 0 ? -c : c - (size - 1);
    double hi = side > 0 ? (size - 1) - c : c;
    lo = std::ceil(std::max(lo, 0.0));
    hi = std::floor(std::min(hi, limit));
    if (!(lo <= hi)) continue;
    const double count = std::min(hi - lo + 1, static_cast<double>(size + 1));
    for (int k = 0; k < count; ++k) each(side * (lo + k));
  }
}

// The outline of the ellipse with radii rx and ry around a pixel centre.
// Where the curve is flatter than 45 degrees one pixel is drawn per column
// and elsewhere one per row, each the pixel nearest the curve, so the
// outline has no gaps and passes through (cx +- rx, cy) and (cx, cy +- ry)
// rounded. Only offsets that can land on the screen are walked.
void raster_ellipse(double cx, double cy, double rx, double ry, ArcRange arc, std::uint8_t colour) {
  const auto put = [&](double dx, double dy) {
    const double x = cx + dx, y = cy + dy;
    if (!(x >= 0 && y >= 0 && x < kWidth && y < kHeight)) return;
    if (!arc.whole && !arc.contains(offset_angle(dx, dy, rx, ry))) return;
    plot(static_cast<i64>(x), static_cast<i64>(y), colour);
  };
  if (rx == 0 || ry == 0) {  // a circle of radius 0 is its centre
    if (cx >= 0 && cy >= 0 && cx < kWidth && cy < kHeight) plot(static_cast<i64>(cx), static_cast<i64>(cy), colour);
    return;
  }
  // Half a pixel, as an angle, where the angle changes fastest.
  arc.slack = 0.5 / std::min(rx, ry);
  const double diag = std::hypot(rx, ry);
  // Flat part: a pixel per column, near the top and bottom.
  walk_offsets(cx, rx * (rx / diag), kWidth, [&](double dx) {
    const double t = dx / rx;
    const double dy = std::round(ry * std::sqrt(std::max(0.0, 1 - t * t)));
    put(dx, dy);
    put(dx, -dy);
  });
  // Steep part: a pixel per row, near the left and right.
  walk_offsets(cy, ry * (ry / diag), kHeight, [&](double dy) {
    const double t = dy / ry;
    const double dx = std::round(rx * std::sqrt(std::max(0.0, 1 - t * t)));
    put(dx, dy);
    put(-dx, dy);
  });
}

// The shape every circle and arc has: round on a 4:3 monitor showing
// 640 x 350 pixels.
constexpr double kAspect = 187.0 / 256.0;

bool ellipse_centre(float x, float y, float r, double& cx, double& cy, double& rx, double& ry) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r) || r < 0) return false;
  cx = to_pixel(x);
  cy = to_pixel(y);
  rx = r;
  ry = r * kAspect;
  return true;
}

}  // namespace

void draw_line(float x1, float y1, float x2, float y2, int colour) { line(x1, y1, x2, y2, colour_index(colour)); }

void draw_box(float x1, float y1, float x2, float y2, int colour) {
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  const std::uint8_t c = colour_index(colour);
  fill_rect(x1, y1, x2, y1, c);
  fill_rect(x1, y2, x2, y2, c);
  fill_rect(x1, y1, x1, y2, c);
  fill_rect(x2, y1, x2, y2, c);
}

void fill_box(float x1, float y1, float x2, float y2, int colour) { fill_rect(x1, y1, x2, y2, colour_index(colour)); }

void draw_circle(float x, float y, float r, int colour) {
  double cx, cy, rx, ry;
  if (!ellipse_centre(x, y, r, cx, cy, rx, ry)) return;
  raster_ellipse(cx, cy, rx, ry, ArcRange{}, colour_index(colour));
}

void draw_arc(float x, float y, float r, int colour, float start, float end) {
  if (std::isnan(start) || std::isnan(end) || std::isinf(start) || std::isinf(end)) return;
  double cx, cy, rx, ry;
  if (!ellipse_centre(x, y, r, cx, cy, rx, ry)) return;
  const std::uint8_t c = colour_index(colour);
  const ArcRange arc{false, arc_angle(start), arc_angle(end), 0};
  raster_ellipse(cx, cy, rx, ry, arc, c);
  // A negative angle also joins its end of the arc to the centre.
  for (float a : {start, end}) {
    if (a >= 0) continue;
    const double t = arc_angle(a);
    line(cx, cy, cx + rx * std::cos(t), cy - ry * std::sin(t), c);
  }
}

}  // namespace screen
