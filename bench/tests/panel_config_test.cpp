// Reading the simulator's panel configuration: the lines the bench uses, the ones it leaves
// to the simulator, and malformed input refused with file and line.
#include <gtest/gtest.h>

#include "bench/layout/panel_config.h"

namespace {

// The text mixes what a hand-written file may hold: comments, blank lines, keys in either case,
// blanks around the equals sign and the commas, and gauge lines out of order. Keys the bench has
// no use for, such as file and position, pass without an error.
TEST(PanelConfig, ReadsEachWindowsSizeAndGaugeLinesInNumberOrder) {
  const char* text =
      "// a two-window panel\n"
      "[Window Titles]\n"
      "Window00=Main Panel\n"
      "\n"
      "[Window00]\n"
      "file=panel.bmp\n"
      "SIZE_MM=1024,768 ; the coordinate space\n"
      "position=7\n"
      "gauge01=corvane!hsi1, 0, 510, 200\n"
      "gauge00=corvane!adi1,  20, 300\n"
      "Gauge02 = Corvane!coord1 , -5 , 6 , 150 , 140\n"
      "\n"
      "[Window01]\n"
      "size_mm=300,200\n"
      "gauge00=other!clock, 1, 2\n";
  const PanelConfig config = parse_panel_config(text, "panel.cfg");
  // [Window Titles] is not taken for a window, though its name begins like one.
  ASSERT_EQ(config.windows.size(), 2u);
  const PanelWindow& main = config.windows[0];
  EXPECT_EQ(main.section, "Window00");
  EXPECT_EQ(main.width, 1024);
  EXPECT_EQ(main.height, 768);
  ASSERT_EQ(main.gauges.size(), 3u);
  // gauge00 comes first though it is written after gauge01. Its line stays the one in the file,
  // 10, counting the comment and the blank line, so that later messages can point at it.
  EXPECT_EQ(main.gauges[0].gauge, "adi1");
  EXPECT_EQ(main.gauges[0].line, 10);
  // A size left out stays unset rather than becoming 0, and a width may stand without a height.
  EXPECT_FALSE(main.gauges[0].width.has_value());
  EXPECT_EQ(main.gauges[1].gauge, "hsi1");
  EXPECT_EQ(main.gauges[1].width, 200);
  EXPECT_FALSE(main.gauges[1].height.has_value());
  const GaugeLine& coord = main.gauges[2];
  // Keys are matched without regard to case, but the module's name keeps the spelling of the file.
  EXPECT_EQ(coord.module, "Corvane");
  EXPECT_EQ(coord.gauge, "coord1");
  EXPECT_EQ(coord.x, -5);
  EXPECT_EQ(coord.y, 6);
  EXPECT_EQ(coord.width, 150);
  EXPECT_EQ(coord.height, 140);
  // A window is also found whatever the case of its name; one that is not there throws instead of
  // giving an empty window.
  EXPECT_EQ(panel_window(config, "window01").gauges.at(0).module, "other");
  EXPECT_THROW(panel_window(config, "Window02"), std::runtime_error);
}

// One malformed text and the message it has to bring. The name becomes part of the test's name, so
// it must be unique and made of letters, digits and underscores.
struct BadCase {
  const char* name;
  const char* text;
  const char* expected;  // the whole "file:line: problem" prefix that must appear
};

class PanelConfigErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(PanelConfigErrorTest, NamesTheFileTheLineAndTheProblem) {
  const BadCase& c = GetParam();
  try {
    parse_panel_config(c.text, "panels/x.cfg");
    FAIL() << "accepted:\n" << c.text;
  } catch (const std::runtime_error& error) {
    // Only a part of the message is compared, so its wording may go on after the expected text.
    EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, PanelConfigErrorTest,
    testing::Values(
        BadCase{"no_size", "[Window00]\ngauge00=corvane!adi1,1,2\n", "panels/x.cfg:1: [Window00] has no size_mm"},
        BadCase{"bad_size", "[Window00]\nsize_mm=1024\n", "panels/x.cfg:2: size_mm must be"},
        BadCase{"negative_size", "[Window00]\nsize_mm=-3,4\n", "panels/x.cfg:2: size_mm"},
        BadCase{"no_bang", "[Window00]\nsize_mm=10,10\ngauge00=adi1,1,2\n", "panels/x.cfg:3: gauge00: expected module!gauge"},
        BadCase{"too_few_numbers", "[Window00]\nsize_mm=10,10\ngauge00=corvane!adi1,1\n", "panels/x.cfg:3: gauge00: expected"},
        BadCase{"word_for_x", "[Window00]\nsize_mm=10,10\ngauge00=corvane!adi1,left,2\n", "panels/x.cfg:3: gauge00: x and y"},
        BadCase{"zero_width", "[Window00]\nsize_mm=10,10\ngauge00=corvane!adi1,1,2,0\n", "panels/x.cfg:3: gauge00: width"},
        BadCase{"twice", "[Window00]\nsize_mm=10,10\ngauge00=corvane!adi1,1,2\nGAUGE00=corvane!adi2,1,2\n",
                "panels/x.cfg:4: gauge00 given twice (first on line 3)"},
        BadCase{"no_equals", "[Window00]\nsize_mm=10,10\ngauge00 corvane!adi1\n", "panels/x.cfg:3: expected key=value"},
        BadCase{"open_section", "[Window00\n", "panels/x.cfg:1: section header"},
        BadCase{"section_twice", "[Window00]\nsize_mm=1,1\n[window00]\nsize_mm=1,1\n", "panels/x.cfg:3: section [window00] appears twice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PanelConfig, AMissingFileIsNamed) {
  try {
    read_panel_config("no/such/panel.cfg");
    FAIL();
  } catch (const std::runtime_error& error) {
    // The path has to be in the message, since there is no line to point at.
    EXPECT_NE(std::string(error.what()).find("no/such/panel.cfg"), std::string::npos);
  }
}

}  // namespace
