// corvane.gau under Wine, an independent Windows loader, must trace exactly like each build
// under the bench's own loaders: same records, same values, same hidden bits, same calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "declared_surface.h"
#include "tests/support/builds.h"
#include "tests/trace/panel_trace.h"

namespace {

// Both builds, the shipped one through the PE loader above all: Wine's loader and ours must
// agree, whichever builds the behaviour suite runs on so far.
class WineTraceTest : public testing::TestWithParam<Build> {};
INSTANTIATE_TEST_SUITE_P(Builds, WineTraceTest, testing::Values(Build::kElf, Build::kGau),
                         build_name);

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_P(WineTraceTest, TheShippedModuleUnderWineTracesLikeThisBuild) {
  const std::string wine_path = CORVANE_WINE_TRACE;
  const std::vector<std::string> under_wine = split_lines(read_file(wine_path));
  ASSERT_FALSE(under_wine.empty()) << "no trace from Wine in " << wine_path;

  auto module = load_build(GetParam());
  const ModuleSurface declared = declared_surface(*module->linkage());
  const TraceLines here = module_trace(declared, std::move(module));
  // Kept beside Wine's for reading the whole of both after a failure.
  const std::string here_name = "trace." + build_name({GetParam(), 0}) + ".txt";
  const std::string here_path = std::filesystem::path(wine_path).replace_filename(here_name);
  std::ofstream(here_path, std::ios::binary) << here.text();

  TraceDifference difference;
  if (first_difference(here.lines(), under_wine, difference)) {
    std::string context;
    for (const std::string& line : difference.context) context += "  in " + line + "\n";
    ADD_FAILURE() << "the traces differ first at line " << difference.line_number << ":\n"
                  << context << "  " << testing::PrintToString(GetParam()) << ": "
                  << difference.expected
                  << "\n  under Wine: " << difference.actual << "\nwhole traces: " << here_path
                  << " and " << wine_path;
  }
}

}  // namespace
