/*
 * Binds the options for FlightGear's live packets and for recordings to the caller's variables,
 * and refuses command lines that name more than one source. The check reads those variables, so it
 * belongs after the parse.
 */
#include "fg_source_options.h"

namespace flightgear {

// Addresses are stored as typed and not parsed here.
void add_flightgear_options(cli::Command& command, FgLiveOptions& options) {
  command.option(
      "--flightgear", "[HOST:]PORT",
      "fly it: take FlightGear's corvane-out packets on this UDP\n"
      "port (docs/flightgear.md); HOST default 127.0.0.1",
      [&options](const std::string& port) { options.listen = port; }, cli::Repeat::kOnce,
      kFlightGearGroup);
  command.option(
      "--flightgear-send", "HOST:PORT",
      "send the HSI knobs' course and heading bug to\nFlightGear's corvane-in input",
      [&options](const std::string& address) { options.send = address; }, cli::Repeat::kOnce,
      kFlightGearGroup);
}

void add_replay_option(cli::Command& command, std::optional<std::string>& recording) {
  command.option(
      "--replay", "FILE", "play a recorded stream (flightgear/recordings/*.rec)",
      [&recording](const std::string& file) { recording = file; }, cli::Repeat::kOnce,
      kFlightGearGroup);
}

void check_one_source(const std::optional<std::string>& scenario, const FgLiveOptions& live,
                      const std::optional<std::string>& recording) {
  // Tested before the sources, so --flightgear-send beside only a --scenario is told that it lacks
  // --flightgear.
  if (live.send && !live.listen) {
    throw cli::UsageError("--flightgear-send needs --flightgear [HOST:]PORT");
  }
  // It throws on every call, so only the first clashing pair is named: with all three sources
  // given, that is --flightgear and --scenario.
  const auto exclusive = [](const char* one, const char* other) {
    throw cli::UsageError(std::string(one) + " and " + other +
                          " exclude each other: both drive the values");
  };
  if (live.listen && scenario) exclusive("--flightgear", "--scenario");
  if (live.listen && recording) exclusive("--flightgear", "--replay");
  if (recording && scenario) exclusive("--replay", "--scenario");
}

}  // namespace flightgear
