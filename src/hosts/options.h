// The command line of trigcourse: host options, and the words handed on to
// the program itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/adapter_code.h"

namespace hosts {

struct Options {
  bool headless = false;
  std::optional<std::string> keys;         // --keys SCRIPT
  std::optional<std::string> script_file;  // --script FILE
  bool dump = false;
  std::optional<std::string> screenshot;
  std::optional<std::string> sound_log;
  std::optional<std::string> wav;
  std::optional<std::string> export_pages;
  machine::AdapterCode adapter = machine::kVgaColour;
  bool fullscreen = false;
  int scale = 0;  // 0: as large as fits
  bool mute = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> program_args;  // words not starting with --
};

struct OptionError {
  std::string message;  // one line naming the option or value
};

// Throws OptionError for an unknown option or a bad value.
Options parse_options(const std::vector<std::string>& args);

extern const char* const kUsage;
extern const char* const kHelp;

}  // namespace hosts
