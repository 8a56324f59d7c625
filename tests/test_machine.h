// A machine on a clock that only moves when the program waits, for tests
// that call the program's routines directly.
#pragma once

#include <optional>

#include "bios/machine_access.h"
#include "machine/machine.h"

namespace testing_support {

struct ClockHost : machine::Host {
  machine::Cycles t = 0;
  machine::Cycles now() override { return t; }
  // Time waits pass at once; a wait for a key with nothing to type ends the run.
  void pump(machine::Machine&, std::optional<machine::Cycles> deadline, machine::WaitKind) override {
    if (!deadline) throw machine::RunEnded{0, "no input"};
    t = *deadline;
  }
};

struct TestMachine {
  ClockHost host;
  machine::Machine pc;
  explicit TestMachine(machine::AdapterCode adapter = machine::kVgaColour, std::uint32_t start_tick = 0) : pc(host, adapter, start_tick) {
    bios::attach_machine(&pc);
  }
};

}  // namespace testing_support
