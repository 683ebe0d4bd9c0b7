// FlightGear live as a panel run's input: the UDP port it listens on, the sender for the
// knobs, the feed between them, on the wall clock. Before each frame it takes what has arrived
// and sets the simulator from the newest packet; after it, it sends what the knobs set.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bench/run/panel_run.h"
#include "fg_feed.h"
#include "fg_live_options.h"
#include "fg_source.h"

namespace flightgear {

// Throws std::invalid_argument for a bad address, std::runtime_error for a port it cannot
// listen on.
class FgLive : public run::PanelInput {
 public:
  explicit FgLive(const FgLiveOptions& options);

  // The panel's other modules publish every cockpit variable; FlightGear's packets set them.
  void start(run::PanelRun& run) override;
  void before_frame(run::PanelRun& run) override;
  void after_frame(run::PanelRun& run) override;
  // Day or night as FlightGear's sun says; nullopt before the first packet.
  std::optional<host::PanelLight> light() const override;
  // "FlightGear live: 512 packets, sim 51.2 s; knobs: 3 sent".
  std::string status() const override;

  bool lost() const;

 private:
  LiveSource source_;
  std::unique_ptr<UdpSender> sender_;
  FgFeed feed_;
};

}  // namespace flightgear
