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

// A live FlightGear's two ends and the feed between them: the port corvane-out arrives on and,
// with --flightgear-send, the sender of corvane-in for the knobs, whose host alone the port
// then takes packets from. Every front end of a live FlightGear opens it so. Throws
// std::invalid_argument for a bad address, std::runtime_error for a port it cannot listen on.
class FgLivePorts {
 public:
  explicit FgLivePorts(const FgLiveOptions& options);
  FgLivePorts(const FgLivePorts&) = delete;  // the feed sends through this one's sender
  FgLivePorts& operator=(const FgLivePorts&) = delete;

  LiveSource& source() { return source_; }
  const LiveSource& source() const { return source_; }
  FgFeed& feed() { return feed_; }
  const FgFeed& feed() const { return feed_; }
  bool sends() const { return sender_ != nullptr; }

 private:
  LiveSource source_;
  std::unique_ptr<UdpSender> sender_;
  FgFeed feed_;
};

// Throws as FgLivePorts does.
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
  FgLivePorts ports_;
};

}  // namespace flightgear
