#include "fg_live.h"

#include "fg_mapping.h"

namespace flightgear {

namespace {

std::unique_ptr<UdpSender> open_sender(const FgLiveOptions& options) {
  if (!options.send) return nullptr;
  return std::make_unique<UdpSender>(parse_udp_endpoint(*options.send, "127.0.0.1"));
}

}  // namespace

FgLive::FgLive(const FgLiveOptions& options)
    : source_(parse_udp_endpoint(options.listen.value(), "127.0.0.1")),
      sender_(open_sender(options)),
      feed_(sender_ ? std::function<bool(const std::string&)>(
                          [this](const std::string& d) { return sender_->send(d); })
                    : nullptr) {
  if (sender_) source_.receiver().trust(sender_->remote().address.sin_addr);
}

void FgLive::start(run::PanelRun& run) { publish_cockpit_at_zero(run.sim()); }

void FgLive::before_frame(run::PanelRun& run) {
  const double now = source_.now();
  for (const TimedDatagram& d : source_.until(now)) feed_.link().receive(d.bytes, d.arrival);
  feed_.apply(run.sim(), now);
}

void FgLive::after_frame(run::PanelRun& run) { feed_.after_frame(run.sim(), source_.now()); }

bool FgLive::lost() const { return feed_.link().state(source_.now()) == LinkState::kLost; }

std::optional<host::PanelLight> FgLive::light() const {
  if (!feed_.link().newest()) return std::nullopt;
  return fg_panel_light(*feed_.link().newest());
}

std::string FgLive::status() const {
  std::string text = feed_.link().status(source_.now());
  if (feed_.link().state(source_.now()) == LinkState::kWaiting)
    text += " on " + source_.description();
  if (sender_) text += "; knobs: " + std::to_string(feed_.settings_sent()) + " sent";
  if (!feed_.send_error().empty()) text += "; " + feed_.send_error();
  return text;
}

}  // namespace flightgear
