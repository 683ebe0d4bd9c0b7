// A small FlightGear recording for the replay's tests: one good packet per step, each
// telling its own heading, so a test can see which packet the panel is given when.
#pragma once

#include <filesystem>
#include <vector>

namespace flightgear_test {

struct HeadingStep {
  double arrival;  // seconds from the recording's start
  double heading;  // magnetic degrees
};

// Writes the steps as a recording at `path`; FlightGear's sim time runs with the arrivals.
void write_heading_recording(const std::filesystem::path& path,
                             const std::vector<HeadingStep>& steps);

}  // namespace flightgear_test
