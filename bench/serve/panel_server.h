// The panel's HTTP and WebSocket server: a listener on one address that hands each
// connection to an HttpConnection on a strand of its own, and a few threads that run them
// all. It owns no connection; it only remembers them to close them when it stops.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server_context.h"

namespace serve {

constexpr int kServerThreads = 2;

// The address could not be listened on: the message names it and the system's reason.
class ListenFailure : public std::runtime_error {
 public:
  ListenFailure(const std::string& message, bool address_taken)
      : std::runtime_error(message), address_taken_(address_taken) {}
  // Something else listens there already.
  bool address_taken() const { return address_taken_; }

 private:
  bool address_taken_;
};

class PanelServer {
 public:
  // Listens at once; throws ListenFailure when it cannot.
  PanelServer(const boost::asio::ip::tcp::endpoint& endpoint, AccessRules rules, PanelHub& hub);
  ~PanelServer();
  PanelServer(const PanelServer&) = delete;
  PanelServer& operator=(const PanelServer&) = delete;

  // The port listened on (the one the system chose for port 0).
  uint16_t port() const { return port_; }
  int connections() const { return context_.connections.load(); }
  uint64_t connections_refused() const { return context_.connections_refused.load(); }

  // Stops listening, closes every connection, gives them a moment to say goodbye, and ends
  // the threads: they end by themselves once the last connection has gone, as nothing is
  // left for them to run, and are cut off when the connections outstay the moment. Called by
  // the destructor too.
  void stop();

 private:
  void accept();

  ServerContext context_;  // first: the connections the context's handlers hold refer to it
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  uint16_t port_ = 0;
  std::vector<std::thread> threads_;
  std::mutex threads_mutex_;
  std::condition_variable threads_ended_;
  int threads_running_ = 0;  // guarded by threads_mutex_
  bool stopped_ = false;
};

}  // namespace serve
