#include "located_json.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <vector>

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

class Listener : public nlohmann::json_sax<json> {
 public:
  Listener(std::string_view text, const char** furthest, const std::string& file, LocatedJson& out)
      : text_(text), furthest_(furthest), file_(file), out_(out), dom_(out.value) {}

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
    frame.key = k;
    out_.lines[pointer_child(frame.pointer, k)] = line_here();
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
    fail(line_at(position == 0 ? 0 : position - 1), what);
  }

 private:
  struct Frame {
    bool object = false;
    std::string pointer;
    std::string key;
    size_t next_index = 0;
    std::set<std::string> keys;
  };

  [[noreturn]] void fail(int line, const std::string& problem) const {
    throw std::runtime_error(file_ + ":" + std::to_string(line) + ": " + problem);
  }

  int line_at(size_t offset) const {
    offset = std::min(offset, text_.size());
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + offset, '\n'));
  }

  // Line of the last thing read, stepping back over the one character the parser may have
  // looked ahead past a number, and over white space.
  int line_here() const {
    size_t at = static_cast<size_t>(*furthest_ - text_.data());
    while (at > 0 && std::string_view(" \t\r\n,]}").find(text_[at - 1]) != std::string_view::npos) {
      --at;
    }
    return line_at(at == 0 ? 0 : at - 1);
  }

  std::string next_pointer() {
    if (frames_.empty()) return "";
    Frame& frame = frames_.back();
    return frame.object ? pointer_child(frame.pointer, frame.key)
                        : pointer_child(frame.pointer, frame.next_index++);
  }

  bool scalar() {
    out_.lines[next_pointer()] = line_here();
    return true;
  }

  void open(bool object) {
    const std::string pointer = next_pointer();
    out_.lines[pointer] = line_here();
    Frame frame;
    frame.object = object;
    frame.pointer = pointer;
    frames_.push_back(std::move(frame));
  }

  std::string_view text_;
  const char** furthest_;
  const std::string& file_;
  LocatedJson& out_;
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Frame> frames_;
};

std::string escaped(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

}  // namespace

int LocatedJson::line_of(const std::string& pointer) const {
  std::string p = pointer;
  for (;;) {
    auto it = lines.find(p);
    if (it != lines.end()) return it->second;
    if (p.empty()) return 1;
    p.erase(p.rfind('/'));
  }
}

LocatedJson parse_located_json(std::string_view text, const std::string& file) {
  LocatedJson out;
  const char* furthest = text.data();
  Listener listener(text, &furthest, file, out);
  json::sax_parse(TrackedIterator(text.data(), &furthest),
                  TrackedIterator(text.data() + text.size(), &furthest), &listener);
  return out;
}

std::string pointer_child(const std::string& pointer, const std::string& key) {
  return pointer + "/" + escaped(key);
}

std::string pointer_child(const std::string& pointer, size_t index) {
  return pointer + "/" + std::to_string(index);
}
