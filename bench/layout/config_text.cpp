/*
 * Cuts, compares, converts and re-encodes short pieces of text, keeping no state between calls.
 * Trimming, comment stripping and splitting return views into the caller's text, which must
 * outlive them. The number readers accept a text only when all of it is consumed, and give an
 * empty optional otherwise. Splitting trims each field, so its fields can go straight to those
 * readers, which skip no blanks themselves.
 */
#include "config_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace layout {

namespace config_text {

namespace {
constexpr size_t kQuotedBytes = 40;  // enough to recognise a value, short enough for a line
}  // namespace

std::string lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, so bytes from 0x80 up must arrive as unsigned
  // char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

std::string_view trim(std::string_view text) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view strip_comment(std::string_view line) {
  // npos is the largest size_t, so min picks the earlier marker, and with neither present substr
  // keeps the whole line.
  return line.substr(0, std::min(line.find("//"), line.find(';')));
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    // Empty fields are kept so that positions hold: "a,,b" gives three fields, and "a," gives "a"
    // and an empty one.
    parts.push_back(trim(text.substr(start, at == std::string_view::npos ? at : at - start)));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::optional<int> parse_int(std::string_view text) {
  // from_chars takes a leading '-' but not a '+', so the plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text such as "12px"; a value too large for int fails through
  // the error code.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> parse_number(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  // The fixed format has no exponent: "1e3" stops at the 'e' and is refused by the end check
  // below.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string printable(std::string_view text) {
  std::string out;
  for (const char byte : text) {
    const unsigned char c = static_cast<unsigned char>(byte);
    if (c < 0x20 || c == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    } else {
      out += byte;
    }
  }
  return out;
}

namespace {

// The length of the valid UTF-8 sequence starting at text[at], or 0.
size_t utf8_sequence(std::string_view text, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  // Leads 0xc0 and 0xc1 could only begin overlong forms of ASCII, and those from 0xf5 up would
  // pass U+10FFFF, so they get length 0.
  const size_t length = lead < 0x80                   ? 1
                        : lead >= 0xc2 && lead < 0xe0 ? 2
                        : lead >= 0xe0 && lead < 0xf0 ? 3
                        : lead >= 0xf0 && lead < 0xf5 ? 4
                                                      : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

std::string as_utf8(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t length = utf8_sequence(text, at);
    if (length == 0) break;
    at += length;
  }
  // One bad byte anywhere sends the whole text through the Latin-1 conversion, including sequences
  // that were valid on their own.
  if (at == text.size()) return std::string(text);
  std::string out;
  for (const char byte : text) {
    const unsigned char c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      out += byte;
    } else {
      // Each Latin-1 byte from 0x80 up becomes two: 0xe9 gives 0xc3 (0xc0 | 3) and 0xa9 (0x80 |
      // 0x29).
      out += static_cast<char>(0xc0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

std::string in_quotes(std::string_view text) {
  if (text.size() <= kQuotedBytes) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kQuotedBytes)) + "...\"";
}

}  // namespace config_text

}  // namespace layout
