/*
 * Decides for each datagram whether it becomes the newest packet, and describes the stream in
 * words. receive has the packet reader parse the datagram, then compares its sim time with the
 * newest packet's; what passes replaces that packet and its arrival time. state works only from
 * these two, so the link's condition follows from the time asked about and is stored nowhere. The
 * text methods build on state, the counts and the last problem.
 */
#include "fg_link.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace flightgear {

namespace {

// Beyond this many seconds a time is written in three digits and an exponent: a damaged
// recording or packet may carry any finite number, and the status line stays one line.
constexpr double kPlainSeconds = 1e7;

std::string seconds_text(double seconds, int decimals) {
  char text[32];
  if (std::fabs(seconds) < kPlainSeconds) {
    std::snprintf(text, sizeof text, "%.*f", decimals, seconds);
  } else {
    std::snprintf(text, sizeof text, "%.3g", seconds);
  }
  return text;
}

}  // namespace

bool FgLink::receive(std::string_view datagram, double arrival) {
  ++counts_.datagrams;
  PacketReading reading = read_fg_packet(datagram);
  if (!reading.packet) {
    if (counts_.malformed++ == 0) {
      // The first refusal sets both sizes, since a smallest left at 0 would win every later min.
      refused_ = {datagram.size(), datagram.size(),
                  std::string(datagram.substr(0, kRefusedSampleBytes))};
    }
    refused_.smallest = std::min(refused_.smallest, datagram.size());
    refused_.largest = std::max(refused_.largest, datagram.size());
    ++counts_.by_fault[static_cast<size_t>(reading.fault)];
    last_problem_ = reading.problem;
    return false;
  }
  const double sim_time = (*reading.packet)[FgField::kSimTime];
  if (newest_) {
    const double newest_time = (*newest_)[FgField::kSimTime];
    // Asked before newest_arrival_ moves on, as this packet's own arrival would make the link look
    // live.
    const bool was_lost = state(arrival) == LinkState::kLost;
    // With the newest packet at 100 s, one at 85 s is a restart, while one at 95 s is a restart
    // only if the link was lost and is otherwise out of order. An equal time is accepted.
    if (sim_time < newest_time - kRestartSeconds || (was_lost && sim_time < newest_time)) {
      ++counts_.restarts;
    } else if (sim_time < newest_time) {
      ++counts_.out_of_order;
      last_problem_ = "out of order: sim time " + seconds_text(sim_time, 3) + " s after " +
                      seconds_text(newest_time, 3) + " s";
      // Leaves newest_arrival_ alone, so a stream of nothing but old packets still lets the link
      // go lost.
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
  // Exactly kLostAfterSeconds after the last good packet still counts as live.
  return now - newest_arrival_ > kLostAfterSeconds ? LinkState::kLost : LinkState::kLive;
}

std::string FgLink::status(double now) const {
  char text[160];
  switch (state(now)) {
    case LinkState::kWaiting:
      // Returns at once, since this text already gives the refusals and must not get the suffix
      // added below.
      return "waiting for FlightGear (" + std::to_string(counts_.malformed) +
             (counts_.malformed == 1 ? " datagram" : " datagrams") + " refused" +
             (counts_.malformed > 0 ? ": " + main_refusal() : "") + ")";
    case LinkState::kLive:
      std::snprintf(text, sizeof text, "FlightGear live: %llu packets, sim %s s",
                    static_cast<unsigned long long>(counts_.accepted),
                    seconds_text((*newest_)[FgField::kSimTime], 1).c_str());
      break;
    case LinkState::kLost:
      std::snprintf(text, sizeof text, "FlightGear link lost %s s ago: last values held",
                    seconds_text(now - newest_arrival_, 1).c_str());
      break;
  }
  // Counts late packets as well as malformed ones, whereas refusal_kinds covers the malformed
  // alone.
  const uint64_t refused = counts_.malformed + counts_.out_of_order;
  if (refused == 0 || !newest_) return text;
  return std::string(text) + "; " + std::to_string(refused) + " refused, last: " + last_problem_;
}

std::vector<PacketFault> FgLink::faults_by_count() const {
  std::vector<PacketFault> faults;
  for (size_t f = 0; f < kPacketFaultCount; ++f) {
    if (counts_.by_fault[f] > 0) faults.push_back(static_cast<PacketFault>(f));
  }
  // The stable sort leaves equally frequent faults in enum order, so the text does not shuffle
  // between calls.
  std::stable_sort(faults.begin(), faults.end(), [this](PacketFault a, PacketFault b) {
    return counts_.by_fault[size_t(a)] > counts_.by_fault[size_t(b)];
  });
  return faults;
}

std::string FgLink::refusal_kinds() const {
  std::string text;
  for (const PacketFault fault : faults_by_count()) {
    text += (text.empty() ? "" : ", ") + std::to_string(counts_.by_fault[size_t(fault)]) + " " +
            packet_fault_name(fault);
  }
  return text;
}

// The most frequent fault alone, as the status line has room for: "foreign protocol",
// "no line end and others".
std::string FgLink::main_refusal() const {
  const std::vector<PacketFault> faults = faults_by_count();
  // front() on an empty vector is undefined, so this test has to come first.
  if (faults.empty()) return {};
  return packet_fault_name(faults.front()) + std::string(faults.size() > 1 ? " and others" : "");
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
