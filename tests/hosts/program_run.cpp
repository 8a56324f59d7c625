/*
 * Runs the built program through popen and gathers its two output streams and exit status. The
 * pipe carries standard output only, so standard error goes through a temporary file, which is
 * read once the program has ended and then removed.
 */
#include "hosts/program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {

ProgramResult run_program(const std::string& args, const std::string& prefix) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string err_file = (dir / ("trigcourse_err_" + std::to_string(::getpid()))).string();
  const std::string cmd = prefix + (prefix.empty() ? "" : " ") + TRIGCOURSE_BINARY + " " + args + " 2>" + err_file;
  ProgramResult r{};
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  // Called after reading to end of file, so the program cannot block on a full pipe.
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream e(err_file);
  r.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
  std::filesystem::remove(err_file);
  return r;
}

}  // namespace testing_support
