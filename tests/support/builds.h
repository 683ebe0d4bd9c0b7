// The builds of the module that the behaviour suite runs on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/host/loaded_module.h"

enum class Build { kElf, kGau };

std::vector<Build> tested_builds();
std::unique_ptr<host::LoadedModule> load_build(Build build);
std::string build_name(const testing::TestParamInfo<Build>& info);
void PrintTo(Build build, std::ostream* out);

// Runs every test of a fixture derived from ModuleTest once per build.
#define INSTANTIATE_FOR_EACH_BUILD(Fixture) \
  INSTANTIATE_TEST_SUITE_P(Builds, Fixture, testing::ValuesIn(tested_builds()), build_name)
