// A panel window resolved against the loaded module: which of its gauges the bench draws,
// where, and at what scale. A gauge drawn at a width (or height) other than its own is
// scaled to it; with a width alone both directions scale alike.
#pragma once

#include <string>
#include <vector>

#include "bench/render/picture_source.h"
#include "module/records.h"
#include "panel_config.h"

struct PlacedGauge {
  GaugeHeader* gauge;
  std::string name;
  double x;
  double y;
  double scale_x;
  double scale_y;
  int width;   // drawn size in panel units
  int height;
};

struct PanelLayout {
  int width = 0;
  int height = 0;
  std::vector<PlacedGauge> gauges;    // in the window's gauge order
  std::vector<std::string> warnings;  // "file:line: ..." for lines the bench leaves out
};

// Gauge lines of another module are left out with a warning (the bench can only draw this
// one). Throws std::runtime_error "file:line: ..." for a gauge the module does not list or a
// gauge placed twice.
PanelLayout resolve_panel_layout(const PanelConfig& config, const PanelWindow& window,
                                 const std::string& module_name, const struct Linkage& linkage,
                                 PictureSource& pictures);

// Every gauge of the module side by side at its own size, for benchmarks and tests.
PanelLayout native_row_layout(const struct Linkage& linkage, PictureSource& pictures);
