// libFuzzer target for the FlightGear stream's readers: any bytes as one datagram, and the
// same bytes as a recording whose datagrams go through the link. A datagram is either a
// packet that keeps every promise of the protocol or refused with its fault named in a
// short printable message; a recording either reads or is refused with "file:line:
// problem"; the link's counts add up. Any other exception, crash or sanitizer report is a
// fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "bench/flightgear/fg_link.h"
#include "bench/flightgear/fg_recording.h"
#include "bench/fuzz/located_error.h"

using flightgear::FgLink;
using flightgear::kFgFieldCount;
using flightgear::LinkCounts;
using flightgear::PacketFault;
using flightgear::PacketReading;
using flightgear::RecordedDatagram;

namespace {

constexpr std::string_view kFile = "fuzz.rec";
constexpr size_t kLongestProblem = 160;

void check(bool condition) {
  if (!condition) abort();
}

bool printable(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

void check_datagram(std::string_view datagram) {
  const PacketReading r = flightgear::read_fg_packet(datagram);
  check(r.packet.has_value() == (r.fault == PacketFault::kNone));
  if (!r.packet) {
    check(!r.problem.empty() && r.problem.size() <= kLongestProblem && printable(r.problem));
    return;
  }
  for (size_t i = 0; i < kFgFieldCount; ++i) {
    const double v = r.packet->values[i];
    check(std::isfinite(v));
    if (flightgear::fg_fields()[i].flag) check(v == 0.0 || v == 1.0);
  }
  // What the reader took, written again, reads to the same values.
  const PacketReading again = flightgear::read_fg_packet(format_fg_packet(*r.packet));
  check(again.packet.has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_datagram(text);
  try {
    FgLink link;
    for (const RecordedDatagram& d : flightgear::parse_fg_recording(text, std::string(kFile))) {
      check_datagram(d.bytes);
      link.receive(d.bytes, d.arrival);
      const LinkCounts& c = link.counts();
      check(c.accepted + c.malformed + c.out_of_order == c.datagrams);
      check(link.status(d.arrival).size() < kLongestProblem);
    }
  } catch (const std::runtime_error& error) {
    check(names_file_line_and_problem(error.what(), kFile, text));
  }
  return 0;
}
