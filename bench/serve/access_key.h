// The key that lets a browser of the network drive the panel: made at start from the
// system's random source, or read from a file the user keeps, and compared in constant time
// so the time a refusal takes tells nothing of how much of a guess was right.
#pragma once

#include <string>
#include <string_view>

namespace serve {

constexpr size_t kMadeKeyBytes = 16;  // 128 bits
// A key from a file: at least as many characters of the key alphabet as a made key has.
constexpr size_t kMinKeyLength = 2 * kMadeKeyBytes;
constexpr size_t kMaxKeyLength = 256;

// 32 lower-case hex digits from getrandom(); throws std::runtime_error when the system has
// no random bytes to give.
std::string make_access_key();

// The file's first line, without its line end; throws std::runtime_error naming the file
// when it cannot be read or the key is shorter than kMinKeyLength, longer than
// kMaxKeyLength, or holds a character other than letters, digits, '-' and '_' (the key
// travels in a URL and a cookie as it is).
std::string read_key_file(const std::string& path);

// Whether the two are the same key, in a time that depends on their lengths only.
bool same_key(std::string_view presented, std::string_view key);

}  // namespace serve
