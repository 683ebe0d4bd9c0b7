/*
 * Builds the driver and then the server on one shared hub and starts the driver last; stop() takes
 * the server down before the driver, and later calls return at once.
 */
#include "panel_service.h"

namespace serve {

PanelService::PanelService(const live::LiveOptions& panel,
                           const boost::asio::ip::tcp::endpoint& listen, AccessRules rules,
                           std::ostream& messages)
    : driver_(std::make_unique<PanelDriver>(panel, hub_, messages)) {
  server_ = std::make_unique<PanelServer>(listen, std::move(rules), hub_);
  driver_->start();
}

PanelService::~PanelService() { stop(); }

void PanelService::stop() {
  if (stopped_) return;
  stopped_ = true;
  server_->stop();
  driver_->stop();
}

}  // namespace serve
