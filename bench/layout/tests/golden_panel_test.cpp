// `corvane-bench panel --json` of whole synthetic panels written the way aircraft ship them
// (ours, not any aircraft's), compared with the output kept beside them. After a deliberate
// change, CORVANE_UPDATE_GOLDEN=1 writes the outputs afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/host/host_session.h"
#include "bench/layout/gauge_folders.h"
#include "bench/layout/panel_layout.h"
#include "bench/layout/panel_report.h"
#include "bench/tests/support/rendered_panel.h"

using host::HostSession;

namespace layout {
namespace {

namespace fs = std::filesystem;

struct GoldenPanel {
  const char* name;
  std::string panel;  // the panel.cfg
};

const GoldenPanel kPanels[] = {
    {"twin", CORVANE_LAYOUT_TESTS "/sim/Aircraft/Twin/panel/panel.cfg"},
    {"tool_built", CORVANE_LAYOUT_TESTS "/sim/Aircraft/Tool Built/panel/panel.cfg"},
    {"preview", CORVANE_SOURCE_DIR "/panels/preview/Aircraft/Corvane Twin/panel/panel.cfg"},
};

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Failure messages and the test list name the case, not its bytes.
void PrintTo(const GoldenPanel& c, std::ostream* out) { *out << c.name; }

class GoldenPanelTest : public testing::TestWithParam<GoldenPanel> {
 protected:
  static void SetUpTestSuite() {
    session_ = new HostSession(host::load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH));
  }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  static HostSession* session_;
};
HostSession* GoldenPanelTest::session_ = nullptr;

TEST_P(GoldenPanelTest, PanelJsonIsTheKeptOutput) {
  const GoldenPanel& p = GetParam();
  const PanelConfig config = read_panel_config(p.panel);
  const PanelSurvey survey =
      survey_panel(config, default_gauge_folders(p.panel, fs::path(CORVANE_GAU_PATH).parent_path()),
                   run_module("corvane", session_->linkage(), artwork_pictures()));
  const std::string output = panel_json(survey).dump(2) + "\n";
  const fs::path golden =
      fs::path(CORVANE_LAYOUT_TESTS) / "golden" / (std::string(p.name) + ".json");
  if (std::getenv("CORVANE_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << output;
    GTEST_SKIP() << "wrote " << golden;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; CORVANE_UPDATE_GOLDEN=1 writes it";
  EXPECT_EQ(output, file_text(golden)) << "from " << p.panel;
}

INSTANTIATE_TEST_SUITE_P(Panels, GoldenPanelTest, testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace layout
