// The viewer's FlightGear options: `--flightgear [HOST:]PORT` and `--flightgear-send
// HOST:PORT`, parsed apart from the viewer's own.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace flightgear {

struct FgLiveOptions {
  std::optional<std::string> listen;  // [HOST:]PORT of corvane-out
  std::optional<std::string> send;    // HOST:PORT of FlightGear's corvane-in
};

// Takes `arg` when it is one of these options, reading its value with `value`; false for
// any other argument.
bool take_flightgear_option(const std::string& arg, const std::function<std::string()>& value,
                            FgLiveOptions& options);

// Lines for the viewer's usage text.
extern const char* const kFgLiveUsage;

}  // namespace flightgear
