// One TCP connection of the panel's server until it becomes a WebSocket: requests read with
// the head's size limited on the parser, each checked against the access rules, then
// answered from the page's files or /status; an upgrade on /ws hands the socket on. A
// connection past the server's cap is answered 503 and closed; one idle for kHttpIdle is
// closed. Everything of the connection runs on its strand.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <optional>

#include "server_context.h"

namespace serve {

class HttpConnection : public Closable, public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(boost::asio::ip::tcp::socket socket, ServerContext& context);
  void start();
  void close() override;

 private:
  using Request = boost::beast::http::request<boost::beast::http::empty_body>;
  using Response = boost::beast::http::response<boost::beast::http::string_body>;

  void read();
  void on_read(boost::beast::error_code error, size_t bytes);
  void answer(const Request& request);
  Response respond(const Request& request, boost::beast::http::status status,
                   std::string_view content_type, std::string body);
  void send(Response response);
  void refuse(boost::beast::http::status status, std::string body);

  boost::beast::tcp_stream stream_;
  ServerContext& context_;
  ConnectionSlot slot_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser_;
  std::shared_ptr<Response> response_;  // kept alive while it is written
};

}  // namespace serve
