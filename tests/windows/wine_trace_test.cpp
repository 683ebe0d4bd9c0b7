// The panel trace of every build, under the bench's own loaders and under Wine, an independent
// Windows loader, must equal the committed reference line for line: same records, same
// values, same hidden bits, same calls. The reference was taken from the module as first
// built (SSE2 arithmetic), so it also holds every later build to the very same numbers; and
// each trace is played under every x87 control word a host may enter the module with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "declared_surface.h"
#include "tests/support/builds.h"
#include "tests/trace/panel_trace.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The reference and Wine's traces, each required to be there.
std::vector<std::string> trace_file(const std::string& path, const char* what) {
  std::vector<std::string> lines = split_lines(read_file(path));
  EXPECT_FALSE(lines.empty()) << "no " << what << " in " << path;
  return lines;
}

std::string wine_trace_path(uint16_t word) {
  return std::string(CORVANE_WINE_TRACE) + "." + host::control_word_name(word) + ".txt";
}

void expect_same_trace(const std::vector<std::string>& expected, const std::string& expected_name,
                       const std::vector<std::string>& actual, const std::string& actual_name) {
  TraceDifference difference;
  if (!first_difference(expected, actual, difference)) return;
  std::string context;
  for (const std::string& line : difference.context) context += "  in " + line + "\n";
  ADD_FAILURE() << "the traces differ first at line " << difference.line_number << ":\n"
                << context << "  " << expected_name << ": " << difference.expected << "\n  "
                << actual_name << ": " << difference.actual;
}

class ControlWordTest : public testing::TestWithParam<uint16_t> {};
INSTANTIATE_TEST_SUITE_P(Words, ControlWordTest, testing::ValuesIn(host::kEntryControlWords),
                         [](const testing::TestParamInfo<uint16_t>& info) {
                           return host::control_word_name(info.param);
                         });

TEST_P(ControlWordTest, TheShippedModuleUnderWineTracesLikeTheReference) {
  expect_same_trace(trace_file(CORVANE_REFERENCE_TRACE, "reference trace"), CORVANE_REFERENCE_TRACE,
                    trace_file(wine_trace_path(GetParam()), "trace"), wine_trace_path(GetParam()));
}

// Both builds, the shipped one through the PE loader above all, under every control word.
class WineTraceTest : public testing::TestWithParam<std::tuple<Build, uint16_t>> {};
INSTANTIATE_TEST_SUITE_P(Builds, WineTraceTest,
                         testing::Combine(testing::Values(Build::kElf, Build::kGau),
                                          testing::ValuesIn(host::kEntryControlWords)),
                         [](const testing::TestParamInfo<std::tuple<Build, uint16_t>>& info) {
                           return build_name({std::get<0>(info.param), 0}) + "_" +
                                  host::control_word_name(std::get<1>(info.param));
                         });

TEST_P(WineTraceTest, ThisBuildTracesLikeTheReferenceAndLikeWine) {
  const auto [build, word] = GetParam();
  auto module = load_build(build);
  const ModuleSurface declared = declared_surface(*module->linkage());
  const TraceLines here = module_trace(declared, std::move(module), word);
  // Kept beside Wine's for reading the whole of both after a failure.
  const std::string wine_path = wine_trace_path(word);
  const std::string here_name =
      "trace." + build_name({build, 0}) + "." + host::control_word_name(word) + ".txt";
  const std::string here_path = std::filesystem::path(wine_path).replace_filename(here_name);
  std::ofstream(here_path, std::ios::binary) << here.text();

  expect_same_trace(trace_file(CORVANE_REFERENCE_TRACE, "reference trace"), CORVANE_REFERENCE_TRACE,
                    here.lines(), here_path);
  expect_same_trace(here.lines(), here_path, trace_file(wine_path, "trace from Wine"), wine_path);
}

}  // namespace
