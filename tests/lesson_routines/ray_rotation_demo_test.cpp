// The ray rotation: the three sweeps step by step on the clock, the angle
// label and captions between them, the tones, and the figure it leaves.
#include "lesson_routines/ray_rotation_demo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "hosts/headless/headless_run.h"
#include "graphics_fixture.h"
#include "wait_recorder.h"

using namespace testing_support;

namespace {

constexpr machine::Cycles kTick = machine::kCyclesPerTick;
constexpr double kAspect = 187.0 / 256.0;

struct Step {
  int degrees;
  int colour;  // 12 drawn, 5 erased
};

// The 216 steps of the three sweeps, in order.
std::vector<Step> expected_steps() {
  std::vector<Step> s;
  for (int d = 1; d <= 356; d += 5) s.push_back({d, 12});
  for (int d = 1; d <= 356; d += 5) s.push_back({d, 5});
  for (int d = 360; d >= 5; d -= 5) s.push_back({d, 12});
  return s;
}

// Where a pixel lies as seen from the circle's centre, with the vertical
// squeeze of the screen undone: radius in pixels and angle in degrees.
double radius_of(const PixelChange& c) {
  return std::hypot(c.x - 315.0, (120.0 - c.y) / kAspect);
}
double degrees_of(const PixelChange& c) {
  double a = std::atan2((120.0 - c.y) / kAspect, c.x - 315.0) * 180 / std::numbers::pi;
  return a < 0 ? a + 360 : a;
}

// The records of the sweep steps: the waits for time between the key that
// starts the animation and the wait after it, leaving out the ones before
// the first step has drawn anything (the page-turn cue's).
std::vector<std::size_t> sweep_steps(const RecordedRun& r) {
  const auto keys = r.key_waits();
  std::vector<std::size_t> out;
  for (std::size_t i = keys.at(1) + 1; i < keys.at(2); ++i) {
    if (out.empty() && r.host.waits[i].changes.empty()) continue;
    out.push_back(i);
  }
  return out;
}

// The whole demonstration on the lesson's page, four keys.
struct DemoRun {
  RecordedRun r;
  bool ended_at_key_wait;
  explicit DemoRun(const std::string& script = "x x x x", std::uint32_t start_tick = 0)
      : r(script, start_tick), ended_at_key_wait(run(r)) {}

  static bool run(RecordedRun& r) {
    // The whole demonstration takes about 15 seconds; a wait that never
    // ends shows as a run far longer than that.
    r.host.inner.key_wait_limit = machine::seconds(60);
    return r.run([] {
      circle_lesson_page();
      lesson_routines::ray_rotation_demo();
    });
  }
};

TEST(RayRotationDemo, EachSweepDrawsItsSeventyTwoRaysOnePerTick) {
  DemoRun demo;
  ASSERT_FALSE(demo.ended_at_key_wait);
  const auto& waits = demo.r.host.waits;
  const auto steps = sweep_steps(demo.r);
  const auto expected = expected_steps();
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const WaitRecord& w = waits[steps[k]];
    SCOPED_TRACE("step " + std::to_string(k) + ", " + std::to_string(expected[k].degrees) + " degrees");
    ASSERT_EQ(w.kind, machine::WaitKind::Busy);
    // Each step ends at the next tick, the steps at consecutive ticks.
    ASSERT_TRUE(w.deadline);
    EXPECT_EQ(*w.deadline, (w.start / kTick + 1) * kTick);
    if (k > 0) {
      EXPECT_EQ(*w.deadline, *waits[steps[k - 1]].deadline + kTick);
    }

    // The ray of this step, between the centre and the arc: its pixels
    // within 2 degrees of the step's angle, and on average within 3/4.
    int ray_pixels = 0;
    double off = 0;
    for (const PixelChange& c : w.changes) {
      if (c.to != expected[k].colour || radius_of(c) < 30 || radius_of(c) > 90) continue;
      ++ray_pixels;
      double d = degrees_of(c) - expected[k].degrees;
      d -= 360 * std::round(d / 360);
      off += d;
      EXPECT_LE(std::fabs(d), 2.0) << c.x << "," << c.y;
    }
    if (ray_pixels > 0) {
      EXPECT_LE(std::fabs(off / ray_pixels), 0.75);
    }
    if (expected[k].degrees == 360) {
      // The ray lies on the 0 degree ray, which is there already; the step
      // brings back the whole circle that the erasing sweep took away.
      int arc_pixels = 0;
      for (const PixelChange& c : w.changes)
        if (c.to == 12 && std::fabs(radius_of(c) - 100) < 2.5) ++arc_pixels;
      EXPECT_GT(arc_pixels, 300);
    } else {
      EXPECT_GE(ray_pixels, 20);
    }
  }
}

TEST(RayRotationDemo, ErasingSweepRemovesTheFanAndTheArcUpTo356Degrees) {
  DemoRun demo;
  const auto steps = sweep_steps(demo.r);
  ASSERT_EQ(steps.size(), 216u);
  // After the last erasing step only the circle from 356 degrees on and the
  // 0 degree ray of page 2 are left.
  const auto px = demo.r.pixels_at(steps[143]);
  int left = 0;
  for (int y = 30; y < 220; ++y) {
    for (int x = 200; x < 430; ++x) {
      const PixelChange at{x, y, 0, 0};
      if (px[y * machine::kScreenWidth + x] != 12 || radius_of(at) < 4 || radius_of(at) > 104) continue;
      if (degrees_of(at) >= 355 || degrees_of(at) <= 1) continue;
      ++left;
    }
  }
  EXPECT_EQ(left, 0);
}

TEST(RayRotationDemo, AngleLabelAndCaptionsChangeBetweenTheSweeps) {
  DemoRun demo;
  const auto steps = sweep_steps(demo.r);
  ASSERT_EQ(steps.size(), 216u);
  struct Moment {
    std::size_t record;
    const char* label;
    const char* caption1;
    const char* caption2;
  };
  const Moment moments[] = {
      {steps[0], "0°", "This is CCW or ", "positive rotation"},
      {steps[72], "360°", "Now we will clear", "the circle.      "},
      {steps[144], "360°", "This is CW or    ", "negative rotation"},
      {demo.r.key_waits().at(2), "0°", "                 ", "                 "},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.caption2);
    const auto px = demo.r.pixels_at(m.record);
    // The captions are white cell text; blanked they leave only the panel.
    for (int row : {4, 5}) {
      const std::string_view caption = row == 4 ? m.caption1 : m.caption2;
      if (caption.find_first_not_of(' ') == std::string_view::npos) {
        EXPECT_TRUE(only_background(px, 8 * 6, row * 14, 17)) << "row " << row;
      } else {
        EXPECT_TRUE(glyphs_drawn(px, 8 * 6, row * 14, caption, 15)) << "row " << row;
      }
    }
    const std::string label = std::string(m.label) == "0°" ? "0\xF8" : "360\xF8";
    EXPECT_TRUE(glyphs_drawn(px, 8 * (54 - 1), 113, label, 14));
    if (label.size() == 2) {
      EXPECT_TRUE(glyphs_drawn(px, 8 * (56 - 1), 113, "0\xF8", 5));  // no trace of "360"
    }
  }
}

TEST(RayRotationDemo, TonesSoundBetweenTheSweepsAndAtEachPageTurn) {
  DemoRun demo;
  const auto steps = sweep_steps(demo.r);
  ASSERT_EQ(steps.size(), 216u);
  const auto& waits = demo.r.host.waits;
  std::string words;
  std::vector<machine::Cycles> starts;
  for (const auto& s : demo.r.sounds()) {
    if (s.kind != machine::SoundKind::Tone) continue;
    char word[32];
    std::snprintf(word, sizeof word, "%g/%g ", s.freq_hz, static_cast<double>(s.length) / kTick);
    words += word;
    starts.push_back(s.start);
  }
  EXPECT_EQ(words,
            "100/2 75/1 "        // page 2
            "100/2 75/1 "        // the key that starts the sweeps
            "75/2 75/2 100/2 "   // after each sweep
            "100/2 75/1 "        // page 3
            "100/2 75/1 ");      // page 4
  ASSERT_EQ(starts.size(), 11u);
  EXPECT_EQ(starts[4], *waits[steps[71]].deadline);
  EXPECT_EQ(starts[5], *waits[steps[143]].deadline);
  EXPECT_EQ(starts[6], *waits[steps[215]].deadline);
}

TEST(RayRotationDemo, KeysTypedDuringTheSweepsAreNotReadAndDoNotShortenThem) {
  DemoRun demo("x x wait:5 a wait:20 b wait:30 c wait:100 d");
  EXPECT_TRUE(demo.ended_at_key_wait);  // at the wait after the sweeps
  const auto steps = sweep_steps(demo.r);
  ASSERT_EQ(steps.size(), 216u);
  const auto& waits = demo.r.host.waits;
  EXPECT_EQ(*waits[steps[215]].deadline - *waits[steps[0]].deadline, 215 * kTick);
  EXPECT_EQ(waits[steps[215]].key_presses - waits[steps[0]].key_presses, 4u);
  const WaitRecord& after = waits[demo.r.key_waits().at(2)];
  EXPECT_EQ(after.keys_buffered, 6u);  // the two page keys and the four typed ahead
  EXPECT_EQ(after.key_presses, 6u);
}

TEST(RayRotationDemo, NarrationAfterTheSweepsFlushesTheKeyboard) {
  DemoRun demo("x x wait:5 a wait:20 b x");
  EXPECT_TRUE(demo.ended_at_key_wait);  // at page 3
  const auto keys = demo.r.key_waits();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(demo.r.host.waits[keys[3]].keys_buffered, 0u);
}

// The boxes that clear each page end at x = 600, so every line of the four
// pages' narration must end by column 75.
TEST(RayRotationDemo, NarrationOfEveryPageEndsByColumn75) {
  DemoRun demo;
  const auto keys = demo.r.key_waits();
  ASSERT_EQ(keys.size(), 4u);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const std::string& screen = demo.r.host.waits[keys[k]].screen;
    EXPECT_NE(text_in(screen, k == 0 ? 6 : 17, k == 0 ? 10 : 11, 1), " ") << "page " << k + 1;
    for (int row = 4; row <= 22; ++row) EXPECT_EQ(text_in(screen, row, 76, 3), "   ") << "page " << k + 1 << ", row " << row;
  }
}

TEST(RayRotationDemo, SweepsKeepTheirPaceAcrossMidnight) {
  // The clock reaches midnight during the counter-clockwise sweep.
  DemoRun demo("x x x x", machine::kTicksPerDay - 40);
  ASSERT_FALSE(demo.ended_at_key_wait);
  const auto steps = sweep_steps(demo.r);
  ASSERT_EQ(steps.size(), 216u);
  const auto& waits = demo.r.host.waits;
  int wraps = 0;
  for (std::size_t k = 1; k < steps.size(); ++k) {
    const std::uint32_t before = waits[steps[k - 1]].tick_count;
    const std::uint32_t now = waits[steps[k]].tick_count;
    EXPECT_EQ(now, (before + 1) % machine::kTicksPerDay);
    if (now < before) ++wraps;
  }
  EXPECT_EQ(wraps, 1);
}

TEST(RayRotationDemo, ReturnsRightAfterDrawingTheFourTriangles) {
  DemoRun demo;
  ASSERT_FALSE(demo.ended_at_key_wait);
  const auto& waits = demo.r.host.waits;
  // After the last key only the page-turn cue waits.
  const auto keys = demo.r.key_waits();
  ASSERT_EQ(keys.size(), 4u);
  for (std::size_t i = keys[3] + 1; i + 1 < waits.size(); ++i) {
    EXPECT_EQ(waits[i].kind, machine::WaitKind::Busy);
    EXPECT_TRUE(waits[i].changes.empty());
  }
  const auto& px = demo.r.pc.pixels();
  const auto at = [&px](int x, int y) { return px[y * machine::kScreenWidth + x]; };
  // The legs, the hypotenuses through the centre and the axes.
  for (int y : {70, 100, 140, 170}) {
    EXPECT_EQ(at(245, y), 12);
    EXPECT_EQ(at(385, y), 12);
  }
  EXPECT_EQ(at(315, 120), 12);
  EXPECT_TRUE(colour_near(px, 280, 93, 12));   // the hypotenuses, halfway out
  EXPECT_TRUE(colour_near(px, 350, 94, 12));
  EXPECT_TRUE(colour_near(px, 280, 146, 12));
  EXPECT_TRUE(colour_near(px, 350, 146, 12));
  EXPECT_EQ(at(250, 119), 12);  // the X axis one row up from page 3's
  EXPECT_EQ(at(250, 120), 5);
  EXPECT_EQ(at(315, 180), 12);
  // The quadrant numerals (white) and the narration have gone.
  EXPECT_EQ(std::count(px.begin(), px.end(), 15), 0);
  for (int row = 17; row <= 22; ++row) EXPECT_EQ(text_in(waits.back().screen, row, 3, 76), std::string(76, ' '));
  EXPECT_EQ(text_in(waits.back().screen, 24, 33, 13), "Press Any Key");
}

TEST(RayRotationDemo, FanAfterTheCounterClockwiseSweepMatchesItsGoldenImage) {
  std::vector<std::uint8_t> png;
  int key_waits = 0, drawn_steps = 0;
  RecordedRun r("x x x x");
  r.host.on_wait = [&](const machine::Machine& pc, const WaitRecord& w) {
    if (w.kind == machine::WaitKind::Key) ++key_waits;
    if (key_waits == 2 && w.kind == machine::WaitKind::Busy && !w.changes.empty() && ++drawn_steps == 72)
      png = hosts::screenshot_png(pc, w.start);
  };
  r.run([] {
    circle_lesson_page();
    lesson_routines::ray_rotation_demo();
  });
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(compare_png_with_golden(png, "ray_rotation_fan"), "");
}

}  // namespace
