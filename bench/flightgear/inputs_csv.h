// inputs.csv of a FlightGear render: one row per frame with the frame's time, FlightGear's
// sim time, the link's state, and every token and cockpit variable the module was given:
// token_N for token N (every token the module reads, in number order), then the named
// variables by name (empty while unpublished).
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "fg_link.h"

namespace host {
class SimState;
}  // namespace host

namespace flightgear {

// One value the module is given, by its column name: "token_45", "AUTOPILOT_bank".
struct InputColumn {
  std::string name;
  std::optional<double> value;  // nullopt: a named variable nothing publishes
  bool integer;                 // a 32-bit named variable
};
// Every column after the link's, in the file's order.
std::vector<InputColumn> input_columns(host::SimState& sim);

class InputsCsv {
 public:
  // Writes the header; throws std::runtime_error when the file cannot be written.
  explicit InputsCsv(const std::string& path);
  void row(int frame, double time, double sim_time, LinkState link, host::SimState& sim);
  void finish();  // throws when a row could not be written

 private:
  std::string path_;
  std::ofstream out_;
};

}  // namespace flightgear
