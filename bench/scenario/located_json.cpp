/*
 * Parses JSON once while building two parallel trees: the values, and the line each value stands
 * on. The parser reads through an iterator that publishes its furthest position; the listener
 * turns that position into a line at each event, stores it, and passes the event on to the
 * library's own tree builder. Problems leave as exceptions carrying file and line. Afterwards a
 * JSON pointer is walked through the line tree alone, and the pointer_child functions build
 * pointers in the form that walk decodes.
 */
#include "located_json.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <set>
#include <stdexcept>
#include <vector>

namespace scenario {

namespace {

using json = nlohmann::json;

// A character iterator that tells the parser's listener how far the parser has read.
class TrackedIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedIterator(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
  reference operator*() const { return *at_; }
  TrackedIterator& operator++() {
    ++at_;
    // The parser works on its own copies of the iterator, so the position is shared through a
    // pointer. It only moves forward: a copy that lags behind cannot pull it back.
    if (at_ > *furthest_) *furthest_ = at_;
    return *this;
  }
  TrackedIterator operator++(int) {
    TrackedIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackedIterator& other) const { return at_ == other.at_; }
  bool operator!=(const TrackedIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  const char** furthest_;
};

// Each handler records the line first and then forwards to dom_, so both trees grow in step.
// `text`, `furthest`, `file` and `out` are held by view, pointer or reference and must outlive the
// listener.
class Listener : public nlohmann::json_sax<json> {
 public:
  Listener(std::string_view text, const char** furthest, const std::string& file, LocatedJson& out)
      : text_(text), furthest_(furthest), file_(file), out_(out), dom_(out.value) {
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
      newlines_.push_back(at);
    }
  }

  bool null() override { return scalar() && dom_.null(); }
  bool boolean(bool v) override { return scalar() && dom_.boolean(v); }
  bool number_integer(number_integer_t v) override { return scalar() && dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) override { return scalar() && dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) override {
    return scalar() && dom_.number_float(v, s);
  }
  bool string(string_t& v) override { return scalar() && dom_.string(v); }
  bool binary(binary_t& v) override { return scalar() && dom_.binary(v); }

  bool start_object(std::size_t n) override {
    open(true);
    return dom_.start_object(n);
  }
  bool key(string_t& k) override {
    Frame& frame = frames_.back();
    if (!frame.keys.insert(k).second) fail(line_here(), "key \"" + k + "\" given twice");
    // The key's line is provisional: next_value() hands out this entry when the value arrives, and
    // its line is overwritten. With the value on the line after its key, the value's line is kept.
    frame.node->children.push_back({line_here(), false, k, {}});
    return dom_.key(k);
  }
  bool end_object() override {
    frames_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) override {
    open(false);
    return dom_.start_array(n);
  }
  bool end_array() override {
    frames_.pop_back();
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    std::string what = error.what();
    // Keep the parser's own explanation, without its "[json.exception...] " prefix.
    const size_t bracket = what.find("] ");
    if (bracket != std::string::npos) what = what.substr(bracket + 2);
    // `position` counts the characters read, so the offending one is at position - 1; zero is kept
    // from wrapping round.
    fail(line_at(position == 0 ? 0 : position - 1), what);
  }

 private:
  // An array or object being read: its lines, and for an object the keys it has so far.
  struct Frame {
    // Points into the parent's `children`. That vector grows only once this value is closed and
    // its frame popped, so no open frame's pointer is left dangling by a reallocation.
    ValueLines* node;
    std::set<std::string> keys;
  };

  [[noreturn]] void fail(int line, const std::string& problem) const {
    throw std::runtime_error(file_ + ":" + std::to_string(line) + ": " + printable(problem));
  }

  // Line of the character at `offset`: one more than the line breaks before it.
  int line_at(size_t offset) const {
    const auto breaks_before = std::lower_bound(newlines_.begin(), newlines_.end(), offset);
    return 1 + static_cast<int>(breaks_before - newlines_.begin());
  }

  // Line of the last thing read, stepping back over the one character the parser may have
  // looked ahead past a number, and over white space.
  int line_here() const {
    size_t at = static_cast<size_t>(*furthest_ - text_.data());
    // For "12\n}" the parser has already read the line break when it reports 12; stepping back
    // lands on the 2, not on the next line.
    while (at > 0 && std::string_view(" \t\r\n,]}").find(text_[at - 1]) != std::string_view::npos) {
      --at;
    }
    return line_at(at == 0 ? 0 : at - 1);
  }

  // The lines of the value about to be read: the document, the member whose key was just
  // read, or the array's next element.
  ValueLines& next_value() {
    if (frames_.empty()) return out_.lines;
    ValueLines& enclosing = *frames_.back().node;
    // An object's entry was already added by key(); an array element has no such event, so its
    // entry is made here.
    if (!enclosing.object) enclosing.children.emplace_back();
    return enclosing.children.back();
  }

  // Always true, so that the handlers can chain it with && before forwarding.
  bool scalar() {
    next_value().line = line_here();
    return true;
  }

  void open(bool object) {
    // Checked before the new frame is pushed: 100 levels may be open, and the 101st fails.
    if (frames_.size() == kMaxJsonNesting) {
      fail(line_here(),
           "arrays and objects nested deeper than " + std::to_string(kMaxJsonNesting) + " levels");
    }
    ValueLines& value = next_value();
    value.line = line_here();
    value.object = object;
    frames_.push_back({&value, {}});
  }

  std::string_view text_;
  std::vector<size_t> newlines_;  // offsets of every '\n', in order
  const char** furthest_;
  const std::string& file_;
  LocatedJson& out_;
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Frame> frames_;
};

// Works character by character, so the '~' written for a '/' is not escaped again.
std::string escaped(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// "a~1b~0" -> "a/b~": a pointer's part back to the key it names.
std::string unescaped(std::string_view part) {
  std::string out;
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '~' && i + 1 < part.size() && (part[i + 1] == '0' || part[i + 1] == '1')) {
      out += part[++i] == '0' ? '~' : '/';
    } else {
      out += part[i];
    }
  }
  return out;
}

// Null when there is no such child, which ends the walk in line_of. An array part must be a whole
// number within range: "2x", "-1" and an empty part all fail. A scalar has no children, so nothing
// is found below it.
const ValueLines* child_named(const ValueLines& value, std::string_view part) {
  if (value.object) {
    const std::string key = unescaped(part);
    for (const ValueLines& member : value.children) {
      if (member.key == key) return &member;
    }
    return nullptr;
  }
  size_t index = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
  if (error != std::errc() || end != part.data() + part.size() || index >= value.children.size()) {
    return nullptr;
  }
  return &value.children[index];
}

}  // namespace

// `at` stands on the slash before the next part. For "/keyframes/2" the parts are "keyframes",
// then "2"; if there is no element 2, the line of the keyframes array is returned. An empty
// pointer gives the document's own line.
int LocatedJson::line_of(const std::string& pointer) const {
  const ValueLines* value = &lines;
  for (size_t at = 0; at < pointer.size();) {
    const size_t next = std::min(pointer.find('/', at + 1), pointer.size());
    const std::string_view part = std::string_view(pointer).substr(at + 1, next - at - 1);
    const ValueLines* child = child_named(*value, part);
    if (child == nullptr) break;
    value = child;
    at = next;
  }
  return value->line;
}

LocatedJson parse_located_json(std::string_view text, const std::string& file) {
  LocatedJson out;
  const char* furthest = text.data();
  Listener listener(text, &furthest, file, out);
  // The result can be ignored because the listener throws on a syntax error instead of returning
  // false.
  json::sax_parse(TrackedIterator(text.data(), &furthest),
                  TrackedIterator(text.data() + text.size(), &furthest), &listener);
  return out;
}

std::string printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Unsigned, so bytes from 0x80 up are not taken for negative values and UTF-8 text passes
    // through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (!is_control_character(byte)) {
      out += c;
      continue;
    }
    // Room for the six characters of one escape and the terminating zero.
    char escape[sizeof "\\u0000"];
    std::snprintf(escape, sizeof escape, "\\u%04x", byte);
    out += escape;
  }
  return out;
}

// Escaping keeps a key such as "a/b" a single part, "/a~1b", when line_of splits the pointer at
// its slashes.
std::string pointer_child(const std::string& pointer, const std::string& key) {
  return pointer + "/" + escaped(key);
}

std::string pointer_child(const std::string& pointer, size_t index) {
  return pointer + "/" + std::to_string(index);
}

}  // namespace scenario
