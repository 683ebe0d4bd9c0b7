// What a live FlightGear render says when no corvane-out packet comes within the wait: what
// arrived on the port instead, as the link classified it (the datagrams, their faults, their
// sizes, the first one's bytes and what was wrong with the last), the datagrams dropped for
// their sender, and how FlightGear
// must be started to send this protocol (docs/flightgear.md, "Installing the protocols").
#pragma once

#include <cstdint>
#include <string>

#include "fg_link.h"

namespace flightgear {

// `local`: the HOST:PORT listened on; `untrusted`: the datagrams dropped for their sender.
std::string no_packet_from_flightgear(const std::string& local, double wait, const FgLink& link,
                                      uint64_t untrusted);

}  // namespace flightgear
