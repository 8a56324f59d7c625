/*
 * Draws lines, boxes, circles and arcs on a graphics page and reads the shown pixels back, to pin
 * down rounding, clipping and the treatment of NaN, infinite and huge values. The drawing
 * functions take no page: a page must be constructed first, and they draw on the newest one, while
 * an older page keeps its pixels for comparison. Shapes are mostly compared as sets of yellow
 * pixels, where a total beside a count within a region proves that nothing was drawn elsewhere.
 * The last test compares a whole picture with a stored image.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "graphics_fixture.h"
#include "screen/graphics_page.h"

using testing_support::GraphicsPage;

namespace {

constexpr int kYellow = 14;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
using Pixels = std::set<std::pair<int, int>>;

// A set makes the result independent of the order of drawing, so two pages can be compared
// directly and a single pixel looked up.
Pixels yellow(const GraphicsPage& page) {
  const auto v = page.pixels_showing(kYellow);
  return Pixels(v.begin(), v.end());
}

struct Segment { int x1, y1, x2, y2; };

class LineTest : public testing::TestWithParam<Segment> {};

// One pixel per step along the longer axis, each within half a pixel of the
// true line, both ends drawn.
TEST_P(LineTest, DrawsBothEndsAndOnePixelPerStepNearTheLine) {
  const Segment s = GetParam();
  GraphicsPage page;
  screen::draw_line(s.x1, s.y1, s.x2, s.y2, kYellow);
  const Pixels px = yellow(page);
  EXPECT_TRUE(px.count({s.x1, s.y1}));
  EXPECT_TRUE(px.count({s.x2, s.y2}));
  const int dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  // The longer axis decides which coordinate advances by one for each pixel; at exactly 45 degrees
  // x is taken.
  const bool steep = std::abs(dy) > std::abs(dx);
  const int steps = std::max(std::abs(dx), std::abs(dy));
  // Both ends count, so the line from (10,10) to (100,10) has 90 steps and 91 pixels.
  ASSERT_EQ(px.size(), static_cast<std::size_t>(steps + 1));
  // Collects the distinct positions along the longer axis. Their number must equal that of the
  // pixels, which rules out two pixels on one step.
  std::set<int> majors;
  for (auto [x, y] : px) {
    majors.insert(steep ? y : x);
    // The segment of a single point has dx = 0, and the division below would give NaN.
    if (steps == 0) continue;
    if (steep) {
      const double ideal = s.x1 + double(dx) * (y - s.y1) / dy;
      EXPECT_LE(std::fabs(x - ideal), 0.5) << x << "," << y;
    } else {
      const double ideal = s.y1 + double(dy) * (x - s.x1) / dx;
      EXPECT_LE(std::fabs(y - ideal), 0.5) << x << "," << y;
    }
  }
  EXPECT_EQ(majors.size(), px.size());

  // Drawn the other way round it is the same line.
  GraphicsPage back;
  screen::draw_line(s.x2, s.y2, s.x1, s.y1, kYellow);
  // This fixes how ties are rounded. From (300,200) to (301,100) the true x at y = 150 is 300.5,
  // and both directions must settle on the same pixel.
  EXPECT_EQ(yellow(back), px);
}

INSTANTIATE_TEST_SUITE_P(AnySlope, LineTest,
                         testing::Values(Segment{10, 10, 100, 10}, Segment{10, 10, 10, 100}, Segment{10, 10, 100, 100},
                                         Segment{100, 20, 10, 50}, Segment{5, 300, 30, 5}, Segment{50, 50, 50, 50},
                                         Segment{0, 0, 639, 349}, Segment{639, 0, 0, 349}, Segment{300, 200, 301, 100},
                                         Segment{17, 3, 620, 4}));

TEST(Line, RoundsRealEndsToTheNearestPixel) {
  GraphicsPage page;
  screen::draw_line(10.4f, 20.5f, 30.6f, 20.5f, kYellow);
  const Pixels px = yellow(page);
  // 10.4 rounds to 10 and 30.6 to 31, which makes 22 columns; the half in 20.5 goes up to row 21.
  EXPECT_EQ(px.size(), 22u);
  EXPECT_TRUE(px.count({10, 21}));
  EXPECT_TRUE(px.count({31, 21}));
}

TEST(Line, PastTheRightEdgeIsCutWithoutWrapping) {
  GraphicsPage page;
  screen::draw_line(600, 100, 700, 100, kYellow);
  // Columns 600 to 639 remain. A line that ran on in memory would show up at the start of row 101,
  // which the next check excludes.
  EXPECT_EQ(yellow(page).size(), 40u);
  EXPECT_EQ(page.count_shown(kYellow, 0, 101, 639, 101), 0);
}

struct FarLine { float x1, y1, x2, y2; int row, column; };  // the row or column it must cover, else -1

class FarLineTest : public testing::TestWithParam<FarLine> {};

// The total and the count along the expected row or column must agree, so no pixel may lie off it.
// With -1 for both, the line misses the screen or has an end that is no usable number, and nothing
// may appear.
TEST_P(FarLineTest, CoversExactlyItsRowOrColumn) {
  const FarLine l = GetParam();
  GraphicsPage page;
  screen::draw_line(l.x1, l.y1, l.x2, l.y2, kYellow);
  const Pixels px = yellow(page);
  if (l.row >= 0) {
    EXPECT_EQ(px.size(), 640u);
    EXPECT_EQ(page.count_shown(kYellow, 0, l.row, 639, l.row), 640);
  } else if (l.column >= 0) {
    EXPECT_EQ(px.size(), 350u);
    EXPECT_EQ(page.count_shown(kYellow, l.column, 0, l.column, 349), 350);
  } else {
    EXPECT_TRUE(px.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    AnyCoordinates, FarLineTest,
    testing::Values(FarLine{-1000, 100, 2000, 100, 100, -1}, FarLine{-1e30f, 50, 1e30f, 50, 50, -1},
                    FarLine{-FLT_MAX, 0, FLT_MAX, 0, 0, -1}, FarLine{-kInf, 349, kInf, 349, 349, -1},
                    FarLine{320, -kInf, 320, kInf, -1, 320}, FarLine{639, 1e9f, 639, -1e9f, -1, 639},
                    FarLine{kNaN, 10, 20, 20, -1, -1}, FarLine{10, 10, 20, kNaN, -1, -1},
                    FarLine{-1e30f, -1e30f, -1e29f, -1e30f, -1, -1}, FarLine{700, -5, 5000, 400, -1, -1},
                    FarLine{-1, -1, -1, 500, -1, -1}, FarLine{kInf, kInf, kInf, kInf, -1, -1}));

TEST(Line, AFarSteepLineStaysNearItsTrueCourse) {
  GraphicsPage page;
  // Through (319.5, 175) with a slope of two million.
  screen::draw_line(0, -1e8f + 175, 639, 1e8f + 175, kYellow);
  const Pixels px = yellow(page);
  EXPECT_EQ(px.size(), 350u);
  // Over 350 rows the true x moves by only about a thousandth of a pixel, so one pixel is due in
  // each row; the tolerance admits just columns 319 and 320.
  for (auto [x, y] : px) EXPECT_NEAR(x, 319.5, 1.0) << y;
}

// Real coordinates, so that rounding is tested too: (9.6,20.4) and (29.5,39.5) must give the same
// box as (10,20) and (30,40).
struct Corners { float x1, y1, x2, y2; };

class BoxCorners : public testing::TestWithParam<Corners> {};

// The same box from (10,20)-(30,40) whichever corners are given in which order.
TEST_P(BoxCorners, IncludeBothCornersInAnyOrder) {
  const Corners c = GetParam();
  GraphicsPage outline;
  screen::draw_box(c.x1, c.y1, c.x2, c.y2, kYellow);
  const Pixels edge = yellow(outline);
  // Two rows of 21 pixels and two columns of 19 between them: 42 + 38 = 80.
  EXPECT_EQ(edge.size(), 80u);
  for (auto p : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}, {20, 20}, {10, 30}}) EXPECT_TRUE(edge.count(p));
  // One pixel inside the corner and one outside it: the outline is a single pixel thick and ends
  // at the given corner.
  EXPECT_FALSE(edge.count({11, 21}));
  EXPECT_FALSE(edge.count({31, 41}));

  GraphicsPage filled;
  screen::fill_box(c.x1, c.y1, c.x2, c.y2, kYellow);
  EXPECT_EQ(filled.count_shown(kYellow, 10, 20, 30, 40), 21 * 21);
  // With 441 pixels in the box and 441 on the page, nothing was painted outside.
  EXPECT_EQ(yellow(filled).size(), 441u);
}

INSTANTIATE_TEST_SUITE_P(AnyOrder, BoxCorners,
                         testing::Values(Corners{10, 20, 30, 40}, Corners{30, 40, 10, 20}, Corners{30, 20, 10, 40},
                                         Corners{10, 40, 30, 20}, Corners{9.6f, 20.4f, 29.5f, 39.5f}));

TEST(Box, OutlinePartlyOffTheScreenShowsOnlyItsVisibleEdges) {
  GraphicsPage page;
  screen::draw_box(-10, 100, 700, 200, kYellow);
  EXPECT_EQ(page.count_shown(kYellow, 0, 100, 639, 100), 640);
  EXPECT_EQ(page.count_shown(kYellow, 0, 200, 639, 200), 640);
  // Two rows of 640 and no more. Moving the sides at -10 and 700 to the edges of the screen,
  // instead of dropping them, would add pixels in columns 0 and 639.
  EXPECT_EQ(yellow(page).size(), 1280u);
}

TEST(Box, BadCoordinatesDrawNothingOrClip) {
  GraphicsPage page;
  screen::fill_box(kNaN, 0, 100, 100, kYellow);
  screen::draw_box(0, 0, kNaN, 100, kYellow);
  screen::fill_box(-kInf, -kInf, -1, -1, kYellow);
  screen::fill_box(640, 350, FLT_MAX, FLT_MAX, kYellow);
  // One check serves the four calls above. Two have a NaN corner, one ends at (-1,-1) and one
  // starts at (640,350), each just past a corner of the screen.
  EXPECT_TRUE(yellow(page).empty());
  // Infinite corners are valid limits here and are cut to the whole screen, unlike NaN.
  screen::fill_box(-kInf, -kInf, kInf, kInf, kYellow);
  EXPECT_EQ(yellow(page).size(), 640u * 350u);
}

// Pixels of a circle with radius 150 around (320,170); its vertical radius
// is 150 * 187/256 = 109.57.
TEST(Circle, RadiusOneFiftyPassesThroughItsFourExtremes) {
  GraphicsPage page;
  screen::draw_circle(320, 170, 150, kYellow);
  const Pixels px = yellow(page);
  EXPECT_TRUE(px.count({470, 170}));
  EXPECT_TRUE(px.count({170, 170}));
  // The starting values are far from the expected rows, so a circle without any pixel in column
  // 320 fails below.
  int top = 350, bottom = -1;
  for (auto [x, y] : px)
    if (x == 320) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  // The exact extremes are 170 - 109.57 = 60.43 and 170 + 109.57 = 279.57; one row of slack allows
  // for rounding.
  EXPECT_LE(std::abs(top - 60), 1);
  EXPECT_LE(std::abs(bottom - 280), 1);
  for (auto [x, y] : px) {
    EXPECT_GE(x, 170);
    EXPECT_LE(x, 470);
  }
}

TEST(Circle, IsAClosedOutlineOnTheEllipse) {
  GraphicsPage page;
  screen::draw_circle(320, 170, 150, kYellow);
  const Pixels px = yellow(page);
  const double rx = 150, ry = 150 * 187.0 / 256;
  for (auto [x, y] : px) {
    // Scaling each axis by its own radius puts the ellipse at distance 1. The tolerance is 0.75 /
    // 109.57 = 0.0068, which is three quarters of a pixel vertically and about one pixel
    // horizontally.
    const double rho = std::hypot((x - 320) / rx, (y - 170) / ry);
    EXPECT_NEAR(rho, 1.0, 0.75 / ry) << x << "," << y;
    // Mirrored about both axes.
    EXPECT_TRUE(px.count({640 - x, y}));
    // Reflection about the centre row is 2 * 170 - y, just as 2 * 320 - x is about the centre
    // column.
    EXPECT_TRUE(px.count({x, 340 - y}));
    // Every pixel has two neighbours: no gaps.
    int neighbours = 0;
    // The pixel itself, at nx = ny = 0, is not counted.
    for (int ny = -1; ny <= 1; ++ny)
      for (int nx = -1; nx <= 1; ++nx) neighbours += (nx || ny) && px.count({x + nx, y + ny});
    EXPECT_GE(neighbours, 2) << x << "," << y;
  }
}

TEST(Circle, RadiusZeroIsTheCentre) {
  GraphicsPage page;
  screen::draw_circle(100.4f, 50.6f, 0, kYellow);
  EXPECT_EQ(yellow(page), (Pixels{{100, 51}}));
}

TEST(Circle, PartlyOffTheScreenIsClippedWithoutWrapping) {
  GraphicsPage page;
  screen::draw_circle(630, 340, 40, kYellow);
  for (auto [x, y] : yellow(page)) {
    // The left extreme is 630 - 40 = 590 and the top is 340 - 29.2 = 310.8. Pixels wrapped from
    // the right or bottom edge would fall below these limits.
    EXPECT_GE(x, 590);
    EXPECT_GE(y, 310);
  }
  EXPECT_TRUE(yellow(page).count({590, 340}));
}

TEST(Circle, HugeRadiusShowsOnlyItsVisibleStretch) {
  GraphicsPage page;
  // The leftmost point of a circle a million pixels wide, at (320,170).
  screen::draw_circle(1e6f + 320, 170, 1e6f, kYellow);
  const Pixels px = yellow(page);
  EXPECT_TRUE(px.count({320, 170}));
  // At the bottom of the screen, 179 rows from the centre, the circle has bent away by only about
  // 0.03 pixel, so it looks like a vertical line with one pixel in each of the 350 rows.
  for (auto [x, y] : px) EXPECT_NEAR(x, 320, 1) << y;
  EXPECT_EQ(px.size(), 350u);
}

struct BadCircle { float x, y, r; };

class BadCircleTest : public testing::TestWithParam<BadCircle> {};

// Covers radii that are negative or not finite, centres that are not finite, and finite circles
// whose outline lies far off the screen. The arc gets positive angles, so no radius line is due.
TEST_P(BadCircleTest, DrawsNothing) {
  const BadCircle c = GetParam();
  GraphicsPage page;
  screen::draw_circle(c.x, c.y, c.r, kYellow);
  screen::draw_arc(c.x, c.y, c.r, kYellow, 1, 2);
  EXPECT_TRUE(yellow(page).empty());
}

INSTANTIATE_TEST_SUITE_P(
    AnyValues, BadCircleTest,
    testing::Values(BadCircle{320, 170, -50}, BadCircle{320, 170, kNaN}, BadCircle{320, 170, kInf},
                    BadCircle{320, 170, -kInf}, BadCircle{kNaN, 170, 50}, BadCircle{320, kInf, 50},
                    BadCircle{320, 170, FLT_MAX}, BadCircle{-FLT_MAX, FLT_MAX, FLT_MAX},
                    BadCircle{-1e30f, 170, 100}, BadCircle{320, 170, 1e30f}));

TEST(Arc, ZeroToPiIsTheUpperHalf) {
  GraphicsPage whole;
  screen::draw_circle(320, 170, 150, kYellow);
  GraphicsPage page;
  screen::draw_arc(320, 170, 150, kYellow, 0, 3.14159f);
  const Pixels arc = yellow(page);
  EXPECT_TRUE(arc.count({470, 170}));
  EXPECT_TRUE(arc.count({170, 170}));
  EXPECT_TRUE(arc.count({320, 60}));
  // Row 170 belongs to the arc, since both of its ends lie there; the pixels below that row must
  // be missing.
  for (auto [x, y] : yellow(whole)) EXPECT_EQ(arc.count({x, y}) == 1, y <= 170) << x << "," << y;
}

// The angles are in radians, counterclockwise from three o'clock. The expected part is a plain
// function pointer, which the lambdas in the table convert to because they capture nothing.
struct ArcCase {
  float start, end;
  bool (*inside)(int dx, int dy);  // which pixels of the circle the arc holds (dy up)
};

class ArcPart : public testing::TestWithParam<ArcCase> {};

TEST_P(ArcPart, HoldsTheCirclePixelsBetweenItsAngles) {
  const ArcCase a = GetParam();
  GraphicsPage whole;
  screen::draw_circle(320, 170, 100, kYellow);
  GraphicsPage page;
  screen::draw_arc(320, 170, 100, kYellow, a.start, a.end);
  const Pixels arc = yellow(page), circle = yellow(whole);
  for (auto [x, y] : circle) {
    // Screen rows grow downwards, so dy is reversed to match the direction of the angles.
    const int dx = x - 320, dy = 170 - y;
    if (dx == 0 || dy == 0) continue;  // the ends themselves
    EXPECT_EQ(arc.count({x, y}) == 1, a.inside(dx, dy)) << dx << "," << dy;
  }
  // An arc must reuse the pixels of the full circle, so that one drawn over the other leaves no
  // stray pixels.
  for (auto p : arc) EXPECT_TRUE(circle.count(p));
}

INSTANTIATE_TEST_SUITE_P(
    Quarters, ArcPart,
    testing::Values(
        ArcCase{0, 1.570796f, [](int dx, int dy) { return dx > 0 && dy > 0; }},
        ArcCase{1.570796f, 3.141593f, [](int dx, int dy) { return dx < 0 && dy > 0; }},
        ArcCase{3.141593f, 4.712389f, [](int dx, int dy) { return dx < 0 && dy < 0; }},
        // From three o'clock below round through 0: the right half.
        ArcCase{4.712389f, 1.570796f, [](int dx, int) { return dx > 0; }},
        ArcCase{0, 6.283185f, [](int, int) { return true; }},
        // Angles past a full turn come round again.
        ArcCase{6.283185f + 3.141593f, 6.283185f + 4.712389f, [](int dx, int dy) { return dx < 0 && dy < 0; }}));

TEST(Arc, NegativeAnglesDrawTheirRadiusLines) {
  GraphicsPage page;
  // The quarter from the top to the left, with both radius lines.
  screen::draw_arc(320, 170, 100, kYellow, -1.570796f, -3.141593f);
  // Vertical radius 100 * 187/256 = 73.05.
  EXPECT_EQ(page.count_shown(kYellow, 320, 97, 320, 170), 74);
  // Columns 220 to 320 with both ends make 101 pixels.
  EXPECT_EQ(page.count_shown(kYellow, 220, 170, 320, 170), 101);
  // Colour 5 is what the page shows where nothing has been drawn; these two pixels lie just past
  // the centre, where both lines must stop.
  EXPECT_EQ(page.shown_colour(320, 171), 5);
  EXPECT_EQ(page.shown_colour(321, 170), 5);
  // Lines and arc only: the quarter is not filled.
  EXPECT_EQ(page.shown_colour(280, 140), 5);

  GraphicsPage positive;
  screen::draw_arc(320, 170, 100, kYellow, 1.570796f, 3.141593f);
  // The counts stop at row 120 and column 240, short of the arc's own ends at row 97 and column
  // 220, so that only a radius line could be found.
  EXPECT_EQ(positive.count_shown(kYellow, 320, 120, 320, 170), 0);
  EXPECT_EQ(positive.count_shown(kYellow, 240, 170, 320, 170), 0);
  // Apart from the radius lines the two are the same arc.
  const Pixels arc = yellow(page);
  for (auto p : yellow(positive)) EXPECT_TRUE(arc.count(p));
}

TEST(Arc, OnlyTheNegativeEndGetsItsLine) {
  GraphicsPage page;
  // The sign only asks for the radius line, and the size gives the angle: 45 degrees without a
  // line, 135 degrees with one.
  screen::draw_arc(320, 170, 100, kYellow, 0.7853982f, -2.356194f);
  // The end at 135 degrees, up and to the left at (249,118), is joined to
  // the centre; the start at 45 degrees is not.
  EXPECT_EQ(page.shown_colour(300, 155), kYellow);
  EXPECT_EQ(page.shown_colour(270, 133), kYellow);
  EXPECT_EQ(page.shown_colour(340, 155), 5);
  EXPECT_EQ(page.shown_colour(370, 133), 5);
}

TEST(Arc, BadRadiusDrawsNoRadiusLinesEither) {
  GraphicsPage page;
  // Both angles are negative, so a radius line would appear if the radius were not rejected first.
  for (float r : {-50.0f, kNaN, kInf, -kInf}) screen::draw_arc(320, 170, r, kYellow, -1, -2);
  EXPECT_TRUE(yellow(page).empty());
}

TEST(Arc, HugeRadiusShowsOnlyItsRadiusLines) {
  GraphicsPage page;
  screen::draw_arc(320, 170, 1e30f, kYellow, -1.570796f, -3.141593f);
  // The arc itself is far away, but its radius lines are cut at the screen edges: 171 pixels up
  // and 321 to the left. They share the centre, hence 491 in all.
  EXPECT_EQ(page.count_shown(kYellow, 320, 0, 320, 170), 171);
  EXPECT_EQ(page.count_shown(kYellow, 0, 170, 320, 170), 321);
  EXPECT_EQ(yellow(page).size(), 491u);
}

// NaN and infinity are each tried as the start or the end, since one unusable angle must be enough
// to suppress the whole arc.
TEST(Arc, BadAnglesDrawNothing) {
  GraphicsPage page;
  screen::draw_arc(320, 170, 100, kYellow, kNaN, 1);
  screen::draw_arc(320, 170, 100, kYellow, 0, kNaN);
  screen::draw_arc(320, 170, 100, kYellow, -kInf, 1);
  screen::draw_arc(320, 170, 100, kYellow, 0, kInf);
  EXPECT_TRUE(yellow(page).empty());
}

TEST(Arc, HugeAnglesStayOnTheCircle) {
  GraphicsPage whole;
  screen::draw_circle(320, 170, 100, kYellow);
  GraphicsPage page;
  // The negative end also asks for a radius line, which is why pixels inside the circle are
  // accepted below.
  screen::draw_arc(320, 170, 100, kYellow, 1e30f, -FLT_MAX);
  const Pixels arc = yellow(page), circle = yellow(whole);
  // Without a minimum, an empty page would pass the loop below.
  EXPECT_GT(arc.size(), 70u);
  for (auto p : arc) {
    const int dx = p.first - 320, dy = p.second - 170;
    // Either on the circle or on the radius line to the end.
    EXPECT_TRUE(circle.count(p) || std::hypot(dx / 100.0, dy / 73.05) <= 1.0) << dx << "," << dy;
  }
}

}  // namespace

namespace {

// The exact pixels of the figures the lessons draw most: circles, arcs with
// and without radius lines, slanted lines and boxes on the framed page.
TEST(PrimitivesGolden, FiguresOnTheFramedPage) {
  GraphicsPage page;
  screen::draw_framed_page(std::nullopt, 0, kYellow);
  screen::draw_circle(170, 150, 100, 15);
  screen::draw_arc(170, 150, 40, kYellow, 0, 3.14159f);
  // Negative angles, so this arc from 30 to 120 degrees brings both of its radius lines into the
  // picture.
  screen::draw_arc(170, 150, 60, 11, -0.5235988f, -2.094395f);
  screen::draw_line(320, 60, 600, 280, 12);
  screen::draw_line(600, 60, 330, 70, 10);
  screen::draw_line(330, 280, 340, 60, 9);
  screen::draw_box(380, 120, 560, 200, 15);
  // The x corners are given from right to left on purpose.
  screen::fill_box(470, 220, 400, 260, 1);
  // The end is smaller than the start, so the arc passes through angle 0 and forms the right half.
  screen::draw_arc(470, 160, 30, 13, 4.712389f, 1.570796f);
  // An empty result means that the picture matches; otherwise the text describes the difference.
  const std::string diff = testing_support::compare_png_with_golden(page.screenshot_png(), "primitives_figures");
  EXPECT_TRUE(diff.empty()) << diff;
}

}  // namespace
