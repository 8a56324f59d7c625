#include "session.h"

#include <cstdio>
#include <sstream>

#include "machine/cp437.h"
#include "screen/show_screen.h"

#include <stdexcept>

namespace testing_support {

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

bool showing(Run& run, const screen::ScreenImage& page) {
  if (run.pc().mode() != machine::VideoMode::Text80x25) return false;
  const auto cells = screen::decode_screen_image(page);
  const auto& shown = run.pc().shown_text();
  return std::equal(cells.begin(), cells.end(), shown.begin());
}

Run run_course(const std::string& script, std::vector<std::string> args, int adapter) {
  Run r;
  r.session = std::make_unique<hosts::HeadlessSession>(hosts::parse_script(script), adapter);
  auto* shots = &r.shots;
  r.session->host.on_shot = [shots](const machine::Machine& pc, const std::string& name) {
    (*shots)[name] = machine::screen_text(pc);
  };
  r.session->run(args);
  return r;
}

Run run_course_with(const std::string& script, std::vector<std::string> args,
                    const std::function<void(hosts::HeadlessSession&)>& prepare) {
  Run r;
  r.session = std::make_unique<hosts::HeadlessSession>(hosts::parse_script(script), 7);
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
    std::snprintf(buf, sizeof buf, "%g/%g", s.freq_hz, static_cast<double>(s.length) / machine::kCyclesPerTick);
    out += buf;
  }
  return out;
}

std::string Run::row(int r) {
  std::istringstream in(screen());
  std::string line;
  for (int i = 1; i <= r && std::getline(in, line); ++i) {
  }
  return line;
}

std::string Run::text_at(int r, int c, int len) {
  std::string out;
  const std::string s = screen();
  // Walk the UTF-8 text cell by cell.
  int row = 1, col = 1;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = 1;
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b >= 0xF0) n = 4; else if (b >= 0xE0) n = 3; else if (b >= 0xC0) n = 2;
    if (s[i] == '\n') {
      ++row;
      col = 1;
      ++i;
      continue;
    }
    if (row == r && col >= c && col < c + len) out += s.substr(i, n);
    ++col;
    i += n;
  }
  return out;
}

}  // namespace testing_support
