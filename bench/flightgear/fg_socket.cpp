/*
 * Wraps IPv4 UDP sockets for the link to FlightGear. Endpoint text is resolved once into a socket
 * address, which the receiver binds to and the sender uses as the destination of each datagram.
 * The receiver's socket never blocks: take() may first wait in poll, then drains what is queued
 * and drops datagrams from hosts that are neither loopback nor on its list. Failures to set up
 * throw, while a failed send is reported by its return value.
 */
#include "fg_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "fg_packet.h"

namespace flightgear {

namespace {

// In host byte order, so an address must go through ntohl before it is compared with these.
constexpr uint32_t kLoopbackNet = 0x7f000000;  // 127.0.0.0/8
constexpr uint32_t kLoopbackMask = 0xff000000;

// Reads errno, so call it straight after the failed call, before another can overwrite the value.
std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

// Splits at the last colon; without one the whole text is the port. "5700" takes the default host,
// but ":5700" has an empty host and is refused.
UdpEndpoint parse_udp_endpoint(const std::string& text, const std::string& default_host) {
  const size_t colon = text.rfind(':');
  const std::string host = colon == std::string::npos ? default_host : text.substr(0, colon);
  const std::string port_text = colon == std::string::npos ? text : text.substr(colon + 1);
  unsigned port = 0;
  const auto [end, error] =
      std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  // Comparing `end` refuses trailing characters, as in "5700x"; an empty port fails in from_chars,
  // and 65536 fails the range check.
  if (error != std::errc() || end != port_text.data() + port_text.size() || port == 0 ||
      port > 65535) {
    throw std::invalid_argument("\"" + text + "\": the port must be a number 1..65535");
  }
  if (host.empty()) throw std::invalid_argument("\"" + text + "\": no host before the colon");
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  const int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (status != 0 || !found) {
    throw std::invalid_argument("\"" + text + "\": unknown host " + host + " (" +
                                gai_strerror(status) + ")");
  }
  UdpEndpoint endpoint;
  endpoint.text = host + ":" + port_text;
  // The hints ask for AF_INET only, so the result is a sockaddr_in and fits. The first address
  // found is used. No service was passed to getaddrinfo, so the port is filled in separately, in
  // network byte order.
  std::memcpy(&endpoint.address, found->ai_addr, sizeof endpoint.address);
  endpoint.address.sin_port = htons(static_cast<uint16_t>(port));
  freeaddrinfo(found);
  return endpoint;
}

UdpEndpoint loopback_endpoint(uint16_t port) {
  UdpEndpoint endpoint;
  endpoint.text = "127.0.0.1:" + std::to_string(port);
  endpoint.address.sin_family = AF_INET;
  endpoint.address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  endpoint.address.sin_port = htons(port);
  return endpoint;
}

UdpReceiver::UdpReceiver(const UdpEndpoint& local) {
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket_ < 0) throw std::runtime_error(system_error("cannot open a UDP socket"));
  if (bind(socket_, reinterpret_cast<const sockaddr*>(&local.address), sizeof local.address) != 0) {
    // The message is built before close, which may change errno. The socket is closed by hand
    // because a destructor does not run for an object whose constructor throws.
    const std::string message = system_error("cannot listen on " + local.text);
    close(socket_);
    throw std::runtime_error(message);
  }
}

UdpReceiver::~UdpReceiver() { close(socket_); }

// Asks the system rather than the endpoint, since binding to port 0 lets the kernel choose the
// port.
uint16_t UdpReceiver::port() const {
  sockaddr_in bound{};
  socklen_t size = sizeof bound;
  getsockname(socket_, reinterpret_cast<sockaddr*>(&bound), &size);
  return ntohs(bound.sin_port);
}

bool UdpReceiver::trusted(const in_addr& host) const {
  if ((ntohl(host.s_addr) & kLoopbackMask) == kLoopbackNet) return true;
  for (const in_addr& t : trusted_) {
    if (t.s_addr == host.s_addr) return true;
  }
  return false;
}

std::vector<std::string> UdpReceiver::take(int timeout_ms) {
  std::vector<std::string> datagrams;
  if (timeout_ms > 0) {
    // The result of poll is not needed: after a timeout the first recvfrom below fails and the
    // list stays empty.
    pollfd waiting{socket_, POLLIN, 0};
    poll(&waiting, 1, timeout_ms);
  }
  // One byte more than a packet may have, so a longer datagram shows as too long.
  char buffer[kFgMaxDatagram + 1];
  while (true) {
    sockaddr_in sender{};
    socklen_t sender_size = sizeof sender;
    const ssize_t size = recvfrom(socket_, buffer, sizeof buffer, 0,
                                  reinterpret_cast<sockaddr*>(&sender), &sender_size);
    if (size < 0) break;  // EAGAIN: nothing more waiting; other errors end this round too
    if (!trusted(sender.sin_addr)) {
      // Dropped datagrams are counted but not returned, so the list can be empty although
      // something arrived.
      ++untrusted_;
      continue;
    }
    // A size of 0 is a valid empty datagram and is kept as an empty string; only a negative size
    // ends the loop.
    datagrams.emplace_back(buffer, static_cast<size_t>(size));
  }
  return datagrams;
}

UdpSender::UdpSender(const UdpEndpoint& remote) : remote_(remote) {
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) throw std::runtime_error(system_error("cannot open a UDP socket"));
}

UdpSender::~UdpSender() { close(socket_); }

bool UdpSender::send(const std::string& datagram) {
  const ssize_t sent =
      sendto(socket_, datagram.data(), datagram.size(), 0,
             reinterpret_cast<const sockaddr*>(&remote_.address), sizeof remote_.address);
  if (sent == static_cast<ssize_t>(datagram.size())) return true;
  // The text stays after a later successful send, so error() describes the latest failure, not the
  // latest call.
  error_ = system_error("cannot send to " + remote_.text);
  return false;
}

}  // namespace flightgear
