// The triangles demonstration page by page: labels, highlights, arrows,
// annotations with their arcs, the flushes and cues between the pages.
#include "lesson_routines/quadrant_triangles_demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "hosts/headless/headless_run.h"
#include "lesson_routines/ray_rotation_demo.h"
#include "screen/edition.h"
#include "graphics_fixture.h"
#include "wait_recorder.h"

using namespace testing_support;

namespace {

constexpr int kPages = 12;

// The edition shown for as long as this lives; English again after it.
struct EditionShown {
  explicit EditionShown(screen::Edition e) { screen::set_edition(e); }
  ~EditionShown() { screen::set_edition(screen::Edition::English); }
  EditionShown(const EditionShown&) = delete;
  EditionShown& operator=(const EditionShown&) = delete;
};

// The rotation demonstration, then this one, on the lesson's page; every
// page of both is left with "x".
struct TrianglesRun {
  RecordedRun r;
  std::vector<std::uint8_t> four_triangles;  // as the rotation left them
  bool ended_at_key_wait;

  explicit TrianglesRun(const std::string& script, screen::Edition edition = screen::Edition::English)
      : r(script), ended_at_key_wait(r.run([this, edition] {
          const EditionShown shown(edition);
          circle_lesson_page();
          lesson_routines::ray_rotation_demo();
          four_triangles = r.pc.pixels();
          lesson_routines::quadrant_triangles_demo();
        })) {}

  // The record at which page p (1 to 11) waits, or the end for page 12.
  std::size_t page(int p) const {
    const auto keys = r.key_waits();
    return p <= 11 ? keys.at(4 + p - 1) : r.host.waits.size() - 1;
  }
  const std::string& screen(int p) const { return r.host.waits[page(p)].screen; }
  std::vector<std::uint8_t> pixels(int p) const { return r.pixels_at(page(p)); }
};

std::string keys(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "x ";
  return s;
}

const TrianglesRun& whole_run() {
  static const TrianglesRun run(keys(4 + 11));
  return run;
}

TEST(QuadrantTrianglesDemo, RunsTwelvePagesWithElevenWaitsAndReturns) {
  const TrianglesRun& t = whole_run();
  EXPECT_FALSE(t.ended_at_key_wait);
  EXPECT_EQ(t.r.key_waits().size(), 15u);
  TrianglesRun short_of_one(keys(4 + 10));
  EXPECT_TRUE(short_of_one.ended_at_key_wait);
}

TEST(QuadrantTrianglesDemo, FirstPageDrawsNothingButItsNarration) {
  const TrianglesRun& t = whole_run();
  const auto px = t.pixels(1);
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    for (int x = 0; x < machine::kScreenWidth; ++x) {
      const std::size_t i = y * machine::kScreenWidth + x;
      if (px[i] != t.four_triangles[i]) {
        ASSERT_TRUE(y >= 224 && y < 294) << x << "," << y;
      }
    }
  }
  EXPECT_NE(text_in(t.screen(1), 17, 11, 5), "     ");
}

struct Label {
  int pixel_row, column;
  const char* text;  // code page 437
  int page;          // drawn on
  int erased_on;     // or 0
};

const Label kLabels[] = {
    {112, 40, "A", 2, 0},       {112, 50, "C", 2, 0},          {55, 50, "B", 2, 0},
    {55, 53, "(x,y)", 2, 9},    {112, 30, "C", 3, 0},          {55, 30, "B", 3, 0},
    {55, 22, "(-x,y)", 3, 9},   {172, 30, "B", 4, 0},          {172, 21, "(-x,-y)", 4, 9},
    {172, 50, "B", 5, 0},       {172, 53, "(x,-y)", 5, 9},
    {85, 46, "\x1E", 8, 0},     {110, 46, "\x1F", 8, 0},       // the arrows' heads
    {85, 34, "\x1E", 10, 0},    {110, 34, "\x1F", 10, 0},
    {120, 34, "\x1E", 11, 0},   {143, 34, "\x1F", 11, 0},
    {120, 46, "\x1E", 12, 0},   {143, 46, "\x1F", 12, 0},
};

TEST(QuadrantTrianglesDemo, LabelsAppearOnTheirPagesAndCoordinatesGoOnPage9) {
  const TrianglesRun& t = whole_run();
  for (const Label& l : kLabels) {
    SCOPED_TRACE(std::string(l.text) + " of page " + std::to_string(l.page));
    const int colour = l.text[0] < ' ' ? 3 : 14;
    EXPECT_FALSE(glyphs_drawn(t.pixels(l.page - 1), 8 * (l.column - 1), l.pixel_row, l.text, colour));
    EXPECT_TRUE(glyphs_drawn(t.pixels(l.page), 8 * (l.column - 1), l.pixel_row, l.text, colour));
    if (l.erased_on) {
      EXPECT_TRUE(glyphs_drawn(t.pixels(l.erased_on - 1), 8 * (l.column - 1), l.pixel_row, l.text, colour));
      EXPECT_TRUE(glyphs_drawn(t.pixels(l.erased_on), 8 * (l.column - 1), l.pixel_row, l.text, 5));
    } else if (std::string(l.text) != "A") {
      EXPECT_TRUE(glyphs_drawn(t.pixels(kPages), 8 * (l.column - 1), l.pixel_row, l.text, colour));
    }
  }
  // "A" is written again wherever a line or an arc has crossed it.
  EXPECT_TRUE(glyphs_drawn(t.pixels(kPages), 8 * (40 - 1), 112, "A", 14));
}

// French writes a point with a semicolon, its comma being the decimal
// comma: each point is drawn and erased in the edition's own way.
TEST(QuadrantTrianglesDemo, PointsAreWrittenAsTheEditionWritesThem) {
  const TrianglesRun t(keys(4 + 11), screen::Edition::French);
  const Label kPoints[] = {
      {55, 53, "(x;y)", 2, 9}, {55, 22, "(-x;y)", 3, 9}, {172, 21, "(-x;-y)", 4, 9}, {172, 53, "(x;-y)", 5, 9}};
  for (const Label& l : kPoints) {
    SCOPED_TRACE(l.text);
    const int x = 8 * (l.column - 1);
    EXPECT_FALSE(glyphs_drawn(t.pixels(l.page - 1), x, l.pixel_row, l.text, 14));
    EXPECT_TRUE(glyphs_drawn(t.pixels(l.page), x, l.pixel_row, l.text, 14));
    EXPECT_TRUE(glyphs_drawn(t.pixels(l.erased_on), x, l.pixel_row, l.text, 5));
  }
}

struct Annotation {
  int row, column;
  const char* text;
  int page;
};

const Annotation kAnnotations[] = {
    {3, 61, "  QUADRANT I", 9},      {5, 61, "ANGLE A   =  45°", 9},   {6, 61, "REF ANGLE =  45°", 9},
    {3, 8, "  QUADRANT II", 10},     {5, 8, "ANGLE A   = 135°", 10},   {6, 8, "REF ANGLE =  45°", 10},
    {11, 8, "  QUADRANT III", 11},   {13, 8, "ANGLE A   = 225°", 11},  {14, 8, "REF ANGLE =  45°", 11},
    {11, 61, "  QUADRANT IV", 12},   {13, 61, "ANGLE A   = 315°", 12}, {14, 61, "REF ANGLE =  45°", 12},
};

// Counts the characters of UTF-8 text.
int length_of(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(QuadrantTrianglesDemo, EachQuadrantIsAnnotatedOnItsPage) {
  const TrianglesRun& t = whole_run();
  for (const Annotation& a : kAnnotations) {
    SCOPED_TRACE(a.text);
    const int len = length_of(a.text);
    EXPECT_EQ(text_in(t.screen(a.page - 1), a.row, a.column, len), std::string(len, ' '));
    for (int p = a.page; p <= kPages; ++p) EXPECT_EQ(text_in(t.screen(p), a.row, a.column, len), a.text);
  }
}

// A point on the arc of angle A, away from the axes and the hypotenuse.
struct ArcPoint {
  int page;
  float radius;
  float degrees;
};

TEST(QuadrantTrianglesDemo, ArcsOfAngleAGrowOutwardQuadrantByQuadrant) {
  const TrianglesRun& t = whole_run();
  const ArcPoint points[] = {{9, 25, 20}, {10, 30, 110}, {11, 35, 200}, {12, 40, 290}};
  for (const ArcPoint& a : points) {
    SCOPED_TRACE("page " + std::to_string(a.page));
    const float rad = a.degrees * 3.141593f / 180;
    const int x = static_cast<int>(std::lround(315 + a.radius * std::cos(rad)));
    const int y = static_cast<int>(std::lround(120 - a.radius * 187.0f / 256 * std::sin(rad)));
    EXPECT_FALSE(colour_near(t.pixels(a.page - 1), x, y, 12));
    EXPECT_TRUE(colour_near(t.pixels(a.page), x, y, 12));
  }
}

TEST(QuadrantTrianglesDemo, QuadrantThreeThenTwoAreHighlighted) {
  const TrianglesRun& t = whole_run();
  struct Probe {
    int x, y;
    int colours[4];  // at pages 5, 6, 7 and 8
  };
  const Probe probes[] = {
      {245, 146, {12, 15, 12, 12}},  // quadrant III: the vertical leg
      {280, 146, {12, 15, 12, 12}},  //   the hypotenuse, halfway
      {280, 120, {5, 15, 15, 12}},   //   the horizontal leg, a row under the axis, shared with II
      {245, 94, {12, 12, 15, 12}},   // quadrant II: the vertical leg
  };
  for (const Probe& pr : probes) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(std::to_string(pr.x) + "," + std::to_string(pr.y) + " on page " + std::to_string(5 + k));
      EXPECT_EQ(t.pixels(5 + k)[pr.y * machine::kScreenWidth + pr.x], pr.colours[k]);
    }
  }
}

TEST(QuadrantTrianglesDemo, ReferenceAngleArrowsSpanAxisToHypotenuse) {
  const TrianglesRun& t = whole_run();
  struct Arrow {
    int x, y1, y2, page;
  };
  for (const Arrow& a : {Arrow{363, 87, 115, 8}, Arrow{267, 92, 112, 10}, Arrow{267, 125, 150, 11},
                         Arrow{363, 120, 150, 12}}) {
    SCOPED_TRACE("page " + std::to_string(a.page));
    const auto before = t.pixels(a.page - 1);
    const auto after = t.pixels(a.page);
    for (int y = a.y1; y <= a.y2; ++y) EXPECT_EQ(after[y * machine::kScreenWidth + a.x], 3) << y;
    EXPECT_NE(before[(a.y1 + a.y2) / 2 * machine::kScreenWidth + a.x], 3);
  }
}

TEST(QuadrantTrianglesDemo, NarrationBandOnEachPage) {
  const TrianglesRun& t = whole_run();
  const auto band = [&t](int p) {
    std::string s;
    for (int row = 17; row <= 22; ++row) s += text_in(t.screen(p), row, 3, 76) + "\n";
    return s;
  };
  const std::string empty = [] {
    std::string s;
    for (int row = 17; row <= 22; ++row) s += std::string(76, ' ') + "\n";
    return s;
  }();
  // Pages with narration of their own write it from column 11; the others
  // keep page 2's lines or, from page 9 on, leave the band empty.
  for (int p : {1, 2, 5, 6, 7, 8}) {
    SCOPED_TRACE("page " + std::to_string(p));
    EXPECT_EQ(text_in(t.screen(p), 17, 10, 1), " ");
    EXPECT_NE(text_in(t.screen(p), 17, 11, 1), " ");
    // Every line ends by column 75, where the box that clears the band ends.
    for (int row = 17; row <= 22; ++row) EXPECT_EQ(text_in(t.screen(p), row, 76, 3), "   ") << row;
    if (p > 1) {
      EXPECT_NE(band(p), band(p - 1));
    }
  }
  EXPECT_EQ(band(3), band(2));
  EXPECT_EQ(band(4), band(2));
  for (int p : {9, 10, 11, 12}) EXPECT_EQ(band(p), empty) << p;
  EXPECT_EQ(text_in(t.screen(6), 21, 11, 19), "cause  c² = a² + b²");
}

TEST(QuadrantTrianglesDemo, KeyboardIsFlushedAfterEveryPageButPages2_4And9) {
  const TrianglesRun& t = whole_run();
  // Keys left typed when each page waits (the first holds the rotation's
  // last key, which that routine leaves to the lesson).
  const std::size_t expected[kPages] = {1, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0};
  for (int p = 1; p <= kPages; ++p) EXPECT_EQ(t.r.host.waits[t.page(p)].keys_buffered, expected[p - 1]) << p;
}

TEST(QuadrantTrianglesDemo, EveryKeySoundsThePageTurnCue) {
  TrianglesRun t(keys(4 + 11));
  const auto sounds = t.r.sounds();
  for (int p = 1; p <= 11; ++p) {
    std::string words;
    for (std::size_t i = t.r.host.waits[t.page(p)].sounds; i < t.r.host.waits[t.page(p + 1)].sounds; ++i) {
      char word[32];
      std::snprintf(word, sizeof word, "%g/%g ", sounds[i].freq_hz,
                    static_cast<double>(sounds[i].length) / machine::kCyclesPerTick);
      words += word;
    }
    EXPECT_EQ(words, "100/2 75/1 ") << "after page " << p;
  }
}

TEST(QuadrantTrianglesDemo, FigureAfterPage12MatchesItsGoldenImage) {
  TrianglesRun t(keys(4 + 11));
  ASSERT_FALSE(t.ended_at_key_wait);
  EXPECT_EQ(compare_png_with_golden(hosts::screenshot_png(t.r.pc, t.r.host.now()), "quadrant_triangles_page_12"), "");
}

}  // namespace
