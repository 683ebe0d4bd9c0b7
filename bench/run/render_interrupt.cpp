#include "render_interrupt.h"

#include <signal.h>

#include <csignal>
#include <iterator>

namespace run {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM};

// Set by the handler, read by the render's loop; one watch at a time.
volatile std::sig_atomic_t stop_requested = 0;
struct sigaction earlier[std::size(kStopSignals)];

void note_stop(int) { stop_requested = 1; }

}  // namespace

InterruptWatch::InterruptWatch() {
  stop_requested = 0;
  struct sigaction action = {};
  action.sa_handler = note_stop;
  sigemptyset(&action.sa_mask);
  // Restarted calls, so a write in flight is not cut short; reset, so a second signal ends
  // the process.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], nullptr, &earlier[i]);
    // A signal the process was started to ignore (a background job's Ctrl-C) stays ignored.
    if (earlier[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &action, nullptr);
  }
}

InterruptWatch::~InterruptWatch() {
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &earlier[i], nullptr);
  }
}

bool InterruptWatch::requested() const { return stop_requested != 0; }

}  // namespace run
