// The whole of `serve` but its command line: the hub, the panel on its threads (its sounds go
// to the hub), and the server, started together and stopped in the right order.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <ostream>

#include "panel_driver.h"
#include "panel_hub.h"
#include "panel_server.h"

namespace serve {

class PanelService {
 public:
  // Opens the panel and listens; throws std::runtime_error for either. Warnings and the
  // panel's failures go to `messages`.
  PanelService(const live::LiveOptions& panel, const boost::asio::ip::tcp::endpoint& listen,
               AccessRules rules, std::ostream& messages);
  ~PanelService();
  PanelService(const PanelService&) = delete;
  PanelService& operator=(const PanelService&) = delete;

  // Closes every connection, then stops the panel.
  void stop();

  uint16_t port() const { return server_->port(); }
  PanelHub& hub() { return hub_; }
  PanelServer& server() { return *server_; }
  PanelDriver& driver() { return *driver_; }

 private:
  PanelHub hub_;
  std::unique_ptr<PanelDriver> driver_;
  std::unique_ptr<PanelServer> server_;
  bool stopped_ = false;
};

}  // namespace serve
