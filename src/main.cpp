// trigcourse: host options first, then the course's own start-up.
#include <iostream>
#include <string>
#include <vector>

#include "hosts/headless/headless_run.h"
#include "hosts/headless/output_file.h"
#include "hosts/headless/page_export.h"
#include "hosts/options.h"
#include "trigcourse_version.h"
#ifdef TRIGCOURSE_HAS_WINDOW
#include "hosts/sdl/sdl_host.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  hosts::Options options;
  try {
    options = hosts::parse_options(args);
  } catch (const hosts::OptionError& e) {
    std::cerr << "trigcourse: " << e.message << "\n" << hosts::kUsage << "\n";
    return 2;
  }
  if (options.help || options.version) {
    std::string error;
    if (!hosts::write_output("-", options.help ? std::string(hosts::kHelp) : kVersionLine + std::string("\n"), error)) {
      std::cerr << "trigcourse: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (options.export_pages) return hosts::export_pages(*options.export_pages);
  if (options.headless) return hosts::run_headless(options);
#ifdef TRIGCOURSE_HAS_WINDOW
  return hosts::run_window(options);
#else
  std::cerr << "trigcourse: this build has no window; run with --headless\n";
  return 1;
#endif
}
