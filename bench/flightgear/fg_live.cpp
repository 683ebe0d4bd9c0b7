/*
 * Runs a panel from a live FlightGear by joining the UDP ports to the feed. Before a frame, the
 * waiting datagrams pass through the link and the newest good packet is applied; after it, the
 * knob events go out through the sender, if there is one. The source's clock times both halves, so
 * arrivals and waits can be compared.
 */
#include "fg_live.h"

#include "fg_mapping.h"

namespace flightgear {

namespace {

std::unique_ptr<UdpSender> open_sender(const FgLiveOptions& options) {
  if (!options.send) return nullptr;
  return std::make_unique<UdpSender>(parse_udp_endpoint(*options.send, "127.0.0.1"));
}

}  // namespace

// An empty listen option throws here. The feed's callback captures this object and uses sender_,
// so the object must not move, and sender_ must be initialised before feed_, whose initialiser
// tests it.
FgLivePorts::FgLivePorts(const FgLiveOptions& options)
    : source_(parse_udp_endpoint(options.listen.value(), "127.0.0.1")),
      sender_(open_sender(options)),
      feed_(sender_ ? std::function<bool(const std::string&)>(
                          [this](const std::string& d) { return sender_->send(d); })
                    : nullptr) {
  if (sender_) source_.receiver().trust(sender_->remote().address.sin_addr);
}

FgLive::FgLive(const FgLiveOptions& options) : ports_(options) {}

// apply() writes nothing until a good packet has come, so what is published here stands until
// then.
void FgLive::start(run::PanelRun& run) { publish_cockpit_at_zero(run.sim()); }

void FgLive::before_frame(run::PanelRun& run) {
  const double now = ports_.source().now();
  // Each datagram goes through the link, so superseded ones are counted too, but only the newest
  // packet is applied.
  for (const TimedDatagram& d : ports_.source().until(now)) {
    ports_.feed().link().receive(d.bytes, d.arrival);
  }
  ports_.feed().apply(run.sim(), now);
}

void FgLive::after_frame(run::PanelRun& run) {
  ports_.feed().after_frame(run.sim(), ports_.source().now());
}

bool FgLive::lost() const {
  // False while still waiting for a first packet.
  return ports_.feed().link().state(ports_.source().now()) == LinkState::kLost;
}

std::optional<host::PanelLight> FgLive::light() const {
  if (!ports_.feed().link().newest()) return std::nullopt;
  return fg_panel_light(*ports_.feed().link().newest());
}

std::string FgLive::status() const {
  const FgFeed& feed = ports_.feed();
  const double now = ports_.source().now();
  std::string text = feed.link().status(now);
  if (feed.link().state(now) == LinkState::kWaiting) text += " on " + ports_.source().description();
  if (ports_.sends()) text += "; knobs: " + std::to_string(feed.settings_sent()) + " sent";
  if (!feed.send_error().empty()) text += "; " + feed.send_error();
  return text;
}

}  // namespace flightgear
