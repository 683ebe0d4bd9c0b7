// Command-line front of `corvane-bench render --flightgear ...` and `render --replay ...`.
#pragma once

namespace flightgear {

// True when the render's arguments (argv[0] the first after "render") ask for FlightGear as
// the source.
bool wants_flightgear_render(int argc, char** argv);

// Returns the exit status; usage errors on stderr (2), other errors thrown.
int flightgear_render_command(int argc, char** argv);

}  // namespace flightgear
