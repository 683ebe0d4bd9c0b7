// FlightGear live for the viewer: the UDP port it listens on, the sender for the knobs, the
// feed between them, on the wall clock. One call before each host frame, one after.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bench/host/sim_state.h"
#include "bench/render/panel_light.h"
#include "fg_feed.h"
#include "fg_live_options.h"
#include "fg_source.h"

namespace flightgear {

// Throws std::invalid_argument for a bad address, std::runtime_error for a port it cannot
// listen on.
class FgLive {
 public:
  explicit FgLive(const FgLiveOptions& options);

  // Takes what has arrived and sets the simulator from the newest packet.
  void before_frame(host::SimState& sim);
  // Sends what the knobs set during the frame (and any click since).
  void after_frame(host::SimState& sim);

  bool lost() const;
  // Day or night as FlightGear's sun says; nullopt before the first packet.
  std::optional<render::PanelLight> light() const;
  // "FlightGear live: 512 packets, sim 51.2 s; knobs: 3 sent".
  std::string status() const;

 private:
  LiveSource source_;
  std::unique_ptr<UdpSender> sender_;
  FgFeed feed_;
};

}  // namespace flightgear
