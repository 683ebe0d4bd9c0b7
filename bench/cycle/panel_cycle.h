// The host's cycle for the gauges of one panel, in panel order:
//   open   service code 2 (extra value: the module's instance handle), then 4, per gauge;
//   frame  per gauge: service code 6, then for every element in tree order, hidden or not,
//          fill its embedded variables from the tokens and call its update callbacks
//          (axis order x, y, rotation); an axis without a callback shows its variable;
//   close  service code 12 per gauge.
// The rules are written down in docs/host.md: the shared flight-director and glideslope
// rates count callback calls, so they depend on exactly this order.
#pragma once

#include <string>
#include <vector>

#include "bench/host/host_session.h"
#include "gauge_frame.h"

namespace cycle {

class PanelCycle {
 public:
  // Throws std::invalid_argument for a gauge the module does not list or one named twice.
  PanelCycle(host::HostSession& session, const std::vector<std::string>& gauge_names);
  ~PanelCycle();  // closes the gauges if they are still open
  PanelCycle(const PanelCycle&) = delete;
  PanelCycle& operator=(const PanelCycle&) = delete;

  void open();
  // One frame of every gauge; the result stays valid until the next call.
  const std::vector<GaugeFrame>& frame();
  void close();

  bool is_open() const { return open_; }
  const std::vector<GaugeFrame>& last_frame() const { return frames_; }
  GaugeHeader* gauge(size_t index) const { return frames_[index].gauge; }
  size_t gauge_count() const { return frames_.size(); }

 private:
  void update_elements(GaugeFrame& frame);

  host::HostSession& session_;
  std::vector<GaugeFrame> frames_;
  bool open_ = false;
};

}  // namespace cycle
