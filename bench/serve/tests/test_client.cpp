#include "test_client.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace serve_test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;

HttpReply raw_request(uint16_t port, const std::string& request, std::chrono::milliseconds limit) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(limit);
  beast::error_code error;
  stream.socket().connect({asio::ip::make_address("127.0.0.1"), port}, error);
  if (error) return {};
  stream.expires_after(limit);
  stream.write_some(asio::buffer(request), error);
  HttpReply reply;
  std::string received;
  char chunk[4096];
  // Until the server closes, or the whole answer is in: its head and Content-Length bytes.
  while (true) {
    const size_t n = stream.read_some(asio::buffer(chunk), error);
    // Appended before the error is looked at, so that what came ahead of the close is kept.
    received.append(chunk, n);
    if (error) break;
    const size_t end = received.find("\r\n\r\n");
    if (end == std::string::npos) continue;
    const size_t length_at = received.find("Content-Length: ");
    // Without a length in the head, only the close ends the answer; a match past the head is body
    // text.
    if (length_at == std::string::npos || length_at > end) continue;
    // The field's name, colon and space take 16 characters. With the blank line found at 100 and a
    // length of 5, the answer is whole at 109 bytes.
    if (received.size() >= end + 4 + std::stoul(received.substr(length_at + 16))) break;
  }
  const size_t end = received.find("\r\n\r\n");
  if (received.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return reply;
  reply.status = std::stoi(received.substr(9, 3));
  reply.head = received.substr(0, end);
  reply.body = received.substr(end + 4);
  return reply;
}

HttpReply get(uint16_t port, const std::string& target, const std::string& fields) {
  // Each extra field must bring its own line end, or the Connection field would run into it.
  return raw_request(port, "GET " + target +
                               " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" +
                               fields + "Connection: close\r\n\r\n");
}

struct SilentConnection::Socket {
  // Declared before the socket so that it is destroyed after it.
  asio::io_context io;
  tcp::socket socket{io};
};

SilentConnection::SilentConnection(uint16_t port) : socket_(std::make_unique<Socket>()) {
  socket_->socket.connect({asio::ip::make_address("127.0.0.1"), port});
}

// Defaulted here, where Socket is a complete type that unique_ptr can delete.
SilentConnection::~SilentConnection() = default;
SilentConnection::SilentConnection(SilentConnection&&) noexcept = default;
SilentConnection& SilentConnection::operator=(SilentConnection&&) noexcept = default;

struct TestSocket::Connection {
  asio::io_context io;
  websocket::stream<beast::tcp_stream> socket{io};
  beast::flat_buffer buffer;
};

TestSocket::TestSocket(uint16_t port, const std::string& target,
                       const std::optional<std::string>& origin,
                       const std::optional<std::string>& cookie)
    : connection_(std::make_unique<Connection>()) {
  auto& socket = connection_->socket;
  beast::get_lowest_layer(socket).expires_after(std::chrono::seconds(5));
  beast::get_lowest_layer(socket).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  // Must be set before the handshake, which sends these fields with the upgrade request.
  socket.set_option(websocket::stream_base::decorator([origin, cookie](websocket::request_type& r) {
    if (origin) r.set(beast::http::field::origin, *origin);
    if (cookie) r.set(beast::http::field::cookie, *cookie);
  }));
  socket.handshake("127.0.0.1:" + std::to_string(port), target);
  // Later reads are bounded by read()'s own limit, not by the deadline set for opening.
  beast::get_lowest_layer(socket).expires_never();
}

// Drops the TCP connection without a WebSocket close handshake.
TestSocket::~TestSocket() {
  beast::error_code ignored;
  beast::get_lowest_layer(connection_->socket).socket().close(ignored);
}

void TestSocket::set_message_limit(size_t bytes) { connection_->socket.read_message_max(bytes); }

void TestSocket::send_text(const std::string& text) {
  connection_->socket.text(true);
  connection_->socket.write(asio::buffer(text));
}

void TestSocket::send_binary(const std::string& bytes) {
  connection_->socket.binary(true);
  connection_->socket.write(asio::buffer(bytes));
}

std::optional<SocketMessage> TestSocket::read(std::chrono::milliseconds limit) {
  auto& [io, socket, buffer] = *connection_;
  // A read appends to the buffer, so the previous message has to go first.
  buffer.consume(buffer.size());
  beast::error_code error;
  bool done = false;
  socket.async_read(buffer, [&](beast::error_code e, size_t) {
    error = e;
    done = true;
  });
  // An earlier read that ran out of work left the context stopped, and run_for would return at
  // once.
  io.restart();
  io.run_for(limit);
  if (!done) {
    // Nothing came: the read is given up with the socket.
    beast::get_lowest_layer(socket).socket().cancel();
    // The handler holds references to this call's locals, so the cancelled read must finish before
    // they go.
    io.restart();
    io.run();
    return std::nullopt;
  }
  if (error) {
    close_code_ = socket.reason().code;
    return std::nullopt;
  }
  return SocketMessage{socket.got_binary(), beast::buffers_to_string(buffer.data())};
}

}  // namespace serve_test
