// The trigcourse program run as a shell user runs it, for the tests of its
// command line.
#pragma once

#include <string>

namespace testing_support {

struct ProgramResult {
  int code;  // the exit status, or -1 when a signal ended it
  std::string out;
  std::string err;
};

// Runs the program with `args` through the shell, `prefix` before it (such
// as "env -u LANG"), and returns what it wrote and how it ended.
ProgramResult run_program(const std::string& args, const std::string& prefix = "");

}  // namespace testing_support
