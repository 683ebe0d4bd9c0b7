// What every connection of the panel's server shares: the limits, the access rules, the
// hub, the page's files and the count of open connections. The server owns it and outlives
// every connection.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "panel_hub.h"
#include "request_access.h"

namespace serve {

constexpr size_t kMaxRequestHead = 8 * 1024;  // bytes of a request's line and fields
constexpr size_t kMaxClientMessage = 4 * 1024;
constexpr int kMaxConnections = 64;  // more are answered 503 and closed
// An HTTP connection with no request for this long is closed.
constexpr std::chrono::seconds kHttpIdle{30};
// A WebSocket that answers no ping for this long is closed (pings go at half of it).
constexpr std::chrono::seconds kSocketIdle{20};
constexpr std::chrono::seconds kHandshakeTime{10};

// A connection the server can close when it stops.
class Closable {
 public:
  virtual ~Closable() = default;
  virtual void close() = 0;  // any thread
};

struct ServerContext {
  ServerContext(AccessRules access, PanelHub& panel_hub)
      : rules(std::move(access)), hub(panel_hub) {}

  AccessRules rules;
  PanelHub& hub;
  std::atomic<int> connections{0};
  std::atomic<uint64_t> connections_refused{0};

  std::mutex open_mutex;
  std::vector<std::weak_ptr<Closable>> open;  // to close when the server stops

  void remember(const std::shared_ptr<Closable>& connection) {
    const std::lock_guard lock(open_mutex);
    std::erase_if(open, [](const std::weak_ptr<Closable>& c) { return c.expired(); });
    open.push_back(connection);
  }
};

// One open connection in the count; moves from the HTTP connection to its WebSocket.
class ConnectionSlot {
 public:
  explicit ConnectionSlot(ServerContext& context)
      : context_(&context), over_(context.connections.fetch_add(1) >= kMaxConnections) {}
  ~ConnectionSlot() {
    if (context_) context_->connections.fetch_sub(1);
  }
  ConnectionSlot(ConnectionSlot&& other) noexcept
      : context_(std::exchange(other.context_, nullptr)), over_(other.over_) {}
  ConnectionSlot(const ConnectionSlot&) = delete;
  ConnectionSlot& operator=(const ConnectionSlot&) = delete;
  ConnectionSlot& operator=(ConnectionSlot&&) = delete;

  // This connection is one more than the server takes.
  bool over_capacity() const { return over_; }

 private:
  ServerContext* context_;
  bool over_;
};

}  // namespace serve
