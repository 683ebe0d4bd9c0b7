// The link's states and what it does with every kind of datagram: good packets become the
// newest, damaged and out-of-order ones are counted and refused with the last values held,
// silence turns the link lost, and a restarted FlightGear is taken up again.
#include "bench/flightgear/fg_link.h"

#include <gtest/gtest.h>

namespace flightgear {
namespace {

std::string packet_at(double sim_time, double heading = 100.0) {
  FgPacket p;
  p[FgField::kSimTime] = sim_time;
  p[FgField::kHeading] = heading;
  return format_fg_packet(p);
}

double newest_heading(const FgLink& link) { return (*link.newest())[FgField::kHeading]; }

TEST(FgLink, WaitsThenGoesLiveThenLostAndHoldsTheLastGoodValues) {
  FgLink link;
  EXPECT_EQ(link.state(0.0), LinkState::kWaiting);
  EXPECT_EQ(link.status(0.0), "waiting for FlightGear (0 datagrams refused)");
  EXPECT_FALSE(link.receive("1.5,2.5\n", 0.05));
  EXPECT_EQ(link.status(0.05), "waiting for FlightGear (1 datagram refused: foreign protocol)");
  EXPECT_FALSE(link.receive("1.5,2.5", 0.06));
  EXPECT_FALSE(link.receive("1.5,2.5", 0.07));
  EXPECT_EQ(link.status(0.07),
            "waiting for FlightGear (3 datagrams refused: no line end and others)");
  EXPECT_TRUE(link.receive(packet_at(1.0, 90.0), 0.1));
  EXPECT_EQ(link.state(0.1), LinkState::kLive);
  EXPECT_EQ(link.state(0.1 + kLostAfterSeconds), LinkState::kLive);
  EXPECT_EQ(link.state(0.1 + kLostAfterSeconds + 0.01), LinkState::kLost);
  EXPECT_NE(link.status(3.1).find("lost 3.0 s ago"), std::string::npos) << link.status(3.1);
  EXPECT_DOUBLE_EQ(newest_heading(link), 90.0);  // held
  // Damage while lost changes nothing; the next good packet brings the link back.
  EXPECT_FALSE(link.receive(std::string(kFgProtocolTag) + ",1,2\n", 3.2));
  EXPECT_EQ(link.state(3.2), LinkState::kLost);
  EXPECT_TRUE(link.receive(packet_at(4.0, 95.0), 3.3));
  EXPECT_EQ(link.state(3.3), LinkState::kLive);
  EXPECT_DOUBLE_EQ(newest_heading(link), 95.0);
}

// A damaged recording or packet may carry any finite time: the status stays one short line
// (a recording's arrival 1.4e71 s once made it 172 characters).
TEST(FgLink, AbsurdTimesKeepTheStatusShort) {
  FgLink link;
  EXPECT_TRUE(link.receive(packet_at(5.25e9), 0.0));
  EXPECT_NE(link.status(0.0).find("sim 5.25e+09 s"), std::string::npos) << link.status(0.0);
  EXPECT_FALSE(link.receive(std::string(kFgProtocolTag) + ",1,2\n", 1.4e71));
  const std::string status = link.status(1.4e71);
  EXPECT_NE(status.find("lost 1.4e+71 s ago"), std::string::npos) << status;
  EXPECT_LT(status.size(), 120u) << status;
}

TEST(FgLink, EveryDatagramIsCountedByWhatBecameOfIt) {
  FgLink link;
  const struct {
    std::string datagram;
    double arrival;
    bool taken;
    double heading_after;  // the values held after it
  } stream[] = {
      {packet_at(10.0, 10), 0.0, true, 10},
      {packet_at(10.1, 11), 0.1, true, 11},
      {packet_at(10.05, 99), 0.15, false, 11},  // reordered: older than the newest
      {packet_at(10.1, 12), 0.2, true, 12},     // the same sim time (a paused sim) is taken
      {packet_at(10.2, 13).substr(0, 30), 0.3, false, 12},  // cut short
      {"hello\n", 0.35, false, 12},
      {packet_at(10.3, 14), 0.4, true, 14},
  };
  for (const auto& d : stream) {
    EXPECT_EQ(link.receive(d.datagram, d.arrival), d.taken) << d.datagram;
    EXPECT_DOUBLE_EQ(newest_heading(link), d.heading_after);
  }
  const LinkCounts& c = link.counts();
  EXPECT_EQ(c.datagrams, 7u);
  EXPECT_EQ(c.accepted, 4u);
  EXPECT_EQ(c.out_of_order, 1u);
  EXPECT_EQ(c.malformed, 2u);
  EXPECT_EQ(c.by_fault[size_t(PacketFault::kNoLineEnd)], 1u);
  EXPECT_EQ(c.by_fault[size_t(PacketFault::kForeignProtocol)], 1u);
  // What the refused were, for saying what arrives instead of packets.
  EXPECT_EQ(link.refusal_kinds(), "1 no line end, 1 foreign protocol");
  EXPECT_EQ(link.refused().smallest, 6u);
  EXPECT_EQ(link.refused().largest, 30u);
  EXPECT_EQ(link.refused().first, packet_at(10.2, 13).substr(0, 30));
  EXPECT_NE(link.last_problem().find("\"hello\""), std::string::npos) << link.last_problem();
  EXPECT_NE(link.status(0.4).find("FlightGear live: 4 packets, sim 10.3 s; 3 refused, last: "
                                  "starts with \"hello\""),
            std::string::npos)
      << link.status(0.4);
}

TEST(FgLink, ARestartedFlightGearIsTakenUp) {
  // Sim time far back while live: a new FlightGear, not a reordered datagram.
  FgLink live;
  live.receive(packet_at(500.0), 0.0);
  EXPECT_TRUE(live.receive(packet_at(0.5), 0.1));
  EXPECT_EQ(live.counts().restarts, 1u);
  EXPECT_FALSE(live.receive(packet_at(0.4), 0.2)) << "an older packet after the restart";
  // After the link was lost, any sim time counts as a new start.
  FgLink lost;
  lost.receive(packet_at(20.0), 0.0);
  EXPECT_TRUE(lost.receive(packet_at(15.0), 0.0 + kLostAfterSeconds + 1.0));
  EXPECT_EQ(lost.counts().restarts, 1u);
}

}  // namespace
}  // namespace flightgear
