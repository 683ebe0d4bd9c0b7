// The viewer's command line: panel and module told apart by their names, the options, and
// a clear error for what it cannot take.
#include "bench/commands/view_options.h"

#include <gtest/gtest.h>

namespace view {
namespace {

using Args = std::vector<std::string>;

// The optionals are compared with plain strings, so a file that was not stored fails the
// comparison too.
TEST(ViewOptions, PanelAndModuleAreToldApartByTheirNamesInEitherOrder) {
  const ViewOptions a = parse_view_options({"my.cfg", "build/corvane.gau"});
  EXPECT_EQ(a.live.panel, "my.cfg");
  EXPECT_EQ(a.live.module, "build/corvane.gau");
  const ViewOptions b = parse_view_options({"libcorvane.so", "panels/panel.cfg"});
  EXPECT_EQ(b.live.panel, "panels/panel.cfg");
  EXPECT_EQ(b.live.module, "libcorvane.so");
  // Upper-case extensions are recognised, yet the stored paths keep the case they were typed in.
  const ViewOptions upper = parse_view_options({"CORVANE.GAU", "Aircraft/Jet/Panel.CFG"});
  EXPECT_EQ(upper.live.panel, "Aircraft/Jet/Panel.CFG");
  EXPECT_EQ(upper.live.module, "CORVANE.GAU");
  const ViewOptions none = parse_view_options({});
  // With no arguments both files stay empty, which leaves the choice of defaults to later code;
  // the controls start shown and the panel running.
  EXPECT_FALSE(none.live.panel);
  EXPECT_FALSE(none.live.module) << "the gauges folders' one";
  EXPECT_TRUE(none.controls);
  EXPECT_FALSE(none.paused);
}

// Covers both the live panel's options, under live, and the window's own, to show that one command
// line fills the two.
TEST(ViewOptions, EveryOptionIsRead) {
  const ViewOptions o = parse_view_options(
      {"--scenario", "s.json", "--paused", "--pictures", "pics", "--size", "800x600",
       "--no-controls", "--screenshot", "shot.png", "--frames", "3", "--sound-log", "sounds.txt"});
  EXPECT_EQ(o.live.scenario, "s.json");
  EXPECT_TRUE(o.paused);
  EXPECT_EQ(o.live.pictures, "pics");
  // ASSERT rather than EXPECT: the next lines dereference the optional, which must not happen when
  // it is empty.
  ASSERT_TRUE(o.window_size);
  EXPECT_EQ(o.window_size->width, 800);
  EXPECT_EQ(o.window_size->height, 600);
  EXPECT_FALSE(o.controls);
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.frames, 3);
  EXPECT_EQ(o.sound_log, "sounds.txt");
  // Parsed on separate lines because --flightgear, --replay and --scenario exclude one another.
  const ViewOptions fg =
      parse_view_options({"--flightgear", "5700", "--flightgear-send", "127.0.0.1:5701"});
  EXPECT_EQ(fg.live.flightgear.listen, "5700");
  EXPECT_EQ(fg.live.flightgear.send, "127.0.0.1:5701");
  EXPECT_EQ(parse_view_options({"--replay", "a.rec"}).live.replay, "a.rec");
  EXPECT_TRUE(parse_view_options({"--verbose"}).verbose);
}

// Each case pairs arguments with a fragment of the expected message, so wording around the
// fragment can change freely. For "800x-1" the fragment is "-1" alone, since the two halves of a
// size are read as separate numbers.
TEST(ViewOptions, WhatItCannotTakeIsNamedInTheError) {
  const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{"panel.txt"}, "\"panel.txt\" is neither a panel.cfg"},
      {{"a.cfg", "b.cfg"}, "more than one panel.cfg: b.cfg"},
      {{"a.gau", "b.so"}, "more than one module: b.so"},
      {{"--frames"}, "missing value after --frames"},
      {{"--frames", "0"}, "--frames wants a positive whole number, not \"0\""},
      {{"--frames", "2x"}, "not \"2x\""},
      {{"--size", "800"}, "--size wants WIDTHxHEIGHT, not \"800\""},
      {{"--size", "800x-1"}, "not \"-1\""},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
      {{"--fast"}, "unknown option --fast"},
      {{"--flightgear-send", "h:1"}, "--flightgear-send needs --flightgear"},
      {{"--flightgear", "5700", "--scenario", "s.json"}, "--flightgear and --scenario exclude"},
      {{"--flightgear", "5700", "--replay", "a.rec"}, "--flightgear and --replay exclude"},
      {{"--scenario", "s.json", "--replay", "a.rec"}, "--replay and --scenario exclude"},
      {{"--replay", "a.rec", "--replay", "b.rec"}, "--replay is given more than once"},
      {{"approach.rec"}, "; use --replay approach.rec"},
  };
  for (const auto& c : cases) {
    // Puts the arguments into any failure message, as all the cases share the same assertions.
    SCOPED_TRACE(testing::PrintToString(c.args));
    try {
      parse_view_options(c.args);
      // Reached only when the parser threw nothing. An exception other than UsageError is not
      // caught here and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const cli::UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
  // Help leaves the parser as an exception of its own type, so it is tested apart from the table.
  EXPECT_THROW(parse_view_options({"--help"}), cli::HelpAsked);
}

// The panel.txt refused as a bare word in the table above is accepted through --panel, and
// repeated --gauges folders keep the order they were given in.
TEST(ViewOptions, APanelOfAnyNameItsWindowAndItsGaugesFolders) {
  const ViewOptions o =
      parse_view_options({"--panel", "My Jet/panel/panel.txt", "--window", "Window02", "--gauges",
                          "sim/Gauges", "--gauges", "more"});
  EXPECT_EQ(o.live.panel, "My Jet/panel/panel.txt");
  EXPECT_EQ(o.live.window.window, "Window02");
  EXPECT_EQ(o.live.window.gauges, (Args{"sim/Gauges", "more"}));
  // A word and an option count as the same panel in both orders. The "b" has no extension and is
  // still a panel, because --panel says so.
  for (const Args& twice : {Args{"a.cfg", "--panel", "b.txt"}, Args{"--panel", "b", "a.cfg"}}) {
    try {
      parse_view_options(twice);
      ADD_FAILURE() << "took two panels";
    } catch (const cli::UsageError& error) {
      EXPECT_NE(std::string(error.what()).find("more than one panel.cfg"), std::string::npos);
    }
  }
  EXPECT_THROW(parse_view_options({"--window"}), cli::UsageError);
}

}  // namespace
}  // namespace view
