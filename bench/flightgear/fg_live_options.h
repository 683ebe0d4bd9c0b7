// Where a live FlightGear is reached: the values that --flightgear and --flightgear-send give
// (bench/commands/fg_source_options.h declares them), apart from the command line so that the link
// itself does not depend on it.
#pragma once

#include <optional>
#include <string>

namespace flightgear {

struct FgLiveOptions {
  std::optional<std::string> listen = std::nullopt;  // [HOST:]PORT of corvane-out
  std::optional<std::string> send = std::nullopt;    // HOST:PORT of FlightGear's corvane-in
};

}  // namespace flightgear
