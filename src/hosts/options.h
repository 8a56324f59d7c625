// The command line of trigcourse: host options, and the words handed on to
// the program itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
  std::optional<std::string> lang;  // --lang: en, es, fr or de
  std::string edition = "en";       // the edition the run shows (choose_edition)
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

// The edition a run shows: the one --lang names; without it, the one the
// first of LC_ALL, LC_MESSAGES and LANG names (an empty one counts as unset,
// "C" and "POSIX" ask for the course as first written and end the search,
// another language is passed over); otherwise English. `variable` reads the
// environment (nullptr: unset); `built` says whether the build holds an
// edition. Throws OptionError when --lang names one it does not hold; one
// the environment names is shown in English then.
std::string choose_edition(const Options& options, const std::function<const char*(const char*)>& variable,
                           const std::function<bool(std::string_view)>& built);

// The language a locale name ("fr_CA.UTF-8", "de", "C") names: "C" for the
// C and POSIX locales, "" for an empty name; otherwise its language part,
// lower case.
std::string locale_language(std::string_view locale);

extern const char* const kUsage;
extern const char* const kHelp;

}  // namespace hosts
