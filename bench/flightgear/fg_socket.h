// UDP on IPv4 for the FlightGear link: an address "[HOST:]PORT", a receiver that takes the
// datagrams waiting without blocking, and a sender. The receiver only takes datagrams from
// the hosts it is told to trust (the loopback, and the FlightGear host the bench sends to):
// anyone else on the network could otherwise fly the panel.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <vector>

namespace flightgear {

struct UdpEndpoint {
  std::string text;  // as given, for messages
  sockaddr_in address{};
};

// "5700", "127.0.0.1:5700", "localhost:5700"; HOST defaults to `default_host`. Throws
// std::invalid_argument naming what is wrong. Port 0 (any free port) is for tests only.
UdpEndpoint parse_udp_endpoint(const std::string& text, const std::string& default_host);
UdpEndpoint loopback_endpoint(uint16_t port);

class UdpReceiver {
 public:
  // Binds to the endpoint; throws std::runtime_error when it cannot.
  explicit UdpReceiver(const UdpEndpoint& local);
  ~UdpReceiver();
  UdpReceiver(const UdpReceiver&) = delete;
  UdpReceiver& operator=(const UdpReceiver&) = delete;

  void trust(const in_addr& host) { trusted_.push_back(host); }
  uint16_t port() const;  // the port bound, also when the endpoint asked for any (0)

  // Every datagram waiting now, oldest first; waits up to `timeout_ms` for the first when
  // none is waiting (0: not at all).
  std::vector<std::string> take(int timeout_ms = 0);
  uint64_t untrusted() const { return untrusted_; }  // datagrams dropped for their sender

 private:
  bool trusted(const in_addr& host) const;

  int socket_ = -1;
  std::vector<in_addr> trusted_;
  uint64_t untrusted_ = 0;
};

class UdpSender {
 public:
  explicit UdpSender(const UdpEndpoint& remote);
  ~UdpSender();
  UdpSender(const UdpSender&) = delete;
  UdpSender& operator=(const UdpSender&) = delete;

  // False when the datagram could not be sent (the error is kept).
  bool send(const std::string& datagram);
  const std::string& error() const { return error_; }
  const UdpEndpoint& remote() const { return remote_; }

 private:
  UdpEndpoint remote_;
  int socket_ = -1;
  std::string error_;
};

}  // namespace flightgear
