// The live panel fed by FlightGear, without a window or a page: packets sent to the port it
// listens on set the instruments, a click on the HSI's course knob comes out at
// FlightGear's input as the new course, and silence shows as a lost link with the last
// values held.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "bench/flightgear/fg_link.h"
#include "bench/flightgear/fg_socket.h"
#include "bench/live/live_session.h"
#include "module/tokens.h"

using flightgear::FgField;
using flightgear::FgPacket;
using flightgear::kLostAfterSeconds;
using flightgear::loopback_endpoint;
using flightgear::UdpReceiver;
using flightgear::UdpSender;
using layout::PlacedGauge;

namespace live {
namespace {

// A port nothing listens on now: the one the system hands out, closed again.
uint16_t free_port() { return UdpReceiver(loopback_endpoint(0)).port(); }

std::optional<double> control_value(LiveSession& session, uint32_t token) {
  AircraftControls& controls = session.controls();
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls.definition(i).kind == ControlKind::kToken && controls.definition(i).token == token)
      return controls.value(i);
  }
  return std::nullopt;
}

TEST(FlightGearSession, PacketsFlyThePanelAndTheCourseKnobReachesFlightGear) {
  UdpReceiver flightgear_input(loopback_endpoint(0));  // stands in for FlightGear's corvane-in
  const uint16_t port = free_port();
  LiveOptions options;
  options.module = CORVANE_GAU_PATH;
  options.flightgear.listen = "127.0.0.1:" + std::to_string(port);
  options.flightgear.send = "127.0.0.1:" + std::to_string(flightgear_input.port());
  std::ostringstream messages;
  LiveSession session(options, messages);
  session.run_frame();
  EXPECT_NE(session.input_status().find("waiting for FlightGear"), std::string::npos)
      << session.input_status();

  UdpSender flightgear(loopback_endpoint(port));
  FgPacket p;
  p[FgField::kSimTime] = 12.0;
  p[FgField::kHeading] = 123.0;
  p[FgField::kNav1Course] = 250.0;
  p[FgField::kHeadingBug] = 90.0;
  p[FgField::kBusVolts] = 28.0;
  ASSERT_TRUE(flightgear.send(flightgear::format_fg_packet(p)));
  for (int i = 0; i < 100 && control_value(session, token::kHeading) != 123.0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    session.run_frame();
  }
  EXPECT_EQ(control_value(session, token::kHeading), 123.0);
  EXPECT_NE(session.input_status().find("FlightGear live: 1 packets"), std::string::npos)
      << session.input_status();

  // The upper right quarter of the captain's course knob: up 10.
  const PlacedGauge* hsi = session.run().placed("hsi1");
  ASSERT_NE(hsi, nullptr);
  ASSERT_TRUE(session.run().click(*hsi, 68, 316));
  session.run_frame();
  std::vector<std::string> sent;
  for (int i = 0; i < 100 && sent.empty(); ++i) sent = flightgear_input.take(10);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], "260,90\n");
  EXPECT_EQ(control_value(session, token::kCourse), 260.0);  // held until FlightGear agrees

  // Silence: the link is lost, the values held.
  std::this_thread::sleep_for(std::chrono::duration<double>(kLostAfterSeconds + 0.1));
  session.run_frame();
  EXPECT_TRUE(session.flightgear_lost());
  EXPECT_NE(session.input_status().find("link lost"), std::string::npos);
  EXPECT_EQ(control_value(session, token::kHeading), 123.0);
}

}  // namespace
}  // namespace live
