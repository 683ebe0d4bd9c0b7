/*
 * Recognises the viewer's two FlightGear options and stores their values as text without parsing
 * them; `value` is called after a name has matched, so a refused argument returns false with
 * `options` unchanged and no value read.
 */
#include "fg_live_options.h"

namespace flightgear {

const char* const kFgLiveUsage =
    "  --flightgear [HOST:]PORT  fly it: take FlightGear's corvane-out packets on this UDP\n"
    "                  port (docs/flightgear.md); HOST default 127.0.0.1\n"
    "  --flightgear-send HOST:PORT  send the HSI knobs' course and heading bug to\n"
    "                  FlightGear's corvane-in input\n";

bool take_flightgear_option(const std::string& arg, const std::function<std::string()>& value,
                            FgLiveOptions& options) {
  if (arg == "--flightgear") options.listen = value();
  else if (arg == "--flightgear-send") options.send = value();
  else return false;
  return true;
}

}  // namespace flightgear
