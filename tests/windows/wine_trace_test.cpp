// The panel trace of every build, under the bench's own loaders and under Wine, an independent
// Windows loader, must equal the committed reference line for line: same records, same
// values, same hidden bits, same calls. The reference was taken from the module as first
// built (SSE2 arithmetic), so it also holds every later build to the very same numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

// The reference and Wine's trace, each read once and required to be there.
std::vector<std::string> trace_file(const std::string& path, const char* what) {
  std::vector<std::string> lines = split_lines(read_file(path));
  EXPECT_FALSE(lines.empty()) << "no " << what << " in " << path;
  return lines;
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

TEST(WineTrace, TheShippedModuleUnderWineTracesLikeTheReference) {
  const std::string reference_path = CORVANE_REFERENCE_TRACE;
  const std::string wine_path = CORVANE_WINE_TRACE;
  expect_same_trace(trace_file(reference_path, "reference trace"), reference_path,
                    trace_file(wine_path, "trace from Wine"), wine_path);
}

// Both builds, the shipped one through the PE loader above all: Wine's loader and ours must
// agree, whichever builds the behaviour suite runs on so far.
class WineTraceTest : public testing::TestWithParam<Build> {};
INSTANTIATE_TEST_SUITE_P(Builds, WineTraceTest, testing::Values(Build::kElf, Build::kGau),
                         build_name);

TEST_P(WineTraceTest, ThisBuildTracesLikeTheReferenceAndLikeWine) {
  const std::string wine_path = CORVANE_WINE_TRACE;
  auto module = load_build(GetParam());
  const ModuleSurface declared = declared_surface(*module->linkage());
  const TraceLines here = module_trace(declared, std::move(module));
  // Kept beside Wine's for reading the whole of both after a failure.
  const std::string here_name = "trace." + build_name({GetParam(), 0}) + ".txt";
  const std::string here_path = std::filesystem::path(wine_path).replace_filename(here_name);
  std::ofstream(here_path, std::ios::binary) << here.text();

  expect_same_trace(trace_file(CORVANE_REFERENCE_TRACE, "reference trace"),
                    CORVANE_REFERENCE_TRACE, here.lines(), here_path);
  expect_same_trace(here.lines(), here_path, trace_file(wine_path, "trace from Wine"), wine_path);
}

}  // namespace
