/*
 * Turns one text message from a page into a typed ClientMessage or a sentence saying why it was
 * refused. read_client_message splits the text, wraps the words in a Reader and lets read_words
 * choose the fields to read by the first word, the verb. A failing step leaves its reason in an
 * error string and returns nothing, so an empty result with an empty error means that the verb
 * itself was unknown. The words are views into the caller's text, and what a message keeps beyond
 * the call is copied out of it.
 */
#include "client_message.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace serve {

namespace {

constexpr size_t kMaxQuoted = 24;  // characters of a refused word shown in the error

// A word as the error shows it: at most kMaxQuoted characters, anything outside printable
// ASCII as \xNN, so no client can put control characters into the server's messages.
std::string quoted(std::string_view word) {
  std::string out = "\"";
  for (size_t i = 0; i < word.size() && i < kMaxQuoted; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += char(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  if (word.size() > kMaxQuoted) out += "...";
  return out + "\"";
}

// The message's words: split at single spaces, every one of them checked to be non-empty.
struct Words {
  std::vector<std::string_view> words;
  std::string error;
};

// The views point into `text`, which must outlive the result. "set 3 1" gives three words; "view "
// fails at word 2, since the space promises another word, and a leading space fails at word 1. A
// result without an error holds at least one word, which read_client_message relies on when it
// takes front().
Words split_words(std::string_view text) {
  Words out;
  size_t start = 0;
  while (true) {
    const size_t space = text.find(' ', start);
    const std::string_view word = text.substr(
        start, space == std::string_view::npos ? std::string_view::npos : space - start);
    if (word.empty()) {
      out.error = start == 0 && space == std::string_view::npos
                      ? "empty message"
                      : "word " + std::to_string(out.words.size() + 1) + " is empty";
      return out;
    }
    out.words.push_back(word);
    if (space == std::string_view::npos) return out;
    start = space + 1;
  }
}

// Reads the words of one message by position and keeps the reason for a refusal. words_ is a
// reference, so the vector must outlive the reader. Call has_words before the field readers: it
// makes sure that the indexes they pass to at() exist, where a short message would otherwise end
// in an exception.
class Reader {
 public:
  Reader(std::string_view verb, const std::vector<std::string_view>& words)
      : verb_(verb), words_(words) {}

  bool has_words(size_t count) {
    if (words_.size() == count + 1) return true;
    fail("takes " + std::to_string(count) + (count == 1 ? " word" : " words") + ", not " +
         std::to_string(words_.size() - 1));
    return false;
  }

  // Word `index` (1 is the first after the verb) as a finite number in [min, max].
  std::optional<double> number(size_t index, const char* name, double min, double max) {
    const std::string_view word = words_.at(index);
    double value = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared too: "1.5x" is
    // refused though 1.5 was read. It also accepts "inf" and "nan"; the isfinite test turns them
    // away, and a NaN would pass both range comparisons below.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
      fail(std::string(name) + " " + quoted(word) + " is not a number");
      return std::nullopt;
    }
    if (value < min || value > max) {
      fail(std::string(name) + " " + quoted(word) + " is outside " + limit(min) + " to " +
           limit(max));
      return std::nullopt;
    }
    return value;
  }

  // Word `index` as a row of the control table.
  std::optional<size_t> control(size_t index, size_t controls) {
    const std::string_view word = words_.at(index);
    size_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // An unsigned from_chars takes no minus sign, and a number too large for size_t gives an
    // error, so "-1" cannot wrap round to a large row.
    if (error != std::errc() || end != word.data() + word.size()) {
      fail("control " + quoted(word) + " is not a row number");
      return std::nullopt;
    }
    if (value >= controls) {
      fail("control " + quoted(word) + " is not below the " + std::to_string(controls) +
           " rows of the table");
      return std::nullopt;
    }
    return value;
  }

  std::optional<std::string> section(size_t index) {
    const std::string_view word = words_.at(index);
    if (word.size() > kMaxSectionName) {
      fail("section " + quoted(word) + " is longer than " + std::to_string(kMaxSectionName) +
           " characters");
      return std::nullopt;
    }
    for (const char c : word) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (u < 0x21 || u >= 0x7f || c == '[' || c == ']') {
        fail("section " + quoted(word) + " holds a character no section name has");
        return std::nullopt;
      }
    }
    return std::string(word);
  }

  const std::string& error() const { return error_; }

 private:
  static std::string limit(double value) {
    char text[32];
    // %g keeps the limits short: 0.25 prints as 0.25 and 4.0 as 4.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }
  void fail(const std::string& problem) { error_ = std::string(verb_) + ": " + problem; }

  std::string_view verb_;
  const std::vector<std::string_view>& words_;
  std::string error_;
};

std::optional<ClientMessage> read_words(Reader& r, std::string_view verb, size_t controls) {
  if (verb == "view") {
    if (!r.has_words(1)) return std::nullopt;
    const auto scale = r.number(1, "scale", kMinViewScale, kMaxViewScale);
    if (!scale) return std::nullopt;
    return ViewScale{*scale};
  }
  if (verb == "click") {
    if (!r.has_words(2)) return std::nullopt;
    const auto x = r.number(1, "x", 0.0, kMaxPanelCoordinate);
    if (!x) return std::nullopt;
    const auto y = r.number(2, "y", 0.0, kMaxPanelCoordinate);
    if (!y) return std::nullopt;
    return PanelClick{*x, *y};
  }
  if (verb == "set") {
    if (!r.has_words(2)) return std::nullopt;
    const auto control = r.control(1, controls);
    if (!control) return std::nullopt;
    // The infinite limits leave the range test nothing to refuse; number() still demands a finite
    // value.
    const auto value = r.number(2, "value", -HUGE_VAL, HUGE_VAL);
    if (!value) return std::nullopt;
    return SetControl{*control, *value};
  }
  if (verb == "flip") {
    if (!r.has_words(1)) return std::nullopt;
    const auto control = r.control(1, controls);
    if (!control) return std::nullopt;
    return FlipControl{*control};
  }
  if (verb == "window") {
    if (!r.has_words(1)) return std::nullopt;
    auto section = r.section(1);
    if (!section) return std::nullopt;
    return ChooseWindow{std::move(*section)};
  }
  return std::nullopt;
}

}  // namespace

ClientMessageRead read_client_message(std::string_view text, size_t controls) {
  const Words split = split_words(text);
  if (!split.error.empty()) return {std::nullopt, split.error};
  const std::string_view verb = split.words.front();
  Reader reader(verb, split.words);
  std::optional<ClientMessage> message = read_words(reader, verb, controls);
  if (message) return {std::move(message), {}};
  if (!reader.error().empty()) return {std::nullopt, reader.error()};
  return {std::nullopt, "unknown message " + quoted(verb)};
}

}  // namespace serve
