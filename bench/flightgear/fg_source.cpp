/*
 * Hands out datagrams with their arrival times, each one once, as the caller's clock moves on. The
 * live source blocks on its socket until the asked time, while the replay moves a cursor through a
 * recording read whole at construction and never waits.
 */
#include "fg_source.h"

#include <algorithm>
#include <cmath>

namespace flightgear {

LiveSource::LiveSource(const UdpEndpoint& local)
    : local_(local.text), receiver_(local), start_(std::chrono::steady_clock::now()) {}

double LiveSource::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::vector<TimedDatagram> LiveSource::until(double time) {
  std::vector<TimedDatagram> arrived;
  while (true) {
    // Datagrams are stamped when taken; waiting in poll takes each as soon as it comes.
    const double left = time - now();
    // Rounded up with a floor of 1 ms, so 0.2 ms left waits 1 ms instead of spinning; a time
    // already past gives 0 and a single pass.
    const int wait_ms = left > 0.0 ? std::max(1, int(std::ceil(left * 1000.0))) : 0;
    for (std::string& bytes : receiver_.take(wait_ms)) arrived.push_back({now(), std::move(bytes)});
    if (now() >= time) return arrived;
  }
}

ReplaySource::ReplaySource(const std::string& path)
    : path_(path), datagrams_(read_fg_recording(path)) {}

std::vector<TimedDatagram> ReplaySource::until(double time) {
  std::vector<TimedDatagram> arrived;
  while (next_ < datagrams_.size() && datagrams_[next_].arrival <= time) {
    arrived.push_back({datagrams_[next_].arrival, datagrams_[next_].bytes});
    ++next_;
  }
  return arrived;
}

bool ReplaySource::ended(double time) const {
  // An empty recording has ended from time 0 on.
  return next_ >= datagrams_.size() && time >= last_arrival();
}

double ReplaySource::last_arrival() const {
  return datagrams_.empty() ? 0.0 : datagrams_.back().arrival;
}

}  // namespace flightgear
