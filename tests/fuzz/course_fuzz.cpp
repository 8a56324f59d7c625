// The whole course driven by any bytes, one key token a byte, in a headless
// session of its own: it ends when the keys are used up, and never crashes,
// hangs or stops on its own. Virtual time is bounded by the keys' waits and
// by the 30 minutes the host allows without a key wait.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "session.h"
#include "shell/random_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4000) return 0;
  auto run = testing_support::run_course(testing_support::script_of_bytes({data, size}), {"/S"});
  if (run.exit_code() != 0) {
    std::fprintf(stderr, "exit %d: %s\n", run.exit_code(), run.session->message.c_str());
    std::abort();
  }
  return 0;
}
