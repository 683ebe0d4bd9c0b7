/*
 * Checks one datagram and turns it into an FgPacket or into a refusal with a fault and a message.
 * read_fg_packet goes from the whole to the parts (length, line end, printable bytes, protocol
 * tag, then the fields) and stops at the first fault. The order matters because later steps rely
 * on earlier ones: looking at the last byte needs a non-empty datagram, and messages quote text
 * already known to be printable. format_fg_packet writes the same layout in the other direction.
 */
#include "fg_packet.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace flightgear {

namespace {

constexpr char kSeparator = ',';
constexpr char kLineEnd = '\n';

PacketReading refused(PacketFault fault, std::string problem) {
  return {std::nullopt, fault, std::move(problem)};
}

// The text of a field as it can stand in a message: printable by construction (control
// characters are refused before fields are split), and cut when it is long.
std::string quoted(std::string_view text) {
  constexpr size_t kShown = 24;
  if (text.size() > kShown) return "\"" + std::string(text.substr(0, kShown)) + "...\"";
  return "\"" + std::string(text) + "\"";
}

// Numbers the fields from 1 without counting the tag, so index 0 reads as field 1. `index` must be
// below kFgFieldCount.
std::string field_label(size_t index) {
  return "field " + std::to_string(index + 1) + " (" + fg_fields()[index].name + ")";
}

// A plain decimal number: optional minus, digits, optional point and digits, optional
// exponent. from_chars alone would also take "nan" and "inf", which are told apart below.
bool is_plain_number(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // Digits on either side of the point count together, so "5." and ".5" pass while "-" and "."
  // fail.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t exponent_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == text.size();
}

// Matches the start of the text in either case after one optional sign, so "-NaN" and "inf" match,
// and so does a longer text such as "nan(1)".
bool names_infinity_or_nan(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  for (std::string_view word : {"nan", "inf", "infinity"}) {
    if (text.size() < word.size()) continue;
    bool same = true;
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'N' (0x4e) becomes 'n'
    // (0x6e).
    for (size_t i = 0; i < word.size(); ++i) same &= (text[i] | 0x20) == word[i];
    if (same) return true;
  }
  return false;
}

}  // namespace

PacketReading read_fg_packet(std::string_view datagram) {
  if (datagram.empty()) return refused(PacketFault::kEmpty, "empty datagram");
  if (datagram.size() > kFgMaxDatagram) {
    return refused(PacketFault::kTooLong, std::to_string(datagram.size()) +
                                              " bytes, more than a packet's " +
                                              std::to_string(kFgMaxDatagram));
  }
  if (datagram.back() != kLineEnd) {
    return refused(PacketFault::kNoLineEnd,
                   "cut short: no line end after " + std::to_string(datagram.size()) + " bytes");
  }
  // Just the last byte is taken off, so a second line end inside the datagram is refused below as
  // a control character, and so is the carriage return of a CRLF ending.
  const std::string_view line = datagram.substr(0, datagram.size() - 1);
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c > 0x7e) {
      char problem[64];
      std::snprintf(problem, sizeof problem, "byte 0x%02x at offset %zu", c, i);
      return refused(PacketFault::kControlCharacter, problem);
    }
  }

  FgPacket packet;
  size_t start = 0;
  size_t index = 0;  // fields after the tag
  bool tag_seen = false;
  while (true) {
    const size_t end = std::min(line.find(kSeparator, start), line.size());
    const std::string_view text = line.substr(start, end - start);
    if (!tag_seen) {
      if (text != kFgProtocolTag) {
        return refused(PacketFault::kForeignProtocol,
                       "starts with " + quoted(text) + ", not " + quoted(kFgProtocolTag));
      }
      tag_seen = true;
    } else if (index >= kFgFieldCount) {
      // Refused before the extra field is parsed, which keeps `index` inside packet.values.
      return refused(PacketFault::kTooManyFields,
                     "more than the " + std::to_string(kFgFieldCount) + " fields after the tag");
    } else {
      // Tested ahead of the number check so that nan and inf are reported as not finite rather
      // than as not a number.
      if (names_infinity_or_nan(text)) {
        return refused(PacketFault::kNotFinite, field_label(index) + " is " + quoted(text));
      }
      double value = 0.0;
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars must use up the whole field. A well-formed number beyond a double's range, such
      // as 1e999, is refused here too, through the error code.
      if (!is_plain_number(text) || error != std::errc() || stop != text.data() + text.size()) {
        return refused(PacketFault::kNotANumber,
                       field_label(index) + " is " + quoted(text) + ", not a number");
      }
      if (!std::isfinite(value)) {
        return refused(PacketFault::kNotFinite, field_label(index) + " is " + quoted(text));
      }
      // The value is compared, not the text, so "1.0" passes as a flag and "0.5" does not.
      if (fg_fields()[index].flag && value != 0.0 && value != 1.0) {
        return refused(PacketFault::kNotAFlag,
                       field_label(index) + " is " + quoted(text) + ", not 0 or 1");
      }
      packet.values[index] = value;
      ++index;
    }
    // The test comes after the field is handled, so a comma at the very end opens one more, empty
    // field, which is refused.
    if (end == line.size()) break;
    start = end + 1;
  }
  if (index < kFgFieldCount) {
    return refused(PacketFault::kTooFewFields, std::to_string(index) + " fields after the tag, " +
                                                   std::to_string(kFgFieldCount) + " expected");
  }
  return {packet, PacketFault::kNone, {}};
}

const char* packet_fault_name(PacketFault fault) {
  switch (fault) {
    case PacketFault::kNone: return "none";
    case PacketFault::kEmpty: return "empty";
    case PacketFault::kTooLong: return "too long";
    case PacketFault::kNoLineEnd: return "no line end";
    case PacketFault::kControlCharacter: return "control character";
    case PacketFault::kForeignProtocol: return "foreign protocol";
    case PacketFault::kTooFewFields: return "too few fields";
    case PacketFault::kTooManyFields: return "too many fields";
    case PacketFault::kNotANumber: return "not a number";
    case PacketFault::kNotFinite: return "not finite";
    case PacketFault::kNotAFlag: return "not a flag";
  }
  return "unknown";
}

std::string format_fg_packet(const FgPacket& packet) {
  std::string line = kFgProtocolTag;
  for (size_t i = 0; i < kFgFieldCount; ++i) {
    char text[32];
    // Four decimals are kept, so 1.23456 reads back as 1.2346; flags get none, so 1.0 is written
    // as 1.
    std::snprintf(text, sizeof text, fg_fields()[i].flag ? "%.0f" : "%.4f", packet.values[i]);
    line += kSeparator;
    line += text;
  }
  line += kLineEnd;
  return line;
}

}  // namespace flightgear
