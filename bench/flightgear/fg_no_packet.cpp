/*
 * Builds the message for a live start that got no usable packet: what arrived instead, what was
 * dropped for its sender, and how FlightGear must be started. The text branches on the link's
 * counters, and the refused datagrams are summarised by their size range, the first one's bytes
 * and the last problem.
 */
#include "fg_no_packet.h"

#include <cstdio>

#include "bench/project_paths.h"
#include "fg_recording.h"

namespace flightgear {

namespace {

constexpr const char* kOutProtocol = "corvane-out";

// "27 to 46 bytes", "46 bytes each", "46 bytes".
std::string sizes(const RefusedDatagrams& refused, uint64_t count) {
  if (refused.smallest != refused.largest) {
    return std::to_string(refused.smallest) + " to " + std::to_string(refused.largest) + " bytes";
  }
  return std::to_string(refused.largest) + (count > 1 ? " bytes each" : " bytes");
}

// The first refused datagram quoted, escaped as a recording writes it, cut after a line's
// worth.
std::string sample(const RefusedDatagrams& refused) {
  std::string text;
  for (const char c : escape_datagram(refused.first)) {
    // escape_datagram leaves quote marks alone, so they get a backslash here; otherwise a quote in
    // the datagram would look like the end of the sample.
    text += c == '"' ? std::string("\\\"") : std::string(1, c);
  }
  return "\"" + text + "\"" + (refused.largest > refused.first.size() ? "..." : "");
}

}  // namespace

std::string no_packet_from_flightgear(const std::string& local, double wait, const FgLink& link,
                                      uint64_t untrusted) {
  const LinkCounts& counts = link.counts();
  char within[48];
  std::snprintf(within, sizeof within, " within %g s\n", wait);
  std::string text =
      std::string("no ") + kOutProtocol + " packet from FlightGear on UDP " + local + within;
  if (counts.datagrams == 0) {
    text += "  arrived: nothing";
  } else {
    text += "  arrived: " + std::to_string(counts.datagrams) + " datagram" +
            (counts.datagrams > 1 ? "s" : "") + ", none a " + kOutProtocol + " packet (" +
            link.refusal_kinds() + ")\n  sizes: " + sizes(link.refused(), counts.malformed) +
            "; the first: " + sample(link.refused()) +
            "\n  the last refused: " + link.last_problem();
  }
  if (untrusted > 0) {
    text += "\n  dropped: " + std::to_string(untrusted) +
            " from other hosts (only the loopback and the --flightgear-send host are taken)";
  }
  // FlightGear's option separates its fields by commas, so the last colon becomes one: HOST:5500
  // turns into HOST,5500. `local` must contain a colon, as the position found is used directly.
  std::string port = local;
  port[port.rfind(':')] = ',';
  return text + "\n  check: FlightGear started with --generic=socket,out,10," + port + ",udp," +
         kOutProtocol + "\n         and --data=" + (project::root() / "flightgear").string() +
         ", the folder of Protocol/" + kOutProtocol +
         ".xml\n         (docs/flightgear.md, \"Installing the protocols\")";
}

}  // namespace flightgear
