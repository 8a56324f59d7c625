// A headless machine that also notes, at every wait of the program, what
// was drawn since the wait before, so that animations stepping on the clock
// can be followed step by step.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/scripted_host.h"
#include "machine/machine.h"

namespace testing_support {

struct PixelChange {
  int x, y;
  std::uint8_t from, to;
};

struct WaitRecord {
  machine::WaitKind kind;
  machine::Cycles start;  // when the program began to wait
  std::optional<machine::Cycles> deadline;
  std::uint32_t tick_count;    // at the start
  std::uint64_t key_presses;   // so far
  std::size_t keys_buffered;   // at the start
  std::size_t sounds;          // how many the speaker had been given so far
  std::vector<PixelChange> changes;  // drawn since the previous wait
  std::string screen;          // read back as text at the start; not kept for waits for time alone
};

// Runs the script like the headless host and records each wait. A wait for
// time that comes back before its deadline (a key was typed) and goes on to
// the same deadline stays one record.
class WaitRecorder : public machine::Host {
 public:
  explicit WaitRecorder(const std::string& script);

  machine::Cycles now() override { return inner.now(); }
  void pump(machine::Machine& pc, std::optional<machine::Cycles> deadline, machine::WaitKind kind) override;
  // Notes what was drawn after the last wait, as a record of its own.
  void finish(machine::Machine& pc);

  hosts::ScriptedHost inner;
  std::vector<WaitRecord> waits;
  // Called with each new record, while the screen is as the program left it.
  std::function<void(const machine::Machine&, const WaitRecord&)> on_wait;

 private:
  std::vector<std::uint8_t> last_;
};

// A machine driven by a WaitRecorder, attached as the program's PC.
struct RecordedRun {
  WaitRecorder host;
  machine::Machine pc;

  explicit RecordedRun(const std::string& script, std::uint32_t start_tick = 0);

  // Runs `body` until it returns (false) or the script is used up at a key
  // wait (true). Any other end of the run fails the test.
  bool run(const std::function<void()>& body);

  // The indices of the records of key waits, in order.
  std::vector<std::size_t> key_waits() const;
  // The pixel colour indices as they stood when wait `index` began.
  std::vector<std::uint8_t> pixels_at(std::size_t index) const;
  std::vector<machine::Sound> sounds() { return host.inner.sounds(); }
};

// Whether a pixel within one of (x, y), either way, has the colour.
bool colour_near(const std::vector<std::uint8_t>& pixels, int x, int y, int colour);

}  // namespace testing_support
