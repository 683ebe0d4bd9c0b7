// libFuzzer target for the panel.cfg reader: any bytes as a panel configuration. It either
// reads windows that keep every promise of the format, or refuses with "file:line: problem";
// any other exception, crash or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "bench/fuzz/located_error.h"
#include "bench/layout/panel_config.h"

namespace {

constexpr std::string_view kFile = "fuzz.cfg";

void check(bool condition) {
  if (!condition) abort();
}

void check_accepted(const PanelConfig& config, std::string_view text) {
  const long lines = 1 + std::count(text.begin(), text.end(), '\n');
  for (const PanelWindow& window : config.windows) {
    check(window.width > 0 && window.height > 0);
    check(window.line >= 1 && window.line <= lines);
    check(&panel_window(config, window.section) == &window);
    for (const GaugeLine& gauge : window.gauges) {
      check(!gauge.module.empty() && !gauge.gauge.empty());
      check(gauge.line > window.line && gauge.line <= lines);
      check(!gauge.width || *gauge.width > 0);
      check(!gauge.height || *gauge.height > 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    check_accepted(parse_panel_config(text, std::string(kFile)), text);
  } catch (const std::runtime_error& error) {
    check(names_file_line_and_problem(error.what(), kFile, text));
  }
  return 0;
}
