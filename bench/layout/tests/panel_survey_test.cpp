// What the bench makes of a panel before drawing it: modules found in the gauges folders as
// the simulator finds them, each gauge line's status and drawn size, and each window's size
// and background.
#include "bench/layout/panel_survey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bench/layout/gauge_folders.h"
#include "bench/tests/support/test_dib.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

// Two gauges of the run module at their own sizes.
const RunModule kCorvane = {"corvane", {{"adi1", 179, 202}, {"rmi", 236, 212}}, false, ""};

// Each test gets its own small simulator tree on disk, under a folder named after the test, so
// tests don't see each other's files. The names on disk mix upper and lower case on purpose, since
// lookups must match them in any case yet return the spelling found on disk.
class SurveyTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) /
            testing::UnitTest::GetInstance()->current_test_info()->name();
    // Nothing removes the tree after a test, so leftovers of an earlier run go here. A stale
    // corvane.gau in the panel folder, for one, would change which folders hold a module.
    fs::remove_all(root_);
    fs::create_directories(panel_folder());
    fs::create_directories(root_ / "Sim" / "GAUGES" / "Sub");
    // One byte is enough for these module files: the tests look them up by name, and the gauges
    // and sizes of the run module come from kCorvane.
    touch(root_ / "Sim" / "GAUGES" / "CorVane.GAU");
    touch(root_ / "Sim" / "GAUGES" / "Sub" / "Kestrel.dll");
  }

  // The panel sits three levels below Sim, beside GAUGES by way of Aircraft. The default folders
  // are worked out from this layout, so its depth matters.
  fs::path panel_folder() const { return root_ / "Sim" / "Aircraft" / "Twin" / "Panel"; }
  // The order counts, as the first folder that holds a module wins: GAUGES before the panel's own
  // folder.
  std::vector<fs::path> folders() const { return {root_ / "Sim" / "GAUGES", panel_folder()}; }

  // The temporary stream closes at the end of the statement, so the file is complete on disk when
  // this returns.
  static void touch(const fs::path& file) { std::ofstream(file, std::ios::binary) << "x"; }

  void write_bmp(const std::string& name, int width, int height) {
    const std::vector<uint8_t> bytes = bmp_file(solid_dib(width, height, {90, 90, 100}));
    std::ofstream(panel_folder() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // The text is parsed from memory and no panel.cfg is written here; the path given with it places
  // the panel in the folder where write_bmp puts its pictures.
  PanelSurvey survey(const std::string& text) {
    const PanelConfig config = parse_panel_config(text, (panel_folder() / "panel.cfg").string());
    return survey_panel(config, folders(), kCorvane);
  }

  // One "line: message" per row, each closed by a newline. An expected string that ends in "\n"
  // therefore pins the message to its very end, and one without it pins only the beginning.
  static std::string all_warnings(const PanelSurvey& s) {
    std::string text;
    for (const PanelWarning& w : s.warnings)
      text += std::to_string(w.line) + ": " + w.message + "\n";
    return text;
  }

  fs::path root_;
};

TEST_F(SurveyTest, ModulesAndFilesAreFoundInAnyCaseAcrossFolders) {
  EXPECT_EQ(find_module("corvane", folders()), root_ / "Sim" / "GAUGES" / "CorVane.GAU");
  // Either slash separates the folder from the module, and the extension may be left out or given.
  EXPECT_EQ(find_module("SUB\\kestrel", folders()),
            root_ / "Sim" / "GAUGES" / "Sub" / "Kestrel.dll");
  EXPECT_EQ(find_module("sub/Kestrel.DLL", folders()),
            root_ / "Sim" / "GAUGES" / "Sub" / "Kestrel.dll");
  EXPECT_FALSE(find_module("kestrel", folders()));  // not in a folder's own level
  EXPECT_FALSE(find_module("", folders()));
  touch(panel_folder() / "corvane.gau");  // the first folder that holds one wins
  EXPECT_EQ(find_module("Corvane", folders()), root_ / "Sim" / "GAUGES" / "CorVane.GAU");
  // The stem drops the folder and the extension but keeps the letter case as written.
  EXPECT_EQ(module_stem("sub\\Corvane.gau"), "Corvane");

  write_bmp("Main Day.bmp", 2, 2);
  // Every part of the path is matched in any case, not just the file name: aircraft, TWIN and
  // panel each differ from the folder on disk.
  EXPECT_EQ(find_in_folder(root_ / "Sim", "aircraft\\TWIN\\panel\\main day.BMP"),
            panel_folder() / "Main Day.bmp");
  EXPECT_FALSE(find_in_folder(root_, "Sim"));  // a folder is no file
}

TEST_F(SurveyTest, DefaultFoldersAreTheSimulatorsGaugesThePanelFolderAndTheBuild) {
  const auto folders = default_gauge_folders(panel_folder() / "panel.cfg", "/build");
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[0], root_ / "Sim" / "GAUGES");
  EXPECT_EQ(folders[1], panel_folder());
  EXPECT_EQ(folders[2], "/build");
  // A panel outside the simulator's layout has no Gauges folder to search.
  EXPECT_EQ(default_gauge_folders(root_ / "panel.cfg", "/build").size(), 2u);
}

// --gauges adds to the default folders, searched before them; a named folder that is not
// there is warned of and left out; a folder named twice is searched once.
TEST_F(SurveyTest, NamedGaugesFoldersComeBeforeTheDefaultOnesAndMissingOnesAreWarnedOf) {
  const fs::path mine = root_ / "My Gauges";
  fs::create_directories(mine);
  // A plain file where a folder is expected gets a warning of its own, "not a folder" rather than
  // "no such folder".
  touch(root_ / "a file");
  const fs::path sim = root_ / "Sim" / "GAUGES";
  const struct {
    const char* what;
    std::vector<std::string> named;
    std::vector<fs::path> folders;
    std::vector<std::string> warnings;
  } cases[] = {
      {"none", {}, {sim, panel_folder(), "/build"}, {}},
      {"one", {mine.string()}, {mine, sim, panel_folder(), "/build"}, {}},
      {"a default one again", {sim.string() + "/."}, {sim, panel_folder(), "/build"}, {}},
      {"missing",
       {(root_ / "nowhere").string(), (root_ / "a file").string()},
       {sim, panel_folder(), "/build"},
       {"--gauges " + (root_ / "nowhere").string() + ": no such folder; left out",
        "--gauges " + (root_ / "a file").string() + ": not a folder; left out"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GaugeFolders found = gauge_folders(panel_folder() / "panel.cfg", c.named, "/build");
    // Paths compare element by element as spelled, so the row naming the GAUGES folder with "/."
    // at its end passes only if that folder comes back once and without the dot.
    EXPECT_EQ(found.folders, c.folders);
    EXPECT_EQ(found.warnings, c.warnings);
  }
}

// A bare name, "./name", a path through ".." and the full path of one panel.cfg name the
// same panel folder, so the same gauges folders and the same background picture.
TEST_F(SurveyTest, EveryWayOfNamingThePanelFileFindsTheSameFolders) {
  // The picture is twice as wide as it is high, so the width of 800 in the panel below gives a
  // height of 800 * 4 / 8 = 400.
  write_bmp("Main_1024.BMP", 8, 4);
  const fs::path full = panel_folder() / "panel.cfg";
  std::ofstream(full) << "[Window00]\nfile_1024=main_1024.bmp\nsize_mm=800\n";
  const fs::path here = fs::current_path();
  // The relative names below only lead to the panel from inside its folder. The current directory
  // belongs to the whole process, so it is put back after the loop for the tests that follow.
  fs::current_path(panel_folder());
  for (const fs::path& named :
       {fs::path("panel.cfg"), fs::path("./panel.cfg"), fs::path("../Panel/./panel.cfg"), full}) {
    SCOPED_TRACE(named);
    // The namespace is needed: unqualified, the name would find the fixture's own panel_folder(),
    // which takes no argument.
    EXPECT_EQ(layout::panel_folder(named), panel_folder());
    EXPECT_EQ(default_gauge_folders(named, "/build"),
              (std::vector<fs::path>{root_ / "Sim" / "GAUGES", panel_folder(), "/build"}));
    const PanelSurvey s = survey_panel(read_panel_config(named.string()), folders(), kCorvane);
    EXPECT_EQ(s.windows.at(0).background->path, panel_folder() / "Main_1024.BMP");
    EXPECT_EQ(s.windows.at(0).height, 400);
  }
  fs::current_path(here);
}

TEST_F(SurveyTest, EachLineIsDrawnAnotherModulesUnknownOrInvalid) {
  const PanelSurvey s = survey(
      "[Window00]\nsize_mm=800,600\n"
      "gauge00=Corvane!ADI1, 10, 20\n"          // 3 drawn, the module's spelling found
      "gauge01=sub\\kestrel!Clock, 0, 0, 50\n"  // 4 another module, found
      "gauge02=corvane!adi3, 5, 5\n"            // 5 unknown gauge
      "gauge03=corvane, 5, 5\n"                 // 6 no gauge named
      "gauge04=Osprey!Fuel, 1, 1\n"             // 7 another module, not found
      "gauge05=osprey!Oil, 2, 2\n"              // 8 the same module: warned once
      "gauge06=corvane!rmi\n"                   // 9 no position
      "gauge07=CORVANE!adi1, 400, 20\n"         // 10 twice in the window
      "[Window01]\nsize_mm=300,300\ngauge00=corvane!adi1, 0, 0\n");  // 13 again elsewhere
  ASSERT_EQ(s.windows.size(), 2u);
  const auto& g = s.windows[0].gauges;
  ASSERT_EQ(g.size(), 8u);
  const PlacementStatus expected[] = {
      PlacementStatus::kDrawn,        PlacementStatus::kOtherModule, PlacementStatus::kUnknownGauge,
      PlacementStatus::kUnknownGauge, PlacementStatus::kOtherModule, PlacementStatus::kOtherModule,
      PlacementStatus::kInvalid,      PlacementStatus::kInvalid};
  for (size_t i = 0; i < g.size(); ++i) {
    // Comparing the names rather than the enum values makes a failure print words, with the
    // gauge's key beside them.
    EXPECT_EQ(status_name(g[i].status), std::string(status_name(expected[i]))) << g[i].line.key;
  }
  EXPECT_EQ(g[0].run_gauge, "adi1");
  EXPECT_EQ(g[7].same_as_line, 3);
  EXPECT_EQ(s.windows[1].gauges.at(0).status, PlacementStatus::kDrawn);
  // The addresses are compared, so the default window must be a reference into the survey's own
  // list and not a copy.
  EXPECT_EQ(&s.default_window(), &s.windows[0]);

  const std::string warnings = all_warnings(s);
  const char* expected_warnings[] = {
      "5: gauge02: corvane has no gauge \"adi3\" (it has adi1, rmi)\n",
      "6: gauge03: corvane names no gauge after \"!\" (it has adi1, rmi)\n",
      "7: module \"Osprey\" is in none of the gauges folders; its gauges are placeholders\n",
      "9: gauge06: no position",
      "10: gauge07: CORVANE!adi1 stands in [Window00] already, on line 3; the bench runs a "
      "gauge once in a window and draws this one as a placeholder\n"};
  for (const char* w : expected_warnings)
    EXPECT_NE(warnings.find(w), std::string::npos) << warnings;
  // The count rules out further warnings, which the searches above would not notice.
  EXPECT_EQ(s.warnings.size(), std::size(expected_warnings)) << warnings;
}

// Each row one gauge line of a 400 x 300 window and the warning it gets; only the edges the
// line fixes are judged, so a box of unknown height has no bottom edge to cross.
TEST_F(SurveyTest, AGaugeLyingPartlyOrWhollyOutsideItsWindowIsWarnedWithItsLine) {
  // clang-format off
  const struct {
    const char* line;
    const char* warning;  // after "N: gaugeK: "; nullptr: none
  } kCases[] = {
      {"corvane!adi1, 10, 10",           nullptr},
      {"other!fill, 0, 0, 400, 300",     nullptr},
      {"other!strip, 100, 290, 80",      nullptr},  // its height unknown
      {"other!corner, 399, 299",         nullptr},  // its size unknown
      {"corvane!rmi, 300, 200, 118",     "corvane!rmi (300, 200, 118 x 106) lies partly outside [Window00], 400 x 300"},
      {"other!left, -20, 50, 60, 60",    "other!left (-20, 50, 60 x 60) lies partly outside [Window00], 400 x 300"},
      {"other!wide, 390, 100, 50",       "other!wide (390, 100, 50 x ?) lies partly outside [Window00], 400 x 300"},
      {"other!tall, 10, 100, , 250",     "other!tall (10, 100, ? x 250) lies partly outside [Window00], 400 x 300"},
      {"other!far, 500, 10",             "other!far (500, 10, ? x ?) lies wholly outside [Window00], 400 x 300"},
      {"other!above, -100, -100, 50, 50", "other!above (-100, -100, 50 x 50) lies wholly outside [Window00], 400 x 300"},
      {"other!below, 0, 300, 10, 10",    "other!below (0, 300, 10 x 10) lies wholly outside [Window00], 400 x 300"},
      {"corvane!adi1, 350, 250",         "corvane!adi1 (350, 250, 179 x 202) lies partly outside [Window00], 400 x 300"},
  };
  // clang-format on
  std::string text = "[Window00]\nsize_mm=400,300\n";
  // The first gauge line follows the header and size_mm, so row i stands on line i + 3, the number
  // expected in its warning below.
  for (size_t i = 0; i < std::size(kCases); ++i) {
    text += "gauge" + std::to_string(i) + "=" + kCases[i].line + "\n";
  }
  // With only a height and no picture, this window has no known size. Its gauge repeats the place
  // that is wholly outside in Window00, yet must add no such warning.
  text += "[Window01]\nsize_mm=,300\ngauge0=other!far, 500, 10\n";  // no size: not judged
  const std::string warnings = all_warnings(survey(text));
  size_t outside = 0;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].line);
    const std::string at = std::to_string(i + 3) + ": gauge" + std::to_string(i) + ": ";
    if (kCases[i].warning) {
      ++outside;
      EXPECT_NE(warnings.find(at + kCases[i].warning + "\n"), std::string::npos) << warnings;
    }
  }
  size_t lines_outside = 0;
  // Both kinds of warning, partly and wholly outside, contain this text once. Stepping one past
  // each hit keeps the search from finding the same one again.
  for (size_t at = 0; (at = warnings.find(" outside [", at)) != std::string::npos; ++at) {
    ++lines_outside;
  }
  // Equal counts show that the rows with nullptr and the gauge in Window01 got no such warning.
  // The total of all warnings would not do, since the module "other" is in no folder and is warned
  // of too.
  EXPECT_EQ(lines_outside, outside) << warnings;
}

TEST_F(SurveyTest, DrawnSizesFollowTheOwnSizeAndAWidthAloneScalesTheHeight) {
  // The rmi appears in two windows because a second placement within one window would be invalid
  // instead of drawn.
  const PanelSurvey s = survey(
      "[Window00]\nsize_mm=800,600\n"
      "gauge00=corvane!adi1, 0, 0\n"
      "gauge01=corvane!rmi, 0, 0, 118\n"
      "gauge02=other!x, 0, 0, 70\n"
      "[Window01]\nsize_mm=800,600\ngauge00=corvane!rmi, 0, 0, 118, 53\n"
      "gauge01=other!x, 0, 0, 70, 20\ngauge02=other!y, 0, 0\n");
  const auto size = [&](size_t w, size_t i) {
    const SurveyedGauge& g = s.windows.at(w).gauges.at(i);
    return std::pair{g.width, g.height};
  };
  EXPECT_EQ(size(0, 0), (std::pair<std::optional<int>, std::optional<int>>{179, 202}));
  // 118 is half of the rmi's own width of 236, so its height of 212 is halved to 106.
  EXPECT_EQ(size(0, 1), (std::pair<std::optional<int>, std::optional<int>>{118, 106}));
  // The own size of another module's gauge is not known, so a width alone leaves the height empty.
  EXPECT_EQ(size(0, 2), (std::pair<std::optional<int>, std::optional<int>>{70, std::nullopt}));
  // With both sides given, each is taken as it stands and the aspect is not kept: 118 is half the
  // width, 53 a quarter of the height.
  EXPECT_EQ(size(1, 0), (std::pair<std::optional<int>, std::optional<int>>{118, 53}));
  EXPECT_EQ(size(1, 1), (std::pair<std::optional<int>, std::optional<int>>{70, 20}));
  EXPECT_EQ(size(1, 2), (std::pair<std::optional<int>, std::optional<int>>{}));
}

TEST_F(SurveyTest, AWindowsSizeIsCompletedFromItsBackgroundPicture) {
  write_bmp("main.bmp", 64, 40);
  write_bmp("broken.bmp", 4, 4);
  // Opening with `in` as well keeps the file from being truncated, so only the first two bytes
  // change. The rest is still a bitmap, and the lost "BM" is the sole reason it cannot be drawn.
  std::ofstream(panel_folder() / "broken.bmp", std::ios::binary | std::ios::in) << "XX";
  const PanelSurvey s = survey(
      "[Window00]\nfile=Main.BMP\nsize_mm=1024\n"  // height from the aspect
      "[Window01]\nfile=main.bmp\n"                // the picture's own size
      "[Window02]\nfile=main.bmp\nsize_mm=,320\n"  // width from the aspect
      "[Window03]\nfile_640=missing.bmp\nfile_1024=main.bmp\nsize_mm=10,10\n"
      "[Window04]\nfile=none.bmp\nsize_mm=300\n"
      "[Window05]\nfile=broken.bmp\nsize_mm=5,5\n"
      "[VCockpit01]\npixel_size=256,128\n");
  const auto size = [&](size_t i) {
    return std::pair{s.windows.at(i).width, s.windows.at(i).height};
  };
  using Size = std::pair<std::optional<int>, std::optional<int>>;
  // The 64 x 40 picture gives the missing side: 1024 * 40 / 64 = 640 here, and 320 * 64 / 40 = 512
  // for Window02.
  EXPECT_EQ(size(0), (Size{1024, 640}));
  EXPECT_EQ(size(1), (Size{64, 40}));
  EXPECT_EQ(size(2), (Size{512, 320}));
  // A complete size_mm wins over the picture's own 64 x 40.
  EXPECT_EQ(size(3), (Size{10, 10}));
  // The width of 300 is given, but with no picture to complete it both sides stay empty.
  EXPECT_EQ(size(4), (Size{}));
  EXPECT_EQ(size(6), (Size{256, 128}));
  EXPECT_EQ(s.windows[3].background->file, "main.bmp");  // the largest screen's picture
  EXPECT_TRUE(s.windows[0].background->picture);
  // Path and picture tell two failures apart: a file that is not found has no path, while one that
  // is found but cannot be read has a path and no picture.
  EXPECT_FALSE(s.windows[4].background->path);
  EXPECT_TRUE(s.windows[5].background->path);
  EXPECT_FALSE(s.windows[5].background->picture);

  const std::string warnings = all_warnings(s);
  for (const char* w : {"14: background \"none.bmp\" is not in the panel folder\n",
                        "13: [Window04] has no size: size_mm is not complete and there is no "
                        "background picture to take it from\n",
                        "17: background \"broken.bmp\" cannot be drawn: bitmap: file does not "
                        "start with \"BM\"\n"}) {
    EXPECT_NE(warnings.find(w), std::string::npos) << warnings;
  }
  // The missing.bmp of Window03 brings no warning, as the picture for the larger screen is the one
  // used.
  EXPECT_EQ(s.warnings.size(), 3u) << warnings;
}

}  // namespace
}  // namespace layout
