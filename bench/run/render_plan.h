// What a render takes whatever drives it (a scenario, FlightGear's packets live or recorded):
// how long it runs and which of its frames become PNG files. A source gives only its
// defaults: a scenario its duration and png_every, a recording its length; a live FlightGear
// has none, so it needs the seconds. The start at night is the panel run's
// (PanelOptions::night). All three are declared once, by cli::add_render_options.
#pragma once

#include <optional>

namespace run {

// The longest render asked for, as the longest scenario: an hour.
constexpr double kLongestRenderSeconds = 3600.0;

// Every field has its default, so a plan is written by name and a new field breaks none.
struct RenderPlan {
  std::optional<double> seconds = std::nullopt;  // how long after the start
  std::optional<int> png_every = std::nullopt;   // write frames 0, N, 2N, ... as PNG

  // The frames of --seconds (frames::count), of `source_seconds` without it.
  int frame_count(double frame_rate, double source_seconds) const;
};

}  // namespace run
