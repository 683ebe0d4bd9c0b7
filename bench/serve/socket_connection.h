// One page's WebSocket. It reads the page's messages (at most kMaxClientMessage bytes, text
// only) and hands them to the hub, and writes what the page lacks whenever its socket can
// take more: the page's set-up when it changes, the sounds, the tiles of its scale that
// changed since its last frame, the controls' state. One message is in flight at a time and
// the next is made only when it is done, so a page that reads slowly gets the newest frame
// when it can take one and holds no queue of old ones. A page that answers no ping for
// kSocketIdle is closed. Everything of the connection runs on its strand.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "server_context.h"

namespace serve {

class SocketConnection : public Closable, public std::enable_shared_from_this<SocketConnection> {
 public:
  SocketConnection(boost::asio::ip::tcp::socket socket, ServerContext& context,
                   ConnectionSlot slot);
  ~SocketConnection() override;
  void start(const boost::beast::http::request<boost::beast::http::empty_body>& upgrade);
  void close() override;

 private:
  struct Outgoing {
    std::string bytes;
    bool binary;
  };

  void on_accept(boost::beast::error_code error);
  void read();
  void on_read(boost::beast::error_code error, size_t bytes);
  void take(std::string_view text);
  void pump();
  std::optional<Outgoing> next_message();
  void on_write(boost::beast::error_code error, size_t bytes);

  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  ServerContext& context_;
  ConnectionSlot slot_;
  boost::beast::flat_buffer incoming_;
  uint64_t subscription_ = 0;
  int scale_ = 0;  // eighths; 0 until the connection is open
  std::vector<uint64_t> tiles_sent_;
  size_t pictures_sent_ = 0;
  std::deque<std::string> frame_due_;  // a frame update, after the pictures it draws
  uint64_t setup_sent_ = 0;
  uint64_t state_sent_ = 0;
  uint64_t plays_seen_ = 0;
  std::set<uint16_t> sounds_sent_;
  std::deque<Outgoing> sounds_due_;
  Outgoing writing_;
  bool busy_ = false;  // a message is being written
  bool open_ = false;
};

}  // namespace serve
