// The panel as the server drives it: one window of the panel run, its frame, its picture's
// parts, the one click path, the aircraft controls, and what /status reports. The only
// place where the server meets the bench's panel run.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bench/view/panel_session.h"
#include "bench/view/view_geometry.h"
#include "bench/view/view_options.h"

namespace serve {

class ServedPanel {
 public:
  // Throws std::runtime_error naming the file (and line) at fault; warnings go to `messages`.
  ServedPanel(const view::ViewOptions& options, std::ostream& messages);

  void run_frame() { session_.run_frame(); }
  double frame_rate() const { return session_.frame_rate(); }
  uint64_t frames_run() const { return session_.frames_run(); }
  bool ended() const { return session_.input_ended(); }

  const layout::PanelLayout& layout() const { return session_.layout(); }
  const std::vector<cycle::GaugeFrame>& frames() const { return session_.frames(); }
  host::PanelLight light() const { return session_.light(); }
  picture::PictureSource& pictures() { return session_.run().pictures(); }

  // A left click at a point of the panel, by the panel run's one click path; true when a
  // handler ran.
  bool click(view::PanelPoint point);
  view::AircraftControls& controls() { return session_.controls(); }
  host::SimState& sim() { return session_.run().sim(); }

  // The windows of the panel that place corvane gauges, and the one shown.
  const std::vector<std::string>& windows() const { return windows_.sections; }
  const std::string& window() const { return windows_.chosen; }

  // "controls", "scenario demo.json", "flightgear 5700", "replay approach.rec".
  const std::string& source() const { return source_; }
  // What runs, in a line: the panel file and window, the module and how it was chosen, the
  // source.
  std::string summary();
  // The scenario's or the recording's place, or FlightGear's link, as the viewer's status
  // line has it.
  std::string progress() const { return session_.input_status(); }
  // FlightGear's link: "live", "lost"; nullopt without FlightGear.
  std::optional<std::string> link() const;

 private:
  view::PanelSession session_;
  run::ModuleWindows windows_;
  std::string source_;
  bool flightgear_;
};

}  // namespace serve
