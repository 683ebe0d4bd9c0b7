// The state of the stream from FlightGear: the newest good packet and what became of every
// datagram. Packets older in sim time than the newest are refused as out of order (UDP may
// reorder); a jump back of more than kRestartSeconds, or any packet after the link was lost,
// is taken as a restarted FlightGear. With no good packet for kLostAfterSeconds the link
// counts as lost and the last good values stay held.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fg_packet.h"

namespace flightgear {

constexpr double kLostAfterSeconds = 1.0;
constexpr double kRestartSeconds = 10.0;

enum class LinkState {
  kWaiting,  // no good packet yet
  kLive,
  kLost,  // no good packet for kLostAfterSeconds: the last good values are held
};

struct LinkCounts {
  uint64_t datagrams = 0;  // everything that arrived
  uint64_t accepted = 0;
  uint64_t malformed = 0;  // refused by the packet reader
  uint64_t out_of_order = 0;
  uint64_t restarts = 0;
  std::array<uint64_t, kPacketFaultCount> by_fault{};  // malformed datagrams by PacketFault
};

// The datagrams the packet reader refused, beyond their counts: enough to say what arrives
// instead of packets (another protocol, another program sending to the port).
struct RefusedDatagrams {
  size_t smallest = 0;  // bytes
  size_t largest = 0;
  std::string first;  // the first one's first kRefusedSampleBytes bytes
};
constexpr size_t kRefusedSampleBytes = 40;

class FgLink {
 public:
  // One datagram as it arrived, `arrival` seconds on the caller's clock (never decreasing).
  // Returns true when it became the newest packet.
  bool receive(std::string_view datagram, double arrival);

  LinkState state(double now) const;
  const std::optional<FgPacket>& newest() const { return newest_; }
  double newest_arrival() const { return newest_arrival_; }
  const LinkCounts& counts() const { return counts_; }
  const RefusedDatagrams& refused() const { return refused_; }
  // The faults of the refused datagrams, the most frequent first: "58 foreign protocol, 2 no
  // line end"; empty while none was refused.
  std::string refusal_kinds() const;
  // The last refusal: "out of order: sim time 12.3 s after 12.5 s", "field 3 (pitch) ...".
  const std::string& last_problem() const { return last_problem_; }

  // One line for the status bar and the log: "FlightGear live: 512 packets, sim 51.2 s",
  // "FlightGear link lost 3.4 s ago: last values held", "waiting for FlightGear (60 datagrams
  // refused: foreign protocol)"; with "; 2 refused, last: <problem>" after it once anything
  // was refused.
  std::string status(double now) const;

 private:
  std::vector<PacketFault> faults_by_count() const;  // the most frequent first
  std::string main_refusal() const;

  std::optional<FgPacket> newest_;
  double newest_arrival_ = 0.0;
  LinkCounts counts_;
  RefusedDatagrams refused_;
  std::string last_problem_;
};

const char* link_state_name(LinkState state);  // "waiting", "live", "lost"

}  // namespace flightgear
