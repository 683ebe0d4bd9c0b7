/*
 * Carries one TCP connection through a cycle of reading a request, judging it and writing an
 * answer, until it closes or its socket passes to a SocketConnection. on_read sorts out failures
 * and limits, answer checks access, method and path in that order, and send starts the next read
 * once its write has finished, so one request is in hand at a time. The pending handlers hold
 * shared pointers to the connection and so keep it alive; it must therefore be owned by a
 * shared_ptr before start is called.
 */
#include "http_connection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "page_files.h"
#include "socket_connection.h"

namespace serve {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr std::string_view kSocketPath = "/ws";
constexpr std::string_view kStatusPath = "/status";
// The page and its parts come from the server alone; the key that may be in the address
// is never sent on.
constexpr const char* kContentSecurity =
    "default-src 'self'; img-src 'self' blob:; connect-src 'self'; frame-ancestors 'none'";

bool climbs(std::string_view path) {
  return path.find("..") != std::string_view::npos || path.find('\\') != std::string_view::npos;
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, ServerContext& context)
    : stream_(std::move(socket)), context_(context), slot_(context) {}

void HttpConnection::start() {
  asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read(); });
}

void HttpConnection::close() {
  // Posted to the stream's executor, so that a caller on another thread does not touch the socket
  // while a handler uses it. Closing ends a pending read with operation_aborted, which on_read
  // takes as a quiet end.
  asio::post(stream_.get_executor(), [self = shared_from_this()] {
    beast::error_code ignored;
    self->stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    self->stream_.close();
  });
}

void HttpConnection::read() {
  // A parser serves one message, so each request gets a new one, while buffer_ stays and keeps
  // bytes of a following request that arrived early. The deadline is renewed here and also runs
  // through the writing of the answer.
  parser_.emplace();
  parser_->header_limit(kMaxRequestHead);
  parser_->body_limit(0);
  stream_.expires_after(kHttpIdle);
  http::async_read(stream_, buffer_, *parser_,
                   beast::bind_front_handler(&HttpConnection::on_read, shared_from_this()));
}

void HttpConnection::on_read(beast::error_code error, size_t bytes) {
  if (error == http::error::end_of_stream || error == beast::error::timeout ||
      error == asio::error::operation_aborted) {
    stream_.close();
    return;
  }
  // The parser's limit holds the request line and the fields each to kMaxRequestHead; the
  // head as a whole is held to it here.
  if (error == http::error::header_limit || (!error && bytes > kMaxRequestHead)) {
    refuse(http::status::request_header_fields_too_large, "the request's head is too long\n");
    return;
  }
  if (error == http::error::body_limit || error == http::error::unexpected_body) {
    refuse(http::status::payload_too_large, "the panel takes no request bodies\n");
    return;
  }
  if (error) {
    // Bytes that are no HTTP are answered; a reset or a broken socket is not.
    if (error.category() == beast::error_code(http::error::bad_method).category()) {
      refuse(http::status::bad_request, "that is not a request the panel reads\n");
    } else {
      stream_.close();
    }
    return;
  }
  // Tested after a request has been read, so that the client gets a 503 instead of a bare
  // disconnect.
  if (slot_.over_capacity()) {
    context_.connections_refused.fetch_add(1);
    refuse(http::status::service_unavailable, "the panel has as many connections as it takes\n");
    return;
  }
  answer(parser_->get());
}

void HttpConnection::answer(const Request& request) {
  const bool upgrade = beast::websocket::is_upgrade(request);
  const auto field = [&](http::field name) -> std::string_view {
    const auto found = request.find(name);
    if (found == request.end()) return {};
    return {found->value().data(), found->value().size()};
  };
  // A missing Origin stays nullopt and an empty one becomes an empty view; through `field` alone
  // the two would look alike to check_access.
  std::optional<std::string_view> origin;
  if (request.find(http::field::origin) != request.end()) origin = field(http::field::origin);
  const std::string_view target(request.target().data(), request.target().size());
  const Access access = check_access(context_.rules, {target, field(http::field::host),
                                                      field(http::field::cookie), origin, upgrade});
  if (access != Access::kAllowed && access != Access::kAllowedSetCookie) {
    refuse(http::status(access_status(access)), std::string(access_reason(access)) + "\n");
    return;
  }
  const std::string_view path = target_path(target);
  if (request.method() != http::verb::get) {
    refuse(http::status::method_not_allowed, "the panel answers GET alone\n");
    return;
  }
  // A target that begins with a scheme instead of a slash fails here. climbs refuses two dots
  // anywhere, so "/a..b" is turned away too.
  if (target.empty() || target.front() != '/' || climbs(path)) {
    refuse(http::status::bad_request, "no path of the panel leaves its own\n");
    return;
  }
  if (upgrade) {
    if (path != kSocketPath) {
      refuse(http::status::not_found, "the panel's socket is at /ws\n");
      return;
    }
    // Socket and slot both leave this object here, so it must start no further read or write. The
    // request is a reference into parser_, valid during the call because on_read's handler still
    // holds the connection.
    std::make_shared<SocketConnection>(stream_.release_socket(), context_, std::move(slot_))
        ->start(request);
    return;
  }
  if (access == Access::kAllowedSetCookie) {
    // The key moves from the address into the cookie, and the page loads without it.
    Response response = respond(request, http::status::see_other, "text/plain", "");
    response.set(http::field::location, std::string(path));
    // The key is dereferenced without a test: kAllowedSetCookie must mean that the rules have one.
    response.set(http::field::set_cookie, key_cookie(*context_.rules.key));
    send(std::move(response));
    return;
  }
  if (path == kStatusPath) {
    send(respond(request, http::status::ok, "application/json", context_.hub.status() + "\n"));
    return;
  }
  const PageFile* file = find_page_file(path);
  if (!file) {
    refuse(http::status::not_found, "no such page\n");
    return;
  }
  send(respond(request, http::status::ok, file->content_type, std::string(file->body)));
}

HttpConnection::Response HttpConnection::respond(const Request& request, http::status status,
                                                 std::string_view content_type, std::string body) {
  Response response(status, request.version());
  response.set(http::field::server, "corvane-bench");
  response.set(http::field::content_type,
               beast::string_view(content_type.data(), content_type.size()));
  response.set(http::field::cache_control, "no-store");
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
  response.set("Content-Security-Policy", kContentSecurity);
  response.keep_alive(request.keep_alive());
  response.body() = std::move(body);
  // Sets Content-Length from the body, so it has to follow the body's assignment.
  response.prepare_payload();
  return response;
}

void HttpConnection::send(Response response) {
  // async_write keeps a reference to the response, so the member holds it until the handler runs,
  // which also reads keep_alive from it before the reset.
  response_ = std::make_shared<Response>(std::move(response));
  http::async_write(
      stream_, *response_, [self = shared_from_this()](beast::error_code error, size_t) {
        if (error || !self->response_->keep_alive()) {
          beast::error_code ignored;
          self->stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
          self->stream_.close();
          return;
        }
        self->response_.reset();
        self->read();
      });
}

// Answers and closes: after a refusal the connection reads nothing more.
void HttpConnection::refuse(http::status status, std::string body) {
  // 11 is HTTP/1.1, fixed because a refusal may come before any request was parsed.
  Response response(status, 11);
  response.set(http::field::server, "corvane-bench");
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.set(http::field::cache_control, "no-store");
  response.keep_alive(false);
  response.body() = std::move(body);
  response.prepare_payload();
  send(std::move(response));
}

}  // namespace serve
