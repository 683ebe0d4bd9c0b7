// The field list is the protocol tag's own: each tag is stored here with the fingerprint of
// the list it was given to, so a field added, removed, moved or changed fails until the tag
// moves on, and a tag once used never names another list.
#include "bench/flightgear/fg_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace flightgear {
namespace {

// Each tag with the fingerprint of its field list, oldest first.
constexpr struct {
  std::string_view tag;
  uint64_t fingerprint;
} kTagFingerprints[] = {
    {"corvane-fg1", 0xfb744e057b02e1cbULL},
};

// FNV-1a over every field's name, property and kind, in order.
uint64_t field_list_fingerprint() {
  constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
  constexpr uint64_t kPrime = 0x100000001b3ULL;
  uint64_t hash = kOffsetBasis;
  for (const FgFieldInfo& field : fg_fields()) {
    const std::string line = std::string(field.name) + "," + field.property + "," +
                             (field.flag ? "flag" : "number") + "\n";
    for (const unsigned char c : line) hash = (hash ^ c) * kPrime;
  }
  return hash;
}

// The tag after this one: the version at its end counted up.
std::string next_tag() {
  const std::string tag = kFgProtocolTag;
  const size_t digits = tag.find_last_not_of("0123456789") + 1;
  return tag.substr(0, digits) + std::to_string(std::stoi(tag.substr(digits)) + 1);
}

std::string hex(uint64_t value) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
  return text;
}

TEST(FgFields, TheFieldListIsTheProtocolTagsOwn) {
  const uint64_t now = field_list_fingerprint();
  const std::string row = std::string("{\"") + kFgProtocolTag + "\", " + hex(now) + "ULL},";
  for (const auto& stored : kTagFingerprints) {
    if (stored.tag != kFgProtocolTag) {
      EXPECT_NE(stored.fingerprint, now)
          << "the field list is the one of " << stored.tag << ", an older tag than "
          << kFgProtocolTag << ": a tag names one list, so give this list its old tag back";
      continue;
    }
    EXPECT_EQ(stored.fingerprint, now)
        << "the field list is no longer the one " << kFgProtocolTag << " was given to (its "
        << "fingerprint " << hex(stored.fingerprint) << ", now " << hex(now) << "): a new layout "
        << "needs a new tag. Count kFgProtocolTag up in bench/flightgear/fg_fields.h and in "
        << "corvane-out.xml (step 3 of the checklist there, the other steps with it), then add "
        << "its row to kTagFingerprints in " << __FILE__ << ":\n    {\"" << next_tag() << "\", "
        << hex(now) << "ULL},";
    return;
  }
  ADD_FAILURE() << kFgProtocolTag << " is a new tag: store its field list's fingerprint, the "
                << "last row of kTagFingerprints in " << __FILE__ << ":\n    " << row;
}

}  // namespace
}  // namespace flightgear
