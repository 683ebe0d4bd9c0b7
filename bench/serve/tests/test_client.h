// A plain client of the panel's server for the tests: raw HTTP requests, and a WebSocket
// that reads the server's messages and can write its own, with time limits on everything.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// A TCP connection to the server that never sends a byte: one more connection in the server's
// count until it is destroyed.
class SilentConnection {
 public:
  explicit SilentConnection(uint16_t port);  // throws std::runtime_error when it cannot connect
  ~SilentConnection();
  SilentConnection(SilentConnection&&) noexcept;
  SilentConnection& operator=(SilentConnection&&) noexcept;

 private:
  struct Socket;
  std::unique_ptr<Socket> socket_;
};

struct SocketMessage {
  bool binary;
  std::string bytes;
};

class TestSocket {
 public:
  // Opens ws://127.0.0.1:port/ws with the given target and extra fields; throws
  // std::runtime_error (Beast's system_error) when the upgrade is refused.
  TestSocket(uint16_t port, const std::string& target = "/ws",
             const std::optional<std::string>& origin = std::nullopt,
             const std::optional<std::string>& cookie = std::nullopt);
  ~TestSocket();

  // A message longer than this closes the socket as it is read; Beast's 16 MB otherwise.
  void set_message_limit(size_t bytes);

  void send_text(const std::string& text);
  void send_binary(const std::string& bytes);
  // The next message; nullopt when the socket closed or nothing came within `limit` (the
  // socket is of no further use then).
  std::optional<SocketMessage> read(std::chrono::milliseconds limit = std::chrono::seconds(5));
  // The close code the server gave, once read() has seen the socket close.
  int close_code() const { return close_code_; }

 private:
  // Beast's stream on an io_context of its own: Beast compiles in test_client.cpp alone.
  struct Connection;
  std::unique_ptr<Connection> connection_;
  int close_code_ = 0;
};

}  // namespace serve_test
