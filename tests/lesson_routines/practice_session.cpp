#include "lesson_routines/practice_session.h"

#include <gtest/gtest.h>

#include "graphics_fixture.h"
#include "lesson_routines/circle_practice.h"
#include "machine/display.h"
#include "machine/font.h"
#include "screen/graphics_page.h"
#include "screen/machine_access.h"
#include "screen/text.h"

namespace practice_testing {
namespace {

bool is(const machine::Sound& s, machine::SoundKind kind, double hz) { return s.kind == kind && s.freq_hz == hz; }

template <typename Body>
PracticeRun run_alone(const std::string& script, Body body) {
  PracticeRun r;
  r.session = std::make_unique<hosts::HeadlessSession>(hosts::parse_script(script), machine::kVgaColour);
  r.session->host.on_shot = [&r](const machine::Machine& pc, const std::string& name) {
    r.shots[name] = machine::screen_text(pc);
  };
  screen::attach_machine(&r.session->pc);
  try {
    draw_lesson_page();
    body();
    r.returned = true;
  } catch (const machine::RunEnded&) {
  }
  r.session->host.collect_sounds(r.session->pc);
  return r;
}

}  // namespace

std::string PracticeRun::cues() const {
  const auto& s = sounds();
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    using machine::SoundKind;
    if (i + 1 < s.size() && is(s[i], SoundKind::Tone, 100) && is(s[i + 1], SoundKind::Tone, 75)) {
      out += 'C';
      i += 2;
    } else if (i + 3 < s.size() && is(s[i], SoundKind::Seq, 659) && is(s[i + 1], SoundKind::Seq, 523) &&
               is(s[i + 2], SoundKind::Seq, 659) && is(s[i + 3], SoundKind::Seq, 523)) {
      out += '6';
      i += 4;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

void draw_lesson_page() {
  screen::enter_graphics_page();
  screen::draw_box(8, 6, 631, 342, 14);
  screen::draw_box(12, 10, 626, 339, 14);
  screen::print_at(24, 33, "Press Any Key", 14);
}

PracticeRun run_practice(const std::string& script) {
  return run_alone(script, [] { lesson_routines::circle_practice(); });
}

PracticeRun run_notice(const std::string& script) {
  return run_alone(script, [] { lesson_routines::quadrantal_angle_notice(); });
}

std::string entries(const std::string& angle, const std::string& side, const std::string& length) {
  return "\"" + angle + "\" Enter wait:10 " + side + " wait:10 \"" + length + "\" Enter ";
}

::testing::AssertionResult text_shows(const std::string& screen, int r, int c, const std::string& text) {
  int cells = 0;
  for (unsigned char b : text) cells += (b & 0xC0) != 0x80;
  std::string actual;
  int row = 1, col = 1;
  for (std::size_t i = 0; i < screen.size();) {
    const unsigned char b = static_cast<unsigned char>(screen[i]);
    const std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (screen[i] == '\n') {
      ++row;
      col = 1;
    } else {
      if (row == r && col >= c && col < c + cells) actual += screen.substr(i, n);
      ++col;
    }
    i += n;
  }
  if (actual == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << r << ", column " << c << " shows \"" << actual << "\", not \""
                                       << text << "\"";
}

::testing::AssertionResult shows(testing_support::Run& run, int r, int c, const std::string& text) {
  return text_shows(run.screen(), r, c, text);
}

::testing::AssertionResult shot_shows(const testing_support::Run& run, const std::string& shot, int r, int c,
                                      const std::string& text) {
  const auto it = run.shots.find(shot);
  if (it == run.shots.end()) return ::testing::AssertionFailure() << "no snapshot " << shot;
  return text_shows(it->second, r, c, text) << " (at " << shot << ")";
}

bool glyph_painted(const machine::Machine& pc, int y, int column, unsigned char ch, int colour) {
  const machine::Glyph& g = machine::kFont8x14[ch];
  const int x0 = 8 * (column - 1);
  for (int row = 0; row < 14; ++row)
    for (int bit = 0; bit < 8; ++bit)
      if ((g[row] & (0x80 >> bit)) && pc.pixel(x0 + bit, y + row) != colour) return false;
  return true;
}

::testing::AssertionResult matches_golden(const std::string& name, const machine::Machine& pc,
                                          machine::Cycles now) {
  const std::string error = testing_support::compare_png_with_golden(hosts::screenshot_png(pc, now), name);
  if (error.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error;
}

}  // namespace practice_testing
