/*
 * Puts together the command line of a live front end from the shared panel and FlightGear options,
 * adding its own scenario option and a final rule.
 */
#include "live_options.h"

#include "fg_source_options.h"
#include "panel_options.h"

namespace live {

void add_live_options(cli::Command& command, LiveOptions& options,
                      const std::string& scenario_help) {
  cli::add_panel_words(command, options);
  cli::add_panel_options(command, options);
  // The file is checked before it is stored, so a refused one leaves the scenario unset.
  command.option("--scenario", "FILE", scenario_help, [&options](const std::string& file) {
    cli::expect_scenario(file);
    options.scenario = file;
  });
  flightgear::add_flightgear_options(command, options.flightgear);
  flightgear::add_replay_option(command, options.replay);
  // Run after all values are taken, so the order of the options does not matter.
  command.check([&options] {
    flightgear::check_one_source(options.scenario, options.flightgear, options.replay);
  });
}

}  // namespace live
