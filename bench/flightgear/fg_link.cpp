#include "fg_link.h"

#include <cstdio>

namespace flightgear {

bool FgLink::receive(std::string_view datagram, double arrival) {
  ++counts_.datagrams;
  PacketReading reading = read_fg_packet(datagram);
  if (!reading.packet) {
    ++counts_.malformed;
    ++counts_.by_fault[static_cast<size_t>(reading.fault)];
    last_problem_ = reading.problem;
    return false;
  }
  const double sim_time = (*reading.packet)[FgField::kSimTime];
  if (newest_) {
    const double newest_time = (*newest_)[FgField::kSimTime];
    const bool was_lost = state(arrival) == LinkState::kLost;
    if (sim_time < newest_time - kRestartSeconds || (was_lost && sim_time < newest_time)) {
      ++counts_.restarts;
    } else if (sim_time < newest_time) {
      ++counts_.out_of_order;
      char problem[96];
      std::snprintf(problem, sizeof problem, "out of order: sim time %.3f s after %.3f s", sim_time,
                    newest_time);
      last_problem_ = problem;
      return false;
    }
  }
  ++counts_.accepted;
  newest_ = *reading.packet;
  newest_arrival_ = arrival;
  return true;
}

LinkState FgLink::state(double now) const {
  if (!newest_) return LinkState::kWaiting;
  return now - newest_arrival_ > kLostAfterSeconds ? LinkState::kLost : LinkState::kLive;
}

std::string FgLink::status(double now) const {
  char text[160];
  switch (state(now)) {
    case LinkState::kWaiting:
      std::snprintf(text, sizeof text, "waiting for FlightGear (%llu datagrams refused)",
                    static_cast<unsigned long long>(counts_.malformed));
      break;
    case LinkState::kLive:
      std::snprintf(text, sizeof text, "FlightGear live: %llu packets, sim %.1f s",
                    static_cast<unsigned long long>(counts_.accepted),
                    (*newest_)[FgField::kSimTime]);
      break;
    case LinkState::kLost:
      std::snprintf(text, sizeof text, "FlightGear link lost %.1f s ago: last values held",
                    now - newest_arrival_);
      break;
  }
  const uint64_t refused = counts_.malformed + counts_.out_of_order;
  if (refused == 0 || !newest_) return text;
  return std::string(text) + "; " + std::to_string(refused) + " refused, last: " + last_problem_;
}

const char* link_state_name(LinkState state) {
  switch (state) {
    case LinkState::kWaiting: return "waiting";
    case LinkState::kLive: return "live";
    case LinkState::kLost: return "lost";
  }
  return "unknown";
}

}  // namespace flightgear
