#include "panel_server.h"

#include <fcntl.h>

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <stdexcept>

#include "http_connection.h"

namespace serve {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// How long the connections have to close by themselves when the server stops.
constexpr std::chrono::milliseconds kGoodbyeTime{1500};

// A program started while the server runs (a browser, in the tests) must not hold its
// sockets open: the port would stay taken after the server stops.
void close_on_exec(int descriptor) { ::fcntl(descriptor, F_SETFD, FD_CLOEXEC); }

}  // namespace

PanelServer::PanelServer(const tcp::endpoint& endpoint, AccessRules rules, PanelHub& hub)
    : context_(std::move(rules), hub), acceptor_(asio::make_strand(io_)) {
  boost::system::error_code error;
  const auto fail = [&](const char* what) {
    throw ListenFailure("cannot " + std::string(what) + " " + endpoint.address().to_string() + ":" +
                            std::to_string(endpoint.port()) + ": " + error.message(),
                        error == asio::error::address_in_use);
  };
  acceptor_.open(endpoint.protocol(), error);
  if (!error) close_on_exec(acceptor_.native_handle());
  if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error) fail("listen on");
  port_ = acceptor_.local_endpoint().port();
  accept();
  threads_running_ = kServerThreads;
  for (int i = 0; i < kServerThreads; ++i) {
    threads_.emplace_back([this] {
      io_.run();
      {
        const std::lock_guard lock(threads_mutex_);
        --threads_running_;
      }
      threads_ended_.notify_all();
    });
  }
}

PanelServer::~PanelServer() { stop(); }

void PanelServer::accept() {
  acceptor_.async_accept(
      asio::make_strand(io_), [this](boost::system::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !acceptor_.is_open()) { return; }
        if (!error) {
          // A frame is one write: sent at once, not held back for the page's last ACK.
          boost::system::error_code ignored;
          socket.set_option(tcp::no_delay(true), ignored);
          close_on_exec(socket.native_handle());
          auto connection = std::make_shared<HttpConnection>(std::move(socket), context_);
          context_.remember(connection);
          connection->start();
        }
        accept();
      });
}

void PanelServer::stop() {
  if (stopped_) return;
  stopped_ = true;
  asio::post(acceptor_.get_executor(), [this] {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
  });
  {
    const std::lock_guard lock(context_.open_mutex);
    for (const std::weak_ptr<Closable>& weak : context_.open) {
      if (const std::shared_ptr<Closable> connection = weak.lock()) connection->close();
    }
  }
  {
    std::unique_lock lock(threads_mutex_);
    if (!threads_ended_.wait_for(lock, kGoodbyeTime, [this] { return threads_running_ == 0; })) {
      io_.stop();
    }
  }
  for (std::thread& thread : threads_) thread.join();
}

}  // namespace serve
