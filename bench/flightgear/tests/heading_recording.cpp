/*
 * Turns each step into a formatted packet and hands it, with its arrival time, to a recording
 * writer that is finished after the last step.
 */
#include "heading_recording.h"

#include "bench/flightgear/fg_packet.h"
#include "bench/flightgear/fg_recording.h"

namespace flightgear_test {

namespace {

constexpr double kSimTimeAtStart = 10.0;  // FlightGear has run a while before recording

}  // namespace

void write_heading_recording(const std::filesystem::path& path,
                             const std::vector<HeadingStep>& steps) {
  flightgear::RecordingWriter writer(path.string(), "headings for the replay's tests");
  for (const HeadingStep& step : steps) {
    flightgear::FgPacket packet;
    // A step arriving at 0.25 s carries sim time 10.25.
    packet[flightgear::FgField::kSimTime] = kSimTimeAtStart + step.arrival;
    packet[flightgear::FgField::kHeading] = step.heading;
    writer.add(step.arrival, flightgear::format_fg_packet(packet));
  }
  writer.finish();
}

}  // namespace flightgear_test
