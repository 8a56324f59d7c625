// The stop signals on a POSIX system.
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

#include "hosts/platform/signals.h"

namespace platform {
namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void note_stop(int signal) {
  if (g_stop == 0) g_stop = signal;
}

}  // namespace

void catch_stop_signals() {
  struct sigaction action {};
  action.sa_handler = note_stop;
  sigemptyset(&action.sa_mask);
  // Without SA_RESTART a read or write that waits (a script on a pipe, a
  // FIFO without a reader) returns at once, so the run can stop.
  action.sa_flags = 0;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before {};
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
  // A write to a closed pipe then fails with EPIPE, which names the output.
  ::signal(SIGPIPE, SIG_IGN);
}

int stop_signal() { return g_stop; }

void end_by_signal(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace platform
