// The parts of a request the access rules read: which Host names are the loopback's, and
// where a key may stand in the target and the cookie.
#include "bench/serve/request_access.h"

#include <gtest/gtest.h>

namespace serve {
namespace {

TEST(RequestAccess, KnowsTheLoopbacksNames) {
  // clang-format off
  const std::pair<const char*, bool> table[] = {
      {"127.0.0.1:8018", true},  {"127.0.0.1", true},       {"127.255.0.9:80", true},
      {"localhost:8018", true},  {"[::1]:8018", true},      {"[::1]", true},
      {"", false},               {"127.0.0.1.evil.example", false},
      {"localhost.evil.example", false}, {"128.0.0.1", false}, {"127.0.0", false},
      {"127.0.0.256", false},    {"127.0.0.1.1", false},    {"[::1", false},
      {"[::1]x", false},         {"[::2]:80", false},       {"0x7f.0.0.1", false},
  };
  // clang-format on
  for (const auto& [host, loopback] : table) EXPECT_EQ(loopback_host(host), loopback) << host;
}

// The parameter's whole name must match, the first of two equal names wins, and nothing after # is
// read. A name without = gives an empty value, which differs from nullopt, no such name.
TEST(RequestAccess, FindsTheKeyInTheTargetAndTheCookie) {
  EXPECT_EQ(query_parameter("/?key=abc", "key"), "abc");
  EXPECT_EQ(query_parameter("/status?a=1&key=abc&key=def#x", "key"), "abc");
  EXPECT_EQ(query_parameter("/status?monkey=abc", "key"), std::nullopt);
  EXPECT_EQ(query_parameter("/status#?key=abc", "key"), std::nullopt);
  EXPECT_EQ(query_parameter("/?key", "key"), "");
  // The spaces around a pair are dropped: the one before corvane_key and the one after abc.
  EXPECT_EQ(cookie_value("a=1; corvane_key=abc ;b=2", "corvane_key"), "abc");
  EXPECT_EQ(cookie_value("xcorvane_key=abc", "corvane_key"), std::nullopt);
  EXPECT_EQ(cookie_value("", "corvane_key"), std::nullopt);
  EXPECT_EQ(target_path("/status?key=1"), "/status");
}

TEST(RequestAccess, AKeyOfOtherLengthOrOneByteOffIsRefused) {
  const AccessRules rules{.key = "0123456789abcdef0123456789abcdef"};
  // The Host is no loopback name and stays the same, so only the target decides each answer.
  const auto with = [&](std::string_view target) {
    return check_access(rules, {target, "10.0.0.2:8018", "", std::nullopt, false});
  };
  EXPECT_EQ(with("/?key=0123456789abcdef0123456789abcdef"), Access::kAllowedSetCookie);
  EXPECT_EQ(with("/status?key=0123456789abcdef0123456789abcdef"), Access::kAllowed);
  // The last character differs, then the key is 31 characters long, then 33, against the rule's
  // 32.
  EXPECT_EQ(with("/?key=0123456789abcdef0123456789abcdee"), Access::kWrongKey);
  EXPECT_EQ(with("/?key=0123456789abcdef0123456789abcde"), Access::kWrongKey);
  EXPECT_EQ(with("/?key=0123456789abcdef0123456789abcdef0"), Access::kWrongKey);
  EXPECT_EQ(with("/?key="), Access::kWrongKey);
  EXPECT_EQ(with("/"), Access::kNoKey);
}

}  // namespace
}  // namespace serve
