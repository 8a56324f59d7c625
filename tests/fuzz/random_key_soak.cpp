// Thousands of random key sessions from fixed seeds over every lesson, under
// the sanitizers: the course must end each one normally.
// Usage: random_key_soak [FIRST_SEED [SESSIONS [TOKENS]]]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "session.h"
#include "shell/random_script.h"

int main(int argc, char** argv) {
  const int first = argc > 1 ? std::atoi(argv[1]) : 1;
  const int sessions = argc > 2 ? std::atoi(argv[2]) : 100;
  const int tokens = argc > 3 ? std::atoi(argv[3]) : 1500;
  const auto start = std::chrono::steady_clock::now();
  long long events = 0;
  int failures = 0;
  for (int seed = first; seed < first + sessions; ++seed) {
    auto run = testing_support::run_course(testing_support::random_script(static_cast<unsigned>(seed), tokens), {"/S"});
    events += run.pc().key_presses();
    if (run.exit_code() != 0) {
      std::fprintf(stderr, "seed %d: exit %d: %s\n", seed, run.exit_code(), run.session->message.c_str());
      ++failures;
    }
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soak: seeds %d to %d: %d sessions, %lld key events, %.1f s, %d failed\n", first, first + sessions - 1,
              sessions, events, secs, failures);
  return failures == 0 ? 0 : 1;
}
