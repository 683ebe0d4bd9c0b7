/*
 * Runs one WebSocket as two chains of asynchronous calls that start once the upgrade is accepted.
 * The reading chain goes from read through on_read to take, which changes the scale or passes
 * input to the hub. The writing chain goes from pump through next_message to on_write and rests
 * when nothing is due, until the hub's notification posts another pump. Pending handlers hold a
 * shared_ptr, so the connection lives while an operation is outstanding and leaves the hub in its
 * destructor.
 */
#include "socket_connection.h"

#include <algorithm>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include "bench/live/aircraft_controls.h"

namespace serve {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

constexpr int kUnitScale = kScaleSteps;  // one device pixel per panel pixel, until told

}  // namespace

SocketConnection::SocketConnection(asio::ip::tcp::socket socket, ServerContext& context,
                                   ConnectionSlot slot)
    : socket_(std::move(socket)), context_(context), slot_(std::move(slot)) {}

SocketConnection::~SocketConnection() {
  // Zero means the handshake never completed, so there is nothing to give back.
  if (subscription_) context_.hub.unsubscribe(subscription_);
  if (scale_) context_.hub.unwatch_scale(scale_);
}

void SocketConnection::start(const beast::http::request<beast::http::empty_body>& upgrade) {
  // The stream's own timer would end a quiet socket; the WebSocket's pings decide instead.
  beast::get_lowest_layer(socket_).expires_never();
  websocket::stream_base::timeout timeouts{};
  timeouts.handshake_timeout = kHandshakeTime;
  timeouts.idle_timeout = kSocketIdle;
  // Without pings, a page that listens but sends nothing would be timed out after kSocketIdle.
  timeouts.keep_alive_pings = true;
  socket_.set_option(timeouts);
  socket_.read_message_max(kMaxClientMessage);
  socket_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
    response.set(beast::http::field::server, "corvane-bench");
  }));
  context_.remember(shared_from_this());
  socket_.async_accept(upgrade,
                       beast::bind_front_handler(&SocketConnection::on_accept, shared_from_this()));
}

void SocketConnection::close() {
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    if (!self->open_) return;
    // Cleared first, so a second close does nothing and pump starts no message after the close
    // frame.
    self->open_ = false;
    self->socket_.async_close(websocket::close_code::going_away, [self](beast::error_code) {});
  });
}

void SocketConnection::on_accept(beast::error_code error) {
  if (error) return;
  open_ = true;
  scale_ = kUnitScale;
  context_.hub.watch_scale(scale_);
  plays_seen_ = context_.hub.plays_made();
  // The hub keeps this callback. A shared_ptr in it would keep the connection alive, and the
  // destructor that unsubscribes would not run.
  std::weak_ptr<SocketConnection> weak = weak_from_this();
  subscription_ = context_.hub.subscribe([weak] {
    if (const std::shared_ptr<SocketConnection> self = weak.lock()) {
      asio::post(self->socket_.get_executor(), [self] { self->pump(); });
    }
  });
  pump();
  read();
}

void SocketConnection::read() {
  socket_.async_read(incoming_,
                     beast::bind_front_handler(&SocketConnection::on_read, shared_from_this()));
}

void SocketConnection::on_read(beast::error_code error, size_t) {
  if (error) {
    // Closed by the page, timed out, or refused by the stream itself (a message over
    // kMaxClientMessage is answered with close code 1009).
    if (error == websocket::error::message_too_big) context_.hub.count_refused_message();
    open_ = false;
    return;
  }
  if (!socket_.got_text()) {
    // The page speaks text; anything else ends the conversation with 1003.
    context_.hub.count_refused_message();
    open_ = false;
    socket_.async_close(websocket::close_code::unknown_data,
                        [self = shared_from_this()](beast::error_code) {});
    return;
  }
  const auto data = incoming_.cdata();
  // The view points into incoming_, so the bytes are consumed only afterwards; left there, they
  // would be joined to the next message.
  take(std::string_view(static_cast<const char*>(data.data()), data.size()));
  incoming_.consume(incoming_.size());
  read();
}

void SocketConnection::take(std::string_view text) {
  ClientMessageRead read = read_client_message(text, live::AircraftControls::definitions().size());
  if (!read.message) {
    context_.hub.count_refused_message();
    return;
  }
  if (const ViewScale* view = std::get_if<ViewScale>(&*read.message)) {
    const int scale = context_.hub.choose_scale(view->scale);
    if (scale == scale_) return;
    // Watching the new scale before leaving the old keeps at least one watched throughout.
    // tiles_sent_ describes tiles of the old scale and is emptied with it.
    context_.hub.watch_scale(scale);
    context_.hub.unwatch_scale(scale_);
    scale_ = scale;
    tiles_sent_.clear();
    return;
  }
  context_.hub.push_input(std::move(*read.message));
}

// Picks by rank: set-up, sounds, frame, state. What it returns is already marked as sent, so the
// caller must write it.
std::optional<SocketConnection::Outgoing> SocketConnection::next_message() {
  PanelHub& hub = context_.hub;
  if (const Versioned setup = hub.setup(); setup.text && setup.version != setup_sent_) {
    setup_sent_ = setup.version;
    return Outgoing{*setup.text, false};
  }
  for (std::string& message : hub.sound_messages(plays_seen_, sounds_sent_)) {
    const bool binary = !message.empty() && uint8_t(message[0]) == kSoundMessage;
    sounds_due_.push_back({std::move(message), binary});
  }
  // A page that reads slowly hears the newest plays; a sound's data always goes first.
  while (sounds_due_.size() > kKeptPlays) {
    // Drops the oldest play, not sound data: with kKeptPlays + 2 entries, one of them data, the
    // two oldest plays go. If only data is left, the queue may stay over the limit.
    const auto play = std::find_if(sounds_due_.begin(), sounds_due_.end(),
                                   [](const Outgoing& o) { return !o.binary; });
    if (play == sounds_due_.end()) break;
    sounds_due_.erase(play);
  }
  if (!sounds_due_.empty()) {
    Outgoing out = std::move(sounds_due_.front());
    sounds_due_.pop_front();
    return out;
  }
  if (frame_due_.empty()) {
    for (std::string& message : hub.frame_messages(scale_, tiles_sent_, pictures_sent_)) {
      frame_due_.push_back(std::move(message));
    }
  }
  if (!frame_due_.empty()) {
    Outgoing out{std::move(frame_due_.front()), true};
    frame_due_.pop_front();
    return out;
  }
  // Only the newest state goes out: if the version moves from 4 to 7 during a write, 5 and 6 are
  // skipped.
  if (const Versioned state = hub.state(); state.text && state.version != state_sent_) {
    state_sent_ = state.version;
    return Outgoing{*state.text, false};
  }
  return std::nullopt;
}

void SocketConnection::pump() {
  // A notification during a write is not lost, as on_write calls pump again.
  if (busy_ || !open_) return;
  std::optional<Outgoing> next = next_message();
  if (!next) return;
  // Kept in a member because async_write needs the bytes until on_write runs.
  writing_ = std::move(*next);
  busy_ = true;
  socket_.binary(writing_.binary);
  socket_.async_write(asio::buffer(writing_.bytes),
                      beast::bind_front_handler(&SocketConnection::on_write, shared_from_this()));
}

void SocketConnection::on_write(beast::error_code error, size_t) {
  busy_ = false;
  writing_.bytes.clear();
  if (error) {
    open_ = false;
    return;
  }
  pump();
}

}  // namespace serve
