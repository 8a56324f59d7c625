// A whole headless run: the script typed into the course on a virtual clock,
// and what the run leaves behind (screen text, PNG, sound log, WAV).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hosts/options.h"
#include "hosts/scripted_host.h"
#include "machine/machine.h"

namespace hosts {

struct HeadlessSession {
  ScriptedHost host;
  machine::Machine pc;
  int exit_code = 0;
  std::string message;  // why the run ended, when it was not a normal end
  bool script_failed = false;  // a bad token ended it

  HeadlessSession(Script script, machine::AdapterCode adapter, std::uint32_t start_tick = 0)
      : host(std::move(script)), pc(host, adapter, start_tick) {}

  // Runs the course in an edition ("en", "es", "fr", "de") with its
  // command-line words until the run ends.
  void run(const std::vector<std::string>& program_args, const std::string& edition = "en");
};

// The screen as it is displayed, encoded as PNG (empty, with a reason in
// `error`, when it cannot be encoded).
std::vector<std::uint8_t> screenshot_png(const machine::Machine& pc, machine::Cycles now, std::string& error);
std::vector<std::uint8_t> screenshot_png(const machine::Machine& pc, machine::Cycles now);

// Runs headless as the command line asks; returns the exit code. A run a
// stop signal ended returns with its outputs removed, for the caller to end
// by the signal.
int run_headless(const Options& options);

}  // namespace hosts
