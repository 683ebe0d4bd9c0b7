// Checked access to bytes whose offsets and lengths come from a file or a mapped image.
// Every such offset and length goes through `range_fits`, which never forms a sum that could
// wrap around, so a hostile header cannot point a read outside the bytes we hold.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <optional>
#include <string_view>
#include <type_traits>

namespace pe {

// True when [offset, offset + length) lies inside [0, size).
constexpr bool range_fits(uint64_t offset, uint64_t length, uint64_t size) {
  return offset <= size && length <= size - offset;
}

// A run of bytes we may read, with reads that check their range first.
class ByteView {
 public:
  constexpr ByteView() = default;
  constexpr ByteView(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool contains(uint64_t offset, uint64_t length) const {
    return range_fits(offset, length, size_);
  }

  std::optional<ByteView> slice(uint64_t offset, uint64_t length) const {
    if (!contains(offset, length)) return std::nullopt;
    return ByteView(data_ + offset, static_cast<size_t>(length));
  }

  // A copy of the record at offset; records in files need not be aligned.
  template <typename T>
  std::optional<T> read(uint64_t offset) const {
    static_assert(std::is_trivially_copyable_v<T>);
    if (!contains(offset, sizeof(T))) return std::nullopt;
    T value;
    memcpy(&value, data_ + offset, sizeof(T));
    return value;
  }

  // The zero-terminated string at offset, without its terminator; nullopt when the view ends
  // before a terminator does.
  std::optional<std::string_view> c_string(uint64_t offset) const {
    if (!contains(offset, 1)) return std::nullopt;
    const auto* start = data_ + offset;
    const void* end = memchr(start, 0, size_ - static_cast<size_t>(offset));
    if (end == nullptr) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(start),
                            static_cast<size_t>(static_cast<const uint8_t*>(end) - start));
  }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace pe
