#include "panel_service.h"

#include "platform/dsound/dsound_standin.h"

namespace serve {

PanelService::PanelService(const live::LiveOptions& panel,
                           const boost::asio::ip::tcp::endpoint& listen, AccessRules rules,
                           std::ostream& messages)
    : driver_(std::make_unique<PanelDriver>(panel, hub_, messages)) {
  server_ = std::make_unique<PanelServer>(listen, std::move(rules), hub_);
  dsound_standin::set_play_listener(
      [this](const dsound_standin::PlayedSound& sound) { hub_.sound_played(sound); });
  driver_->start();
}

PanelService::~PanelService() { stop(); }

void PanelService::stop() {
  if (stopped_) return;
  stopped_ = true;
  server_->stop();
  driver_->stop();
  dsound_standin::set_play_listener(nullptr);
}

}  // namespace serve
