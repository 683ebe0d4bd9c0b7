// Reading one datagram of the corvane-out protocol: "<kFgProtocolTag>,<field>,...,<field>\n",
// every field a finite decimal number, flags exactly 0 or 1. Every byte is checked before it
// is used; a datagram that is not such a packet is refused with the fault named.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "fg_fields.h"

namespace flightgear {

struct FgPacket {
  std::array<double, kFgFieldCount> values{};

  double operator[](FgField field) const { return values[static_cast<size_t>(field)]; }
  double& operator[](FgField field) { return values[static_cast<size_t>(field)]; }
  bool flag(FgField field) const { return (*this)[field] != 0.0; }
};

// Longest datagram taken: a packet of this protocol is about 250 bytes.
constexpr size_t kFgMaxDatagram = 1024;

enum class PacketFault {
  kNone,
  kEmpty,             // no bytes at all
  kTooLong,           // more than kFgMaxDatagram bytes
  kNoLineEnd,         // cut short: the closing newline is missing
  kControlCharacter,  // a byte below 0x20 or above 0x7e before the line end
  kForeignProtocol,   // the first field is not kFgProtocolTag
  kTooFewFields,
  kTooManyFields,
  kNotANumber,  // a field that is not a plain decimal number
  kNotFinite,   // nan or inf
  kNotAFlag,    // a flag field other than 0 or 1
};
constexpr size_t kPacketFaultCount = static_cast<size_t>(PacketFault::kNotAFlag) + 1;

struct PacketReading {
  std::optional<FgPacket> packet;  // set exactly when fault is kNone
  PacketFault fault = PacketFault::kNone;
  std::string problem;  // what is wrong, naming the field and its text
};

PacketReading read_fg_packet(std::string_view datagram);

// "no line end", "too few fields", ...: the fault in a few words, for counts and messages.
const char* packet_fault_name(PacketFault fault);

// The line FlightGear would send for these values (without a flag check: flags are written
// as given), for tests and for the recorder's own checks.
std::string format_fg_packet(const FgPacket& packet);

}  // namespace flightgear
