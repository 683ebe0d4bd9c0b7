// Recorded FlightGear streams (flightgear/recordings/*.rec): every datagram as it arrived,
// with its arrival time, so a replay sees what the bench saw live, damage included.
//
//   # corvane-fg recording 1
//   # any comment lines
//   0.000 <kFgProtocolTag>,0.000,285.55,...\n
//
// One datagram a line: the arrival in seconds from the first, a space, and the datagram's
// bytes with backslash, tab, CR, LF and every byte outside 0x20..0x7e written as escapes
// (\\ \t \r \n \xHH).
#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace flightgear {

struct RecordedDatagram {
  double arrival;  // seconds, never decreasing
  std::string bytes;
  int line = 0;  // in the file
};

constexpr const char* kRecordingHeader = "# corvane-fg recording 1";

// Throws std::runtime_error "file:line: problem".
std::vector<RecordedDatagram> read_fg_recording(const std::string& path);
std::vector<RecordedDatagram> parse_fg_recording(std::string_view text, const std::string& file);

std::string escape_datagram(std::string_view bytes);

// Why a replay found no good packet in a recording, and what to do: a recording keeps the
// packet layout it was made with, so a new layout (fg_fields.h) needs it recorded again.
// "<file>: no good packet (<last refusal>); ... `scripts/record_flight.sh <flight>` ...".
std::string no_good_packet_in_recording(const std::string& path, const std::string& last_problem);

class RecordingWriter {
 public:
  // Throws std::runtime_error when the file cannot be written.
  RecordingWriter(const std::string& path, const std::string& comment);
  void add(double arrival, std::string_view datagram);
  // Throws when anything could not be written.
  void finish();
  size_t datagrams() const { return count_; }

 private:
  std::string path_;
  std::ofstream out_;
  size_t count_ = 0;
};

}  // namespace flightgear
