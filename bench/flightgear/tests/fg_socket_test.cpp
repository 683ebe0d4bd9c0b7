// The UDP link on the loopback: addresses read or refused with the fault named, datagrams
// taken in order without blocking, and one longer than a packet kept long enough to be
// refused as too long.
#include "bench/flightgear/fg_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "bench/flightgear/fg_link.h"
#include "bench/flightgear/fg_source.h"

namespace flightgear {
namespace {

// Each refusal is matched by a fragment of its message, so the wording around it may change
// without breaking the test.
TEST(FgSocket, AddressesAreReadOrRefusedWithTheFaultNamed) {
  const UdpEndpoint port_only = parse_udp_endpoint("5700", "127.0.0.1");
  EXPECT_EQ(port_only.text, "127.0.0.1:5700");
  EXPECT_EQ(ntohs(port_only.address.sin_port), 5700);
  EXPECT_EQ(ntohl(port_only.address.sin_addr.s_addr), INADDR_LOOPBACK);
  // The host written in the text wins over the default, so "x" plays no part in the result.
  EXPECT_EQ(ntohl(parse_udp_endpoint("localhost:6000", "x").address.sin_addr.s_addr),
            INADDR_LOOPBACK);
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"0", "the port must be a number 1..65535"},
      {"65536", "1..65535"},
      {"57x", "1..65535"},
      {"127.0.0.1:", "1..65535"},
      {":5700", "no host before the colon"},
      {"no.such.host.invalid:5700", "unknown host"},
  };
  for (const auto& c : cases) {
    try {
      parse_udp_endpoint(c.text, "127.0.0.1");
      // Reached only if the parser did not throw; an exception that is not std::invalid_argument
      // escapes the catch and fails the test too.
      ADD_FAILURE() << c.text << " taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(FgSocket, DatagramsArriveInOrderAndALongOneIsRefusedAsTooLong) {
  // Port 0 lets the system pick a free port, which the receiver then reports for the sender to aim
  // at.
  LiveSource source(loopback_endpoint(0));
  const uint16_t port = source.receiver().port();
  ASSERT_NE(port, 0);
  UdpSender sender(loopback_endpoint(port));
  FgPacket p;
  p[FgField::kSimTime] = 1.0;
  ASSERT_TRUE(sender.send(format_fg_packet(p)));
  p[FgField::kSimTime] = 2.0;
  ASSERT_TRUE(sender.send(format_fg_packet(p)));
  ASSERT_TRUE(sender.send(std::string(5000, '7')));

  std::vector<TimedDatagram> arrived;
  // Polls up to 50 times, each asking for arrivals up to 0.02 s ahead, and stops once all three
  // datagrams are in.
  for (int tries = 0; tries < 50 && arrived.size() < 3; ++tries) {
    for (TimedDatagram& d : source.until(source.now() + 0.02)) arrived.push_back(std::move(d));
  }
  ASSERT_EQ(arrived.size(), 3u);
  FgLink link;
  for (const TimedDatagram& d : arrived) link.receive(d.bytes, d.arrival);
  EXPECT_EQ(link.counts().accepted, 2u);
  // Sim time 2.0 shows that the second packet was taken after the first and that the refused
  // datagram, sent last, did not replace it.
  EXPECT_DOUBLE_EQ((*link.newest())[FgField::kSimTime], 2.0);
  EXPECT_EQ(link.counts().by_fault[size_t(PacketFault::kTooLong)], 1u);
  EXPECT_EQ(source.receiver().untrusted(), 0u);  // the loopback is trusted
}

}  // namespace
}  // namespace flightgear
