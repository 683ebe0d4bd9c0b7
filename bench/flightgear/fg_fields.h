// The fields of one corvane-out packet (flightgear/corvane-out.xml), in the order FlightGear
// writes them after the protocol's name. Each field names the FlightGear property it
// carries; a test holds the protocol file and this table to the same order.
#pragma once

#include <array>
#include <cstddef>

namespace flightgear {

enum class FgField : size_t {
  kSimTime,           // /sim/time/elapsed-sec, seconds
  kHeading,           // /orientation/heading-magnetic-deg
  kPitch,             // /orientation/pitch-deg, positive nose up
  kRoll,              // /orientation/roll-deg, positive right wing down
  kTurnRate,          // turn indicator, in standard-rate turns (1 = 3 deg/s), positive right
  kSlip,              // slip-skid ball, positive ball left
  kAirspeed,          // indicated airspeed, knots
  kTargetSpeed,       // autopilot's target speed, knots; 0: none
  kNav1InRange,       // flag
  kNav1Deflection,    // localizer/VOR needle, -1..1, positive needle right
  kNav1GsInRange,     // flag
  kNav1GsDeflection,  // glideslope needle, -1..1, positive needle up (fly up)
  kNav1Course,        // selected course (OBS), degrees
  kNav1To,            // flag
  kNav1From,          // flag
  kNav1Bearing,       // magnetic bearing to the NAV1 station
  kNav2InRange,       // flag
  kNav2Bearing,       // magnetic bearing to the NAV2 station
  kDmeInRange,        // flag
  kDmeDistance,       // nautical miles
  kAdfInRange,        // flag
  kAdfBearing,        // relative bearing of the NDB, clockwise from the nose
  kHeadingBug,        // degrees
  kBusVolts,          // electrical bus, volts
  kPanelLights,       // panel flood light dimmer, 0..1
  kInstrumentLights,  // instrument light dimmer, 0..1
  kApRoll,            // autopilot roll axis engaged: flag
  kApTurnRate,        // autopilot's target turn rate, standard-rate turns, positive right
  kSunAngle,          // sun's angle from the zenith, radians
  kCount
};

constexpr size_t kFgFieldCount = static_cast<size_t>(FgField::kCount);

struct FgFieldInfo {
  const char* name;      // the chunk's <name> in corvane-out.xml
  const char* property;  // the chunk's <node>
  bool flag;             // a bool chunk: 0 or 1
};

// In field order.
const std::array<FgFieldInfo, kFgFieldCount>& fg_fields();
const FgFieldInfo& fg_field(FgField field);

// The protocol's name, the first field of every packet; a new layout gets a new name.
//
// A field added, removed or moved changes the layout, and every step below goes with it; the
// test named in brackets fails until its step is done.
//  1. The field here and its row in fg_fields.cpp: name, FlightGear property, flag or not.
//  2. Its chunk in flightgear/Protocol/corvane-out.xml, in the same place
//     [FgPacket.TheProtocolFileCarriesTheFieldsInTheReadersOrder].
//  3. The tag below counted up, and the same in corvane-out.xml's first chunk; FlightGear
//     reads the protocol file at its start, so a running one must be restarted
//     [FgFields.TheFieldListIsTheProtocolTagsOwn, which prints the new tag's row to store].
//  4. What the field feeds: a row of fg_mapping.cpp, with its conversion in
//     fg_conversions.cpp and a case in fg_conversions_test.cpp, and the field in
//     fg_mapping_test.cpp's approach packet.
//  5. docs/flightgear.md: the field table, the count of numbers, the fault table's count,
//     the mapping table, and the tag in its examples and those of docs/host.md and
//     docs/fuzzing.md [FgDocs.*]; docs/host.md when a token gains a meaning.
//  6. bench/fuzz/fg_packet.dict and the seeds in bench/fuzz/fg_packet_seeds/, which hold
//     packets of the layout [FgPacket.TheFuzzDictionaryAndSeedsFollowTheFieldList,
//     FgPacket.EverySeedOfTheProtocolCarriesItsTag].
//  7. Both recordings made again, since every packet of the old layout is refused:
//     `scripts/record_flight.sh approach` and `scripts/record_flight.sh turns` (FlightGear
//     from `scripts/setup.sh --flightgear`) [Recordings/ReplayTest.*, whose failure names
//     the command]; then the replay's figures in docs/flightgear.md [the same test].
constexpr const char* kFgProtocolTag = "corvane-fg1";

}  // namespace flightgear
