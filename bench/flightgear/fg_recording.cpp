/*
 * Writes received datagrams to a text file and reads them back with their arrival times. After a
 * header line, a recording has comment lines starting with # and one line per datagram: the time,
 * a space and the escaped bytes. unescape undoes escape_datagram, so a datagram returns byte for
 * byte, even a malformed one. Parsing stops at the first bad line with an error naming file and
 * line. A RecordingWriter is constructed, given datagrams by add and closed off by finish, which
 * is where a failed write is reported.
 */
#include "fg_recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace flightgear {

namespace {

[[noreturn]] void fail(const std::string& file, int line, const std::string& problem) {
  throw std::runtime_error(file + ":" + std::to_string(line) + ": " + problem);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string unescape(std::string_view text, const std::string& file, int line) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A recording holds escaped text, so a raw control byte is refused; that includes the carriage
    // return of CRLF line ends.
    if (c < 0x20 || c > 0x7e) {
      char problem[64];
      std::snprintf(problem, sizeof problem, "raw byte 0x%02x in the datagram at column %zu", c,
                    i + 1);
      fail(file, line, problem);
    }
    if (c != '\\') {
      bytes += char(c);
      continue;
    }
    if (i + 1 >= text.size()) fail(file, line, "a backslash ends the line");
    switch (text[++i]) {
      case '\\': bytes += '\\'; break;
      case 't': bytes += '\t'; break;
      case 'r': bytes += '\r'; break;
      case 'n': bytes += '\n'; break;
      case 'x': {
        // The bounds are checked before each digit, so a cut "\x4" gives -1 and fails instead of
        // reading past the end. For "\x0a" the digits 0 and 10 make 0 * 16 + 10 = 10.
        const int high = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
        if (high < 0 || low < 0) fail(file, line, "\\x wants two hex digits");
        bytes += char(high * 16 + low);
        i += 2;
        break;
      }
      default:
        fail(file, line,
             std::string("unknown escape \\") +
                 (text[i] >= 0x20 && text[i] <= 0x7e ? std::string(1, text[i]) : std::string("?")));
    }
  }
  return bytes;
}

}  // namespace

std::string no_good_packet_in_recording(const std::string& path, const std::string& last_problem) {
  // The file name without folder and extension serves as the flight's name: flights/climb.txt
  // gives climb.
  const std::string flight = std::filesystem::path(path).stem().string();
  return path + ": no good packet (" +
         (last_problem.empty() ? "no datagram at all" : last_problem) +
         "). A recording keeps the packet layout it was made with; after a change of the layout "
         "record it again: `scripts/record_flight.sh " +
         flight + "` (FlightGear from `scripts/setup.sh --flightgear`)";
}

std::string escape_datagram(std::string_view bytes) {
  std::string text;
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\': text += "\\\\"; break;
      case '\t': text += "\\t"; break;
      case '\r': text += "\\r"; break;
      case '\n': text += "\\n"; break;
      default:
        if (c >= 0x20 && c <= 0x7e) {
          text += char(c);
        } else {
          char escape[8];
          // c is unsigned, so two hex digits suffice: byte 0xff becomes \xff. A negative char
          // would be widened and print eight digits.
          std::snprintf(escape, sizeof escape, "\\x%02x", c);
          text += escape;
        }
    }
  }
  return text;
}

std::vector<RecordedDatagram> parse_fg_recording(std::string_view text, const std::string& file) {
  std::vector<RecordedDatagram> datagrams;
  int line_number = 0;
  bool header_seen = false;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!header_seen) {
      if (line != kRecordingHeader) {
        fail(file, line_number,
             std::string("not a recording: the first line must be \"") + kRecordingHeader + "\"");
      }
      header_seen = true;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) fail(file, line_number, "no space after the arrival time");
    double arrival = 0.0;
    const auto [stop, error] = std::from_chars(line.data(), line.data() + space, arrival);
    // The number must end exactly at the space, which refuses "1.5s". from_chars also accepts nan
    // and inf, hence the isfinite test.
    if (error != std::errc() || stop != line.data() + space || !std::isfinite(arrival) ||
        arrival < 0.0) {
      fail(file, line_number, "the arrival time must be a number of seconds, 0 or more");
    }
    // Equal times pass, since several datagrams can fall within one written millisecond.
    if (!datagrams.empty() && arrival < datagrams.back().arrival) {
      fail(file, line_number, "arrival goes back in time, before the line above");
    }
    datagrams.push_back(
        {arrival, unescape(line.substr(space + 1), file, line_number), line_number});
  }
  // Reached without a header just when the text has no bytes: the loop either accepts the first
  // line or fails on it.
  if (!header_seen) fail(file, 1, "empty: not a recording");
  return datagrams;
}

std::vector<RecordedDatagram> read_fg_recording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read the recording");
  std::ostringstream text;
  text << in.rdbuf();
  return parse_fg_recording(text.str(), path);
}

RecordingWriter::RecordingWriter(const std::string& path, const std::string& comment)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error(path + ": cannot write the recording");
  out_ << kRecordingHeader << "\n";
  // Each line of the comment gets its own #, or the second one would be parsed as a datagram.
  std::istringstream lines(comment);
  for (std::string line; std::getline(lines, line);) out_ << "# " << line << "\n";
}

void RecordingWriter::add(double arrival, std::string_view datagram) {
  char time[32];
  // The trailing space is the separator the parser looks for. Times are rounded to milliseconds,
  // 1.23456 to 1.235, and rounding cannot swap two of them, so arrivals added in order pass the
  // parser's check.
  std::snprintf(time, sizeof time, "%.3f ", arrival);
  out_ << time << escape_datagram(datagram) << "\n";
  ++count_;
}

// A stream keeps its failed state, so an earlier add that could not be written is caught by this
// one check; without finish such a loss goes unreported.
void RecordingWriter::finish() {
  out_.flush();
  if (!out_) throw std::runtime_error(path_ + ": could not write the whole recording");
}

}  // namespace flightgear
