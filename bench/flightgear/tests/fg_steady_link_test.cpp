// A steady stream from FlightGear: packets no more than kLostAfterSeconds apart with the sim
// time running. A standing clock (FlightGear loading), a stall or a clock that goes back (a
// restarted FlightGear) begins the count again.
#include "bench/flightgear/fg_steady_link.h"

#include <gtest/gtest.h>

#include <vector>

#include "bench/flightgear/fg_link.h"

namespace flightgear {
namespace {

struct Packet {
  double sim_time, arrival;
};

TEST(SteadyLink, CountsFromThePacketThatBeganTheRunningStretch) {
  constexpr double kLate = kLostAfterSeconds + 0.1;
  const struct {
    const char* what;
    std::vector<Packet> packets;
    double steady_for;
  } cases[] = {
      {"no packet yet", {}, 0.0},
      {"one packet", {{5.0, 1.0}}, 0.0},
      {"running", {{5.0, 1.0}, {5.4, 1.5}, {5.9, 2.0}, {6.5, 2.6}}, 1.6},
      {"slow but never lost", {{5.0, 1.0}, {6.0, 1.0 + kLostAfterSeconds}}, kLostAfterSeconds},
      {"the clock standing", {{0.0, 1.0}, {0.0, 1.5}, {0.0, 2.0}}, 0.0},
      {"the clock starts running", {{0.0, 1.0}, {0.0, 1.5}, {0.2, 2.0}, {0.7, 2.5}}, 1.0},
      {"a stall", {{5.0, 1.0}, {5.5, 1.5}, {6.0, 1.5 + kLate}, {6.5, 2.0 + kLate}}, 0.5},
      {"a stall at the newest", {{5.0, 1.0}, {5.5, 1.5}, {6.0, 1.5 + kLate}}, 0.0},
      {"the clock going back", {{50.0, 1.0}, {50.5, 1.5}, {1.0, 2.0}, {1.5, 2.5}}, 0.5},
  };
  for (const auto& c : cases) {
    SteadyLink link;
    for (const Packet& p : c.packets) link.packet(p.sim_time, p.arrival);
    EXPECT_NEAR(link.steady_for(), c.steady_for, 1e-9) << c.what;
  }
}

}  // namespace
}  // namespace flightgear
