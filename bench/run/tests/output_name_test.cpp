// A render's default output folder: renders of one scenario on two aircraft, or on two
// windows, go to folders of their own.
#include "bench/run/output_name.h"

#include <gtest/gtest.h>

namespace run {
namespace {

TEST(OutputName, OtherPanelsAndNamedWindowsGetFoldersOfTheirOwn) {
  const std::string twin = "/sim/Aircraft/Corvane Twin/Panel/Panel.CFG";
  const struct {
    const char* what;
    PanelChoice panel;
    std::optional<std::string> window;
    const char* name;
  } cases[] = {
      {"its own panel", {"panels/panel.cfg", true}, std::nullopt, "demo"},
      {"its own panel, a window", {"panels/panel.cfg", true}, "Window02", "demo-Window02"},
      {"an aircraft's", {twin, false}, std::nullopt, "demo-Corvane_Twin"},
      {"an aircraft's, a window", {twin, false}, "VCockpit 01", "demo-Corvane_Twin-VCockpit_01"},
      {"a panel file of its own name", {"/tmp/mine/night.cfg", false}, std::nullopt, "demo-night"},
      {"a panel.cfg in a folder", {"/tmp/Jet 2/panel.cfg", false}, std::nullopt, "demo-Jet_2"},
      {"a panel.cfg at the root", {"/panel.cfg", false}, std::nullopt, "demo-panel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(output_name("demo", c.panel, c.window), c.name);
  }
}

}  // namespace
}  // namespace run
