// A plain client of the panel's server for the tests: raw HTTP requests, and a WebSocket
// that reads the server's messages and can write its own, with time limits on everything.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace serve_test {

struct HttpReply {
  int status = 0;  // 0: the connection closed without an answer
  std::string head;
  std::string body;
};

// Sends `request` as it is (a whole request head, and a body if any) and reads the answer.
HttpReply raw_request(uint16_t port, const std::string& request,
                      std::chrono::milliseconds limit = std::chrono::seconds(5));
// A GET of `target` with a loopback Host and the given extra fields ("Name: value\r\n"...).
HttpReply get(uint16_t port, const std::string& target, const std::string& fields = "");

struct SocketMessage {
  bool binary;
  std::string bytes;
};

class TestSocket {
 public:
  // Opens ws://127.0.0.1:port/ws with the given target and extra fields; throws
  // boost::system::system_error when the upgrade is refused.
  TestSocket(uint16_t port, const std::string& target = "/ws",
             const std::optional<std::string>& origin = std::nullopt,
             const std::optional<std::string>& cookie = std::nullopt);
  ~TestSocket();

  void send_text(const std::string& text);
  void send_binary(const std::string& bytes);
  // The next message; nullopt when the socket closed or nothing came within `limit` (the
  // socket is of no further use then).
  std::optional<SocketMessage> read(std::chrono::milliseconds limit = std::chrono::seconds(5));
  // The close code the server gave, once read() has seen the socket close.
  int close_code() const { return close_code_; }

 private:
  boost::asio::io_context io_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
  boost::beast::flat_buffer buffer_;
  int close_code_ = 0;
};

}  // namespace serve_test
