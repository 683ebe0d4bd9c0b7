// Every test of the tree runs after the one that brings corvane.gau up to date, directly or
// through a fixture whose set-up does: `ctest` run alone reads no missing or stale module.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

using nlohmann::json;

struct TestFixtures {
  std::vector<std::string> required;
  std::vector<std::string> set_up;
};

// Each test of the tree by name, with the fixtures it needs and sets up, as ctest lists them.
std::map<std::string, TestFixtures> tree_tests() {
  const CommandResult listed =
      run_command({CORVANE_CTEST, "--test-dir", CORVANE_BINARY_DIR, "--show-only=json-v1"});
  EXPECT_EQ(listed.status, 0) << listed.errors;
  std::map<std::string, TestFixtures> tests;
  const json listing = json::parse(listed.output);
  for (const json& test : listing.at("tests")) {
    TestFixtures& fixtures = tests[test.at("name").get<std::string>()];
    for (const json& property : test.value("properties", json::array())) {
      const auto value = [&] { return property.at("value").get<std::vector<std::string>>(); };
      if (property.at("name") == "FIXTURES_REQUIRED") fixtures.required = value();
      if (property.at("name") == "FIXTURES_SETUP") fixtures.set_up = value();
    }
  }
  return tests;
}

TEST(TestFixture, EveryTestRunsAfterCorvaneGauIsBroughtUpToDate) {
  const std::map<std::string, TestFixtures> tests = tree_tests();
  std::map<std::string, std::vector<std::string>> set_up_by;  // fixture -> its set-up tests
  for (const auto& [name, fixtures] : tests) {
    for (const std::string& fixture : fixtures.set_up) set_up_by[fixture].push_back(name);
  }
  ASSERT_EQ(set_up_by[CORVANE_GAU_FIXTURE].size(), 1u) << "one test sets up " CORVANE_GAU_FIXTURE;
  const std::string& first = set_up_by[CORVANE_GAU_FIXTURE][0];

  // Whether the test runs after the first one; a test met again on its own way (a cycle of
  // fixtures) counts as not.
  std::map<std::string, bool> after;
  const auto runs_after = [&](const std::string& name, const auto& self) -> bool {
    if (name == first) return true;
    if (const auto known = after.find(name); known != after.end()) return known->second;
    after[name] = false;
    bool found = false;
    for (const std::string& fixture : tests.at(name).required) {
      for (const std::string& set_up : set_up_by[fixture]) found = found || self(set_up, self);
    }
    return after[name] = found;
  };
  for (const auto& [name, fixtures] : tests) {
    EXPECT_TRUE(runs_after(name, runs_after))
        << name << " may run before " << first << ": find its tests with corvane_discover_tests "
        << "(cmake/test_programs.cmake), or give it FIXTURES_REQUIRED " CORVANE_GAU_FIXTURE;
  }
}

}  // namespace
