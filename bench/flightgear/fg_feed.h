// FlightGear as the module's simulator: each frame the newest good packet sets every token
// and cockpit variable of the mapping, and what the pilot sets on the panel goes back.
//
// The HSI's knobs send the course and heading-bug events to the host, which sets tokens 45
// and 107 at once. FlightGear's next packets still carry the old value until it has taken
// the new one, so the pilot's value is held over the packets' until a packet agrees (the
// time from the knob to that packet is the round trip), for kPilotHoldSeconds at most;
// while held it is sent again every kResendSeconds, in case a datagram was lost. A late
// answer still counts as a round trip up to kAnswerWaitSeconds.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fg_link.h"

namespace host {
class SimState;
}  // namespace host

namespace flightgear {

constexpr double kPilotHoldSeconds = 5.0;    // FlightGear may stall for seconds on a busy machine
constexpr double kAnswerWaitSeconds = 60.0;  // still loading, FlightGear may answer in 20 s
constexpr double kResendSeconds = 0.5;
constexpr double kAgreementDegrees = 0.5;  // a packet within this has taken the setting

// The corvane-in line for FlightGear: NAV1 course and heading bug, whole degrees.
std::string format_pilot_settings(double course, double heading_bug);

class FgFeed {
 public:
  // `send` takes one corvane-in datagram and returns false when it could not be sent; an
  // empty `send` keeps the settings on the panel alone (a replay).
  explicit FgFeed(std::function<bool(const std::string&)> send = {});

  FgLink& link() { return link_; }
  const FgLink& link() const { return link_; }

  // Sets the simulator from the newest packet, with the pilot's held settings over it.
  void apply(host::SimState& sim, double now);
  // Takes the knob events the module sent since the last call and sends them on; resends
  // held settings that are due.
  void after_frame(host::SimState& sim, double now);

  // Seconds from each knob event to the first packet that carried its value.
  const std::vector<double>& round_trips() const { return round_trips_; }
  uint64_t settings_sent() const { return sent_; }
  uint64_t settings_unanswered() const { return unanswered_; }  // no answer within the wait
  int settings_awaited() const;  // sent, neither answered yet nor given up
  const std::string& send_error() const { return send_error_; }

 private:
  struct Held {
    uint32_t token;
    double value;
    double set_at;
    double sent_at;
  };
  void send_settings(const host::SimState& sim, double now);
  void settle(Held& held, double packet_value, double arrival);

  std::function<bool(const std::string&)> send_;
  FgLink link_;
  double applied_arrival_ = -1.0;  // the packet last applied
  std::optional<Held> course_;
  std::optional<Held> bug_;
  size_t events_seen_ = 0;
  std::vector<double> round_trips_;
  uint64_t sent_ = 0;
  uint64_t unanswered_ = 0;
  std::string send_error_;
};

}  // namespace flightgear
