// libFuzzer target for the scenario reader: any bytes as a scenario file. It either reads a
// scenario that keeps every promise of the format, or refuses with "file:line: problem";
// any other exception, crash or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "bench/fuzz/located_error.h"
#include "bench/scenario/scenario_reader.h"

namespace {

constexpr std::string_view kFile = "fuzz.json";

void check(bool condition) {
  if (!condition) abort();
}

bool within(double time, const scenario::Scenario& s) { return time >= 0.0 && time <= s.duration; }

void check_accepted(const scenario::Scenario& s) {
  check(s.frame_rate > 0.0 && s.duration > 0.0 && s.png_every >= 1 && s.frame_count() >= 1);
  for (size_t i = 0; i < s.keyframes.size(); ++i) {
    check(within(s.keyframes[i].time, s) && !s.keyframes[i].values.empty());
    check(i == 0 || s.keyframes[i - 1].time < s.keyframes[i].time);
  }
  for (size_t i = 0; i < s.events.size(); ++i) {
    check(within(s.events[i].time, s));
    check(i == 0 || s.events[i - 1].time <= s.events[i].time);
  }
  for (const scenario::SheetMoment& moment : s.sheet) check(within(moment.time, s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    check_accepted(scenario::parse_scenario(text, std::string(kFile)));
  } catch (const std::runtime_error& error) {
    check(names_file_line_and_problem(error.what(), kFile, text));
  }
  return 0;
}
