// trigcourse: host options first, then the course's own start-up.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "course/course.h"
#include "hosts/headless/headless_run.h"
#include "hosts/headless/output_file.h"
#include "hosts/headless/page_export.h"
#include "hosts/options.h"
#include "hosts/platform/signals.h"
#include "trigcourse_version.h"
#ifdef TRIGCOURSE_HAS_WINDOW
#include "hosts/sdl/sdl_host.h"
#endif

namespace {

// A run a stop signal ended has removed its temporaries; it ends by the signal.
int ended(int code) {
  if (const int signal = platform::stop_signal()) platform::end_by_signal(signal);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  hosts::Options options;
  try {
    options = hosts::parse_options(args);
    options.edition = hosts::choose_edition(
        options, [](const char* name) { return std::getenv(name); },
        [](std::string_view code) { return course::edition_built(code); });
  } catch (const hosts::OptionError& e) {
    std::cerr << "trigcourse: " << e.message << "\n" << hosts::kUsage << "\n";
    return 2;
  }
  // The window takes its own signals (an interrupt closes it, as its close
  // button does); the other runs stop cleanly on them.
  const bool window = !(options.help || options.version || options.export_pages || options.headless);
  if (!window) platform::catch_stop_signals();
  if (options.help || options.version) {
    std::string error;
    if (!hosts::write_output("-", options.help ? std::string(hosts::kHelp) : kVersionLine + std::string("\n"), error)) {
      std::cerr << "trigcourse: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (options.export_pages) return ended(hosts::export_pages(*options.export_pages, options.edition));
  if (options.headless) return ended(hosts::run_headless(options));
#ifdef TRIGCOURSE_HAS_WINDOW
  return hosts::run_window(options);
#else
  std::cerr << "trigcourse: this build has no window; run with --headless\n";
  return 1;
#endif
}
