/*
 * Records a scripted run as a list of waits, each with the pixels changed since the one before, so
 * that earlier screens can be rebuilt afterwards. WaitRecorder compares the screen with its last
 * copy at each pump, then lets the inner scripted host do the waiting. RecordedRun runs the
 * program, closes the list through finish, and steps back through the changes in pixels_at.
 */
#include "wait_recorder.h"

#include <gtest/gtest.h>

#include "bios/machine_access.h"
#include "hosts/script.h"
#include "machine/display.h"

namespace testing_support {

WaitRecorder::WaitRecorder(const std::string& script) : inner(hosts::parse_script(script)) {}

void WaitRecorder::pump(machine::Machine& pc, std::optional<machine::Cycles> deadline, machine::WaitKind kind) {
  const auto& px = pc.pixels();
  // The first comparison is against a screen of colour 0, so the first record lists every pixel
  // that is not 0.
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
    // Must come before the record is made, which stores the number of sounds collected so far.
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
  // Given the kind Time, so key_waits does not count this closing record as a key wait.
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
  bios::attach_machine(&pc);
}

bool RecordedRun::run(const std::function<void()>& body) {
  bool ended = false;
  try {
    body();
  } catch (const machine::RunEnded& end) {
    if (end.exit_code != 0) ADD_FAILURE() << "the run ended: " << end.message;
    ended = true;
  }
  // Also needed after the script has run out: without the closing record, pixels_at could not undo
  // what was drawn after the last wait. Other exceptions leave run before this point.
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
  // Undoes the newest changes first. With five records and index 2 it takes back records 4 and 3,
  // and keeps 2, whose changes were drawn before that wait began.
  for (std::size_t k = host.waits.size(); k-- > index + 1;) {
    for (const auto& c : host.waits[k].changes) px[c.y * machine::kScreenWidth + c.x] = c.from;
  }
  return px;
}

// The point must lie at least one pixel inside the screen, as the neighbours are read without a
// range check.
bool colour_near(const std::vector<std::uint8_t>& pixels, int x, int y, int colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (pixels[(y + dy) * machine::kScreenWidth + x + dx] == colour) return true;
  return false;
}

}  // namespace testing_support
