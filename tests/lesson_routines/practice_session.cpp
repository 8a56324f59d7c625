/*
 * Plays a key script into a headless session running one lesson routine, and turns what is left
 * into values a test can compare. Both run functions go through run_alone, which fills a
 * PracticeRun with the session, the named screen texts and whether the routine came back. The text
 * checks all end in text_shows, fed with either the current screen or a stored one.
 */
#include "lesson_routines/practice_session.h"

#include <gtest/gtest.h>

#include "bios/machine_access.h"
#include "graphics_fixture.h"
#include "lesson_routines/circle_practice.h"
#include "lesson_routines/quadrantal_angle_notice.h"
#include "machine/display.h"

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
  // Must come before the page is drawn: neither the page nor the body is passed a machine.
  bios::attach_machine(&r.session->pc);
  try {
    testing_support::circle_lesson_page();
    body();
    // Reached only when the body comes back by itself; RunEnded jumps past it and leaves the flag
    // false.
    r.returned = true;
  } catch (const machine::RunEnded&) {
  }
  // Outside the try, so a run cut off by its script still has its sounds.
  r.session->host.collect_sounds(r.session->pc);
  return r;
}

}  // namespace

// Reads left to right, taking a whole cue at a time. Tones 100, 75 and then a lone 100 give "C?":
// an incomplete cue yields one "?" per sound.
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

PracticeRun run_practice(const std::string& script) {
  return run_alone(script, [] { lesson_routines::circle_practice(); });
}

PracticeRun run_notice(const std::string& script) {
  return run_alone(script, [] { lesson_routines::quadrantal_angle_notice(); });
}

// The trailing space lets a caller append further tokens directly.
std::string entries(const std::string& angle, const std::string& side, const std::string& length) {
  return "\"" + angle + "\" Enter wait:10 " + side + " wait:10 \"" + length + "\" Enter ";
}

::testing::AssertionResult text_shows(const std::string& screen, int r, int c, const std::string& text) {
  int cells = 0;
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes: "45°" is four bytes but
  // three cells.
  for (unsigned char b : text) cells += (b & 0xC0) != 0x80;
  const std::string actual = testing_support::text_in(screen, r, c, cells);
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
  // A script that ended before its shot token gives a readable failure here.
  if (it == run.shots.end()) return ::testing::AssertionFailure() << "no snapshot " << shot;
  return text_shows(it->second, r, c, text) << " (at " << shot << ")";
}

}  // namespace practice_testing
