/*
 * Plays a script of key words through the course without a display, then turns what is left on the
 * screen and in the speaker into values the tests can compare. run_course and run_course_in share
 * run_in, which stores a screen dump at each shot; run_course_with stores none, which leaves
 * on_shot to its hook. The Run that comes back owns the finished session, and the helpers read
 * from it. Page images are decoded to cells, then compared as cells or written out as UTF-8 rows
 * of 80 columns.
 */
#include "session.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "machine/cp437.h"
#include "machine/code_page.h"
#include "screen/edition.h"
#include "screen/show_screen.h"

#include <stdexcept>

namespace testing_support {
namespace {

// The suite's runs of the program, in this process and the ones it starts,
// show the English edition whatever the locale of whoever runs the suite;
// a test that means another edition asks for it.
const bool kLocaleCleared = [] {
  // Done while statics are initialised, so that processes started later inherit an environment
  // without these variables.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) ::unsetenv(name);
  return true;
}();

}  // namespace

// Under "/S" three keys cut the silent title pauses short, two leave the welcome pages and five
// leave the introduction pages: ten in all.
const char* const kToMenu = "Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter";

std::string page_text(const screen::ScreenImage& page) {
  std::string out;
  const auto cells = screen::decode_screen_image(page);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out += machine::cp437_to_utf8(cells[i].ch);
    if (i % 80 == 79) out += '\n';
  }
  return out;
}

const screen::ScreenImage& page_by_id(const std::string& id) {
  for (const auto& p : screen::all_pages())
    if (p.id == id) return *p.image;
  throw std::runtime_error("no page " + id);
}

std::string edition_page_text(const std::string& edition, const std::string& id) {
  const auto e = screen::edition_from_code(edition);
  if (!e) throw std::runtime_error("no edition " + edition);
  const screen::ScreenImage& page = screen::edition_image(page_by_id(id), *e);
  std::string out;
  const auto cells = screen::decode_screen_image(page);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The edition's own code page is needed here, since one byte can stand for different letters
    // in different code pages.
    out += machine::code_page_to_utf8(screen::edition_code_page(*e), cells[i].ch);
    if (i % 80 == 79) out += '\n';
  }
  return out;
}

bool showing(Run& run, const screen::ScreenImage& page) {
  // In any other video mode the answer is no, whatever the text memory still holds.
  if (run.pc().mode() != machine::VideoMode::Text80x25) return false;
  const auto cells = screen::decode_screen_image(page);
  const auto& shown = run.pc().shown_text();
  return std::equal(cells.begin(), cells.end(), shown.begin());
}

namespace {

Run run_in(const std::string& edition, const std::string& script, const std::vector<std::string>& args,
           machine::AdapterCode adapter) {
  Run r;
  r.session = std::make_unique<hosts::HeadlessSession>(hosts::parse_script(script), adapter);
  // The callback keeps the address of this local's map, which is good while run plays the script
  // below. Set on_shot anew before running a returned session again. A name used twice keeps the
  // later dump.
  auto* shots = &r.shots;
  r.session->host.on_shot = [shots](const machine::Machine& pc, const std::string& name) {
    (*shots)[name] = machine::screen_text(pc);
  };
  r.session->run(args, edition);
  return r;
}

}  // namespace

Run run_course(const std::string& script, std::vector<std::string> args, machine::AdapterCode adapter) {
  return run_in("en", script, args, adapter);
}

Run run_course_in(const std::string& edition, const std::string& script, std::vector<std::string> args) {
  return run_in(edition, script, args, machine::kVgaColour);
}

Run run_course_with(const std::string& script, std::vector<std::string> args,
                    const std::function<void(hosts::HeadlessSession&)>& prepare) {
  Run r;
  r.session = std::make_unique<hosts::HeadlessSession>(hosts::parse_script(script), machine::kVgaColour);
  prepare(*r.session);
  r.session->run(args);
  return r;
}

std::string sound_words(const Run& run, machine::SoundKind kind) {
  std::string out;
  for (const auto& s : run.sounds()) {
    if (s.kind != kind) continue;
    if (!out.empty()) out += ' ';
    char buf[64];
    // The cast comes before the division so that parts of a tick survive. A 250 Hz sound two ticks
    // long becomes "250/2".
    std::snprintf(buf, sizeof buf, "%g/%g", s.freq_hz, static_cast<double>(s.length) / machine::kCyclesPerTick);
    out += buf;
  }
  return out;
}

int outline_pixels_not(const machine::Machine& pc, int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int x = x1; x <= x2; ++x) n += (pc.pixel(x, y1) != colour) + (pc.pixel(x, y2) != colour);
  // The corners were counted with the top and bottom rows, so the sides leave out y1 and y2. The
  // box (0,0)-(3,2) has 8 pixels in its rows and 2 in its sides, 10 in all.
  for (int y = y1 + 1; y < y2; ++y) n += (pc.pixel(x1, y) != colour) + (pc.pixel(x2, y) != colour);
  return n;
}

std::string Run::row(int r) {
  std::istringstream in(screen());
  std::string line;
  for (int i = 1; i <= r && std::getline(in, line); ++i) {
  }
  return line;
}

std::string Run::text_at(int r, int c, int len) {
  return text_in(screen(), r, c, len);
}

std::string text_in(const std::string& screen, int r, int c, int len) {
  std::string out;
  int row = 1, col = 1;
  // Steps by character, not by byte, because the columns count cells: a two-byte letter moves i by
  // 2 and col by 1. Cells beyond the end of a row add nothing, so the result can be shorter than
  // len.
  for (std::size_t i = 0; i < screen.size();) {
    if (screen[i] == '\n') {
      ++row;
      col = 1;
      ++i;
      continue;
    }
    // One cell is one UTF-8 character.
    std::size_t n = 1;
    while (i + n < screen.size() && (static_cast<unsigned char>(screen[i + n]) & 0xC0) == 0x80) ++n;
    if (row == r && col >= c && col < c + len) out += screen.substr(i, n);
    ++col;
    i += n;
  }
  return out;
}

int tone_sequence_6_count(const std::vector<machine::Sound>& sounds) {
  static constexpr double kNotes[4] = {659, 523, 659, 523};
  std::vector<double> seq;
  for (const auto& s : sounds)
    if (s.kind == machine::SoundKind::Seq) seq.push_back(s.freq_hz);
  int n = 0;
  for (std::size_t i = 0; i + 3 < seq.size();) {
    const bool six = std::equal(kNotes, kNotes + 4, seq.begin() + static_cast<std::ptrdiff_t>(i));
    n += six;
    // A match skips all four notes, so none is counted twice: 659 523 659 523 659 523 gives 1, not
    // 2.
    i += six ? 4 : 1;
  }
  return n;
}

int bells(const std::vector<machine::Sound>& sounds) {
  return static_cast<int>(
      std::count_if(sounds.begin(), sounds.end(), [](const auto& s) { return s.kind == machine::SoundKind::Bell; }));
}

bool at_main_menu(Run& r) {
  return showing(r, screen::S06);
}

}  // namespace testing_support
