#include "wait_recorder.h"

#include <gtest/gtest.h>

#include "hosts/headless/script.h"
#include "machine/display.h"
#include "machine/font.h"
#include "screen/graphics_page.h"
#include "screen/machine_access.h"
#include "screen/text.h"

namespace testing_support {

WaitRecorder::WaitRecorder(const std::string& script) : inner(hosts::parse_script(script)) {}

void WaitRecorder::pump(machine::Machine& pc, std::optional<machine::Cycles> deadline, machine::WaitKind kind) {
  const auto& px = pc.pixels();
  if (last_.size() != px.size()) last_.assign(px.size(), 0);
  std::vector<PixelChange> changes;
  for (std::size_t i = 0; i < px.size(); ++i) {
    if (px[i] != last_[i]) {
      changes.push_back({static_cast<int>(i % machine::kScreenWidth), static_cast<int>(i / machine::kScreenWidth),
                         last_[i], px[i]});
    }
  }
  last_ = px;
  const bool same_wait = !waits.empty() && changes.empty() && waits.back().kind == kind &&
                         kind == machine::WaitKind::Busy && waits.back().deadline == deadline;
  if (!same_wait) {
    inner.collect_sounds(pc);
    waits.push_back({kind, inner.now(), deadline, pc.tick_count(), pc.key_presses(), pc.keys_buffered(),
                     inner.sounds().size(), std::move(changes),
                     kind == machine::WaitKind::Busy ? std::string() : machine::screen_text(pc)});
    if (on_wait) on_wait(pc, waits.back());
  }
  inner.pump(pc, deadline, kind);
}

void WaitRecorder::finish(machine::Machine& pc) {
  const auto& px = pc.pixels();
  if (last_.size() != px.size()) last_.assign(px.size(), 0);
  inner.collect_sounds(pc);
  WaitRecord end{machine::WaitKind::Time, inner.now(), std::nullopt,       pc.tick_count(),
                 pc.key_presses(),        pc.keys_buffered(), inner.sounds().size(), {},
                 machine::screen_text(pc)};
  for (std::size_t i = 0; i < px.size(); ++i) {
    if (px[i] != last_[i]) {
      end.changes.push_back({static_cast<int>(i % machine::kScreenWidth),
                             static_cast<int>(i / machine::kScreenWidth), last_[i], px[i]});
    }
  }
  last_ = px;
  waits.push_back(std::move(end));
}

RecordedRun::RecordedRun(const std::string& script, std::uint32_t start_tick)
    : host(script), pc(host, machine::kVgaColour, start_tick) {
  screen::attach_machine(&pc);
}

bool RecordedRun::run(const std::function<void()>& body) {
  bool ended = false;
  try {
    body();
  } catch (const machine::RunEnded& end) {
    if (end.exit_code != 0) ADD_FAILURE() << "the run ended: " << end.message;
    ended = true;
  }
  host.finish(pc);
  return ended;
}

std::vector<std::size_t> RecordedRun::key_waits() const {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < host.waits.size(); ++i)
    if (host.waits[i].kind == machine::WaitKind::Key) out.push_back(i);
  return out;
}

std::vector<std::uint8_t> RecordedRun::pixels_at(std::size_t index) const {
  std::vector<std::uint8_t> px = pc.pixels();
  for (std::size_t k = host.waits.size(); k-- > index + 1;) {
    for (const auto& c : host.waits[k].changes) px[c.y * machine::kScreenWidth + c.x] = c.from;
  }
  return px;
}

std::string cells(const std::string& screen, int r, int c, int len) {
  std::string out;
  int row = 1, col = 1;
  for (std::size_t i = 0; i < screen.size();) {
    if (screen[i] == '\n') {
      ++row;
      col = 1;
      ++i;
      continue;
    }
    const unsigned char b = static_cast<unsigned char>(screen[i]);
    const std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (row == r && col >= c && col < c + len) out += screen.substr(i, n);
    ++col;
    i += n;
  }
  return out;
}

bool glyphs_in_colour(const std::vector<std::uint8_t>& pixels, int pixel_row, int column, std::string_view text,
                      int colour) {
  int x0 = 8 * (column - 1);
  for (unsigned char ch : text) {
    const machine::Glyph& g = machine::kFont8x14[ch];
    for (int row = 0; row < machine::kGlyphHeight; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        if (!(g[row] & (0x80 >> bit))) continue;
        if (pixels[(pixel_row + row) * machine::kScreenWidth + x0 + bit] != colour) return false;
      }
    }
    x0 += 8;
  }
  return true;
}

bool colour_near(const std::vector<std::uint8_t>& pixels, int x, int y, int colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (pixels[(y + dy) * machine::kScreenWidth + x + dx] == colour) return true;
  return false;
}

void circle_lesson_page() {
  screen::enter_graphics_page();
  screen::draw_box(8, 6, 631, 342, 14);
  screen::draw_box(12, 10, 626, 339, 14);
  screen::print_at(24, 33, "Press Any Key", 14);
}

}  // namespace testing_support
