// libFuzzer target for the panel.cfg reader: any bytes as a panel configuration. It either
// reads windows that keep every promise of the format, or refuses the whole file with
// "file:line: problem"; any other exception, crash or sanitizer report is a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "bench/fuzz/located_error.h"
#include "bench/layout/panel_config.h"

using layout::BackgroundFile;
using layout::GaugeLine;
using layout::PanelConfig;
using layout::PanelWarning;
using layout::PanelWindow;

namespace {

constexpr std::string_view kFile = "fuzz.cfg";

void check(bool condition) {
  if (!condition) abort();
}

bool printable(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

void check_accepted(const PanelConfig& config, std::string_view text) {
  const long lines = 1 + std::count(text.begin(), text.end(), '\n');
  const auto on_a_line = [&](int line) { return line >= 1 && line <= lines; };
  for (const PanelWindow& window : config.windows) {
    check(!window.width || *window.width > 0);
    check(!window.height || *window.height > 0);
    check(!window.pixel_width || *window.pixel_width > 0);
    check(window.window_size.size() <= 2 && window.window_pos.size() <= 2);
    check(on_a_line(window.line));
    check(find_panel_window(config, window.section) == &window);
    for (const BackgroundFile& file : window.files) {
      check(!file.name.empty() && file.line > window.line && on_a_line(file.line));
    }
    int previous_number = -1;
    for (const GaugeLine& gauge : window.gauges) {
      check(gauge.number > previous_number);  // in number order, each number once
      previous_number = gauge.number;
      check(gauge.line > window.line && on_a_line(gauge.line));
      check(gauge.invalid || !gauge.module.empty());
      check(!gauge.width || *gauge.width > 0);
      check(!gauge.height || *gauge.height > 0);
    }
  }
  int previous_line = 0;
  for (const PanelWarning& warning : config.warnings) {
    check(on_a_line(warning.line) && warning.line >= previous_line);
    check(!warning.message.empty() && printable(warning.message));
    previous_line = warning.line;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    check_accepted(layout::parse_panel_config(text, std::string(kFile)), text);
  } catch (const std::runtime_error& error) {
    check(names_file_line_and_problem(error.what(), kFile, text));
  }
  return 0;
}
