/*
 * Produces a key as hex text or loads one from a file, and compares a presented key with it. Both
 * sources yield characters that key_character accepts: hex digits are among them, and a file's key
 * is checked one by one. A source that fails throws, while a mismatch is just a false result.
 */
#include "access_key.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace serve {

namespace {

bool key_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

std::string make_access_key() {
  unsigned char bytes[kMadeKeyBytes];
  size_t got = 0;
  // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
  // continues from the bytes already filled.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      throw std::runtime_error(std::string("no random bytes for the access key: ") +
                               std::strerror(errno));
    }
    got += size_t(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  // High half first: the byte 0xA7 becomes "a7".
  for (const unsigned char b : bytes) {
    key += kHex[b >> 4];
    key += kHex[b & 0xF];
  }
  return key;
}

std::string read_key_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string key;
  if (!in || !std::getline(in, key)) throw std::runtime_error(path + ": cannot read the key");
  // getline drops only the '\n', so a file with CRLF line ends would otherwise fail the character
  // check.
  if (!key.empty() && key.back() == '\r') key.pop_back();
  if (key.size() < kMinKeyLength || key.size() > kMaxKeyLength) {
    throw std::runtime_error(path + ": the key has " + std::to_string(key.size()) +
                             " characters, not " + std::to_string(kMinKeyLength) + " to " +
                             std::to_string(kMaxKeyLength));
  }
  for (size_t i = 0; i < key.size(); ++i) {
    if (!key_character(key[i])) {
      throw std::runtime_error(path + ": character " + std::to_string(i + 1) +
                               " of the key is not a letter, a digit, '-' or '_'");
    }
  }
  return key;
}

bool same_key(std::string_view presented, std::string_view key) {
  // Every byte of the key is looked at whatever the presented one holds.
  unsigned char difference = presented.size() == key.size() ? 0 : 1;
  // The loop has no early exit, and a shorter presented key is padded with zero characters.
  // Differences only accumulate, so a length mismatch noted above is never cleared.
  for (size_t i = 0; i < key.size(); ++i) {
    const char p = i < presented.size() ? presented[i] : '\0';
    difference |= static_cast<unsigned char>(p ^ key[i]);
  }
  return difference == 0;
}

}  // namespace serve
