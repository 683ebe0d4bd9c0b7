/*
 * Keeps the newest packet and the arrival that began the current run; a packet breaking the run
 * starts a new one at itself.
 */
#include "fg_steady_link.h"

#include "fg_link.h"

namespace flightgear {

void SteadyLink::packet(double sim_time, double arrival) {
  const bool continues =
      newest_ && arrival - newest_->arrival <= kLostAfterSeconds && sim_time > newest_->sim_time;
  if (!continues) steady_since_ = arrival;
  newest_ = Seen{sim_time, arrival};
}

double SteadyLink::steady_for() const { return newest_ ? newest_->arrival - steady_since_ : 0.0; }

}  // namespace flightgear
