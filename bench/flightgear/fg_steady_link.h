// Whether FlightGear's stream is steadily live: its good packets no more than
// kLostAfterSeconds apart and its sim time running. A FlightGear that is still loading its
// scenery already sends packets, with its clock standing and stalls of many seconds between
// them; a knob turned then may not be answered for half a minute.
#pragma once

#include <optional>

namespace flightgear {

class SteadyLink {
 public:
  // One good packet, as the link took it: FlightGear's sim time and the arrival, seconds on
  // the receiver's clock (never decreasing).
  void packet(double sim_time, double arrival);

  // Seconds the stream has been steady, up to its newest packet; 0 before a packet, and at
  // a packet that came late or with the sim time standing or going back.
  double steady_for() const;

 private:
  struct Seen {
    double sim_time, arrival;
  };
  std::optional<Seen> newest_;
  double steady_since_ = 0.0;  // arrival of the packet the steady stretch began with
};

}  // namespace flightgear
