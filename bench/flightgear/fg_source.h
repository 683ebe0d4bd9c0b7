// Where FlightGear's datagrams come from: a UDP port, live, on the wall clock; or a
// recording, on its own arrival times. Both answer "what has arrived by time t?".
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "fg_recording.h"
#include "fg_socket.h"

namespace flightgear {

struct TimedDatagram {
  double arrival;  // seconds on the source's clock
  std::string bytes;
};

class DatagramSource {
 public:
  virtual ~DatagramSource() = default;
  // Every datagram that arrived by `time`, in order; a live source first waits until then.
  virtual std::vector<TimedDatagram> until(double time) = 0;
  // The time after which nothing more comes (a recording's last arrival); live: none.
  virtual bool ended(double time) const = 0;
  virtual std::string description() const = 0;
};

class LiveSource : public DatagramSource {
 public:
  explicit LiveSource(const UdpEndpoint& local);
  UdpReceiver& receiver() { return receiver_; }
  const std::string& local() const { return local_; }  // HOST:PORT listened on
  double now() const;

  std::vector<TimedDatagram> until(double time) override;
  bool ended(double) const override { return false; }
  std::string description() const override { return "UDP " + local_; }

 private:
  std::string local_;
  UdpReceiver receiver_;
  std::chrono::steady_clock::time_point start_;
};

class ReplaySource : public DatagramSource {
 public:
  // Throws std::runtime_error "file:line: problem" for a damaged recording.
  explicit ReplaySource(const std::string& path);
  std::vector<TimedDatagram> until(double time) override;
  bool ended(double time) const override;
  std::string description() const override { return "recording " + path_; }
  const std::string& path() const { return path_; }
  double last_arrival() const;

 private:
  std::string path_;
  std::vector<RecordedDatagram> datagrams_;
  size_t next_ = 0;
};

}  // namespace flightgear
