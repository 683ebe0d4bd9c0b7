// The panel.cfg dialect of real aircraft, one row per habit of their authors and tools: each
// row is read to what the simulator would make of it, and what the bench cannot use is a
// warning on its line, never a refusal of the file.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "bench/layout/panel_config.h"

namespace layout {
namespace {

// Parses small panel.cfg texts from memory and compares both the resulting PanelConfig and its
// warnings with what a table row expects. A row of kDialect pairs one text with a check of the
// parsed windows, gauges and colours and with a list of warnings. The instantiation after the
// table makes each row a test of its own, and the body runs the check before it compares the
// warnings in order. The checks reach into the config through window_at and gauge_at, which throw
// on an index that is not there, so a short result fails one row instead of reading out of bounds.
// Rows share no state, so a new habit needs only a new row.
struct DialectCase {
  const char* name;
  std::string text;
  // An ASSERT inside a check returns from the check alone; the test body then still compares the
  // warnings.
  std::function<void(const PanelConfig&)> check;
  // A row that leaves this out expects no warning at all, so a new complaint about a harmless
  // habit fails it. Lines count from 1, and comment and blank lines count too.
  std::vector<std::pair<int, const char*>> warnings = {};  // exactly these: line, message part
};

// The index is the window's place in file order, not the number in its section name: with
// [Window03] first in the file, index 0 is Window03. The reference points into config and is good
// only as long as config is.
const PanelWindow& window_at(const PanelConfig& config, size_t index) {
  if (index >= config.windows.size()) throw std::out_of_range("no window " + std::to_string(index));
  return config.windows[index];
}
// Here too the index is a place in the list, which is sorted by gauge number: of gauge05, gauge00
// and gauge02, index 2 is gauge05. The window index is checked first, by window_at.
const GaugeLine& gauge_at(const PanelConfig& config, size_t window, size_t index) {
  const PanelWindow& w = window_at(config, window);
  if (index >= w.gauges.size()) throw std::out_of_range("no gauge " + std::to_string(index));
  return w.gauges[index];
}

// Failure messages and the test list name the case, not its bytes.
void PrintTo(const DialectCase& c, std::ostream* out) { *out << c.name; }

class PanelDialectTest : public testing::TestWithParam<DialectCase> {};

TEST_P(PanelDialectTest, ReadsAsTheSimulatorWouldAndWarnsOnTheLine) {
  const DialectCase& c = GetParam();
  const PanelConfig config = parse_panel_config(c.text, "panel.cfg");
  c.check(config);
  // All warnings go into one text shown with every failure below, because a wrong count or a
  // mismatch at one index does not tell which warning is extra or lacking.
  std::string all;
  for (const PanelWarning& w : config.warnings) all += located(config, w) + "\n";
  // This has to be an ASSERT: the loop below indexes config.warnings by the length of the expected
  // list and would run past the end of a shorter one.
  ASSERT_EQ(config.warnings.size(), c.warnings.size()) << all;
  for (size_t i = 0; i < c.warnings.size(); ++i) {
    EXPECT_EQ(config.warnings[i].line, c.warnings[i].first) << all;
    // A part of the message is enough, so a row may quote only the words that matter to it.
    // Warnings are paired by index, so a row must list them in the order the reader gives them,
    // also when several fall on one line.
    EXPECT_NE(config.warnings[i].message.find(c.warnings[i].second), std::string::npos) << all;
  }
}

const DialectCase kDialect[] = {
    {"section_names_in_any_case",
     "[WINDOW00]\nsize_mm=10,10\n[Vcockpit01]\nsize_mm=5,5\n[VCockpit02]\nsize_mm=6,6\n",
     [](const PanelConfig& c) {
       ASSERT_EQ(c.windows.size(), 3u);
       EXPECT_EQ(c.windows[0].section, "WINDOW00");
       EXPECT_EQ(c.windows[0].kind, WindowKind::kWindow);
       EXPECT_EQ(c.windows[1].kind, WindowKind::kVirtualCockpit);
       EXPECT_EQ(c.windows[2].kind, WindowKind::kVirtualCockpit);
       // Comparing addresses shows that the lookup returns the element of c.windows itself, found
       // here by a lower-case name for [VCockpit02].
       EXPECT_EQ(find_panel_window(c, "vcockpit02"), &c.windows[2]);
     }},
    {"keys_in_any_case",
     "[Window00]\nVISIBLE=0\nBACKGROUND_COLOR=1,2,3\nSize_MM=10,20\n"
     "[Window01]\nvisible=1\nBackground_color=4,5,6\nsize_mm=1,2\n",
     [](const PanelConfig& c) {
       // visible is an optional, so this holds only when the key was read as 0; a key that was
       // missed leaves it empty, and empty does not equal false.
       EXPECT_EQ(window_at(c, 0).visible, false);
       // The outer parentheses keep the macro from taking the commas between the braces as
       // separators of its own arguments.
       EXPECT_EQ(window_at(c, 0).background_colour, (PanelColour{1, 2, 3}));
       EXPECT_EQ(window_at(c, 0).width, 10);
       EXPECT_EQ(window_at(c, 1).visible, true);
       EXPECT_EQ(window_at(c, 1).background_colour, (PanelColour{4, 5, 6}));
     }},
    {"gauge_keys_in_any_case",
     "[Window00]\nGauge13=a!b, 1, 2\ngauge14=c!d, 3, 4\nGAUGE15=e!f, 5, 6\n",
     [](const PanelConfig& c) {
       ASSERT_EQ(window_at(c, 0).gauges.size(), 3u);
       // The key keeps the spelling of the file, while number is what the digits give: "Gauge13"
       // and 13.
       EXPECT_EQ(gauge_at(c, 0, 0).key, "Gauge13");
       EXPECT_EQ(gauge_at(c, 0, 0).number, 13);
       EXPECT_EQ(gauge_at(c, 0, 2).number, 15);
     }},
    {"blanks_around_equals_and_after_values",
     "[Window00]\nsize_mm = 10 , 20 \t\ngauge00\t=\tcorvane!adi1 ,\t1 , 2\t \n"
     "gauge01=corvane!adi2,3,4\nfile=panel.bmp   \t\n",
     [](const PanelConfig& c) {
       EXPECT_EQ(window_at(c, 0).width, 10);
       EXPECT_EQ(window_at(c, 0).height, 20);
       EXPECT_EQ(gauge_at(c, 0, 0).module, "corvane");
       EXPECT_EQ(gauge_at(c, 0, 0).gauge, "adi1");
       EXPECT_EQ(gauge_at(c, 0, 0).y, 2);
       EXPECT_EQ(gauge_at(c, 0, 1).x, 3);
       // The name must end at "bmp": the blanks and the tab after it are dropped, while blanks
       // inside a name stay, as the row on files with spaces shows.
       EXPECT_EQ(window_at(c, 0).files.at(0).name, "panel.bmp");
     }},
    {"crlf_lines_keep_their_numbers",
     "// made on Windows\r\n[Window00]\r\nsize_mm=10,20\r\n\r\ngauge00=a!b, 1, 2\r\n",
     [](const PanelConfig& c) {
       EXPECT_EQ(window_at(c, 0).line, 2);
       EXPECT_EQ(window_at(c, 0).height, 20);
       EXPECT_EQ(gauge_at(c, 0, 0).line, 5);
       EXPECT_EQ(gauge_at(c, 0, 0).y, 2);
     }},
    {"no_newline_at_the_end", "[Window00]\nsize_mm=10,20\ngauge00=a!b, 1, 2",
     [](const PanelConfig& c) { EXPECT_EQ(gauge_at(c, 0, 0).y, 2); }},
    {"latin1_copyright_sign_in_a_comment",
     "// \xa9 1999 Someone, \xe9"
     "dition 2\n[Window00]\nsize_mm=10,20 ; \xa9\n",
     [](const PanelConfig& c) { EXPECT_EQ(window_at(c, 0).width, 10); }},
    {"every_comment_style",
     "// slashes\n; semicolon\n;; two\n;// both\n[Window00] // after a header\n"
     "size_mm=10,20 // after a value\ngauge00=a!b, 1, 2 ; after a gauge\n"
     "gauge01=c!d, 3, 4 ;; two\ngauge02=e!f, 5, 6 ;// both\n//gauge03=g!h, 7, 8\n",
     [](const PanelConfig& c) {
       EXPECT_EQ(window_at(c, 0).height, 20);
       // Three, not four: gauge03 stands behind slashes and is no key at all.
       ASSERT_EQ(window_at(c, 0).gauges.size(), 3u);
       EXPECT_EQ(gauge_at(c, 0, 0).y, 2);
       EXPECT_EQ(gauge_at(c, 0, 1).y, 4);
       EXPECT_EQ(gauge_at(c, 0, 2).y, 6);
     }},
    {"commented_out_section_leaves_its_keys_to_the_one_before",
     "[Window00]\nsize_mm=10,20\n//[Color]\n//Day=1,1,1\nNight=255,0,0\n",
     [](const PanelConfig& c) { EXPECT_FALSE(c.colours.night); },
     {{5, "Night belongs in [Color], not in [Window00]; ignored"}}},
    {"gaps_in_the_numbering",
     "[Window03]\nsize_mm=1,1\ngauge05=a!x, 5, 5\ngauge00=a!y, 0, 0\ngauge02=a!z, 2, 2\n"
     "[Window00]\nsize_mm=1,1\n",
     [](const PanelConfig& c) {
       ASSERT_EQ(c.windows.size(), 2u);
       EXPECT_EQ(c.windows[0].section, "Window03");  // windows in file order
       // The file gives 05, 00, 02; the list must come out as y (0), z (2), x (5).
       ASSERT_EQ(window_at(c, 0).gauges.size(), 3u);
       EXPECT_EQ(gauge_at(c, 0, 0).gauge, "y");  // gauges in number order
       EXPECT_EQ(gauge_at(c, 0, 1).gauge, "z");
       EXPECT_EQ(gauge_at(c, 0, 2).gauge, "x");
     }},
    {"titles_of_windows_that_are_missing_and_windows_without_titles",
     "[Window Titles]\nWindow00=Main Panel\nWINDOW07=Radio Stack\nwindow01 = Overhead \n"
     "[Window00]\nsize_mm=1,1\n[Window01]\nsize_mm=1,1\n[Window02]\nsize_mm=1,1\n",
     [](const PanelConfig& c) {
       // The titles stand before the windows they name, so a title cannot be matched until the
       // sections after it are known. Names match in any case, and the blanks around " Overhead "
       // are cut.
       EXPECT_EQ(window_at(c, 0).title, "Main Panel");
       EXPECT_EQ(window_at(c, 1).title, "Overhead");
       EXPECT_FALSE(window_at(c, 2).title);
     },
     {{3, "title \"Radio Stack\" for window07, which has no section"}}},
    {"keys_in_the_wrong_section",
     "size_mm=5,5\n[Window Titles]\ngauge00=a!b, 1, 2\n[Views]\nVIEW_FORWARD_DIR=0,0,0\n"
     "size_mm=3,3\n[Window00]\nsize_mm=1,1\nDay=255,255,255\n[Color]\ngauge01=a!c, 1, 2\n",
     [](const PanelConfig& c) {
       ASSERT_EQ(c.windows.size(), 1u);
       EXPECT_TRUE(window_at(c, 0).gauges.empty());
       EXPECT_EQ(window_at(c, 0).width, 1);
       EXPECT_FALSE(c.colours.day);
     },
     {{1, "\"size_mm\" stands before any section; ignored"},
      {3, "gauge00 belongs in a [WindowNN] or [VCockpitNN] section, not in [Window Titles]"},
      {6, "size_mm belongs in a [WindowNN] or [VCockpitNN] section, not in [Views]"},
      {9, "Day belongs in [Color], not in [Window00]"},
      {11, "gauge01 belongs in a [WindowNN] or [VCockpitNN] section, not in [Color]"}}},
    {"gauge_lines_with_two_to_five_numbers_and_parameters",
     "[Window00]\nsize_mm=1,1\ngauge00=a!two, 1, 2\ngauge01=a!three, 1, 2, 30\n"
     "gauge02=a!four, 1, 2, 30, 40\ngauge03=a!more, 1, 2, 30, 40, FO, mode=3\n",
     [](const PanelConfig& c) {
       EXPECT_FALSE(gauge_at(c, 0, 0).width);
       EXPECT_EQ(gauge_at(c, 0, 1).width, 30);
       EXPECT_FALSE(gauge_at(c, 0, 1).height);  // a width alone: the height scales with it
       EXPECT_EQ(gauge_at(c, 0, 2).height, 40);
       EXPECT_EQ(gauge_at(c, 0, 3).height, 40);
       // What follows the four numbers is kept as one string, with its commas and equals sign, not
       // split into fields.
       EXPECT_EQ(gauge_at(c, 0, 3).parameters, "FO, mode=3");
       for (const GaugeLine& g : window_at(c, 0).gauges) EXPECT_FALSE(g.invalid) << g.key;
     }},
    {"empty_fields_and_a_word_for_a_width",
     "[Window00]\nsize_mm=1,1\ngauge00=a!b, 221,,FO\ngauge01=a!c, , 5, , 40\n",
     [](const PanelConfig& c) {
       // The fields of "221,,FO" go by position: x is 221, the empty y becomes 0, and FO falls in
       // the place of the width.
       EXPECT_EQ(gauge_at(c, 0, 0).x, 221);
       EXPECT_EQ(gauge_at(c, 0, 0).y, 0);
       EXPECT_FALSE(gauge_at(c, 0, 0).width);
       // An unusable width costs only the width; the line stays valid because it still has a
       // position.
       EXPECT_FALSE(gauge_at(c, 0, 0).invalid);
       EXPECT_EQ(gauge_at(c, 0, 1).x, 0);
       // An empty width is a normal way to give a height alone and draws no warning, unlike the
       // empty x of the same line.
       EXPECT_FALSE(gauge_at(c, 0, 1).width);
       EXPECT_EQ(gauge_at(c, 0, 1).height, 40);
     },
     {{3, "gauge00: empty y, taken as 0"},
      {3, "gauge00: width \"FO\" is not a positive whole number; the gauge's own is used"},
      {4, "gauge01: empty x, taken as 0"}}},
    {"negative_coordinates", "[Window00]\nsize_mm=1,1\ngauge00=a!b, -12, -3, 40\n",
     [](const PanelConfig& c) {
       // Below zero is allowed for a position but not for a size: the row of unusable values has
       // -3 refused in size_mm.
       EXPECT_EQ(gauge_at(c, 0, 0).x, -12);
       EXPECT_EQ(gauge_at(c, 0, 0).y, -3);
     }},
    {"bare_names_with_and_without_a_position",
     "[Window00]\nsize_mm=1,1\ngauge00=Clock, 10, 20\ngauge01=corvane!rmi\ngauge02=magcompass\n"
     "gauge03=\ngauge04=!adi1, 1, 2\n",
     [](const PanelConfig& c) {
       // Invalid lines stay in the list, marked as such, so all five are still there for whoever
       // reads the config.
       ASSERT_EQ(window_at(c, 0).gauges.size(), 5u);
       // Without a "!" the whole name is the module and the gauge name is empty, which does not
       // make the line invalid.
       EXPECT_EQ(gauge_at(c, 0, 0).module, "Clock");
       EXPECT_EQ(gauge_at(c, 0, 0).gauge, "");
       EXPECT_FALSE(gauge_at(c, 0, 0).invalid);
       EXPECT_EQ(gauge_at(c, 0, 1).gauge, "rmi");
       // Starts at 1 because only gauge00 has both a name and a position.
       for (size_t i = 1; i < 5; ++i) EXPECT_TRUE(gauge_at(c, 0, i).invalid) << i;
     },
     {{4, "gauge01: no position"},
      {5, "gauge02: no position"},
      {6, "gauge03: no gauge name"},
      {7, "gauge04: no module before \"!\""}}},
    {"names_with_spaces_dots_and_folders",
     "[Window00]\nsize_mm=1,1\ngauge00=sub\\mod!Gauge Name, 1, 2\n"
     "gauge01=Air.Data v2!Air Speed 1.5, 3, 4\n",
     [](const PanelConfig& c) {
       // Only the "!" divides module from gauge; backslashes, blanks and dots belong to the names.
       EXPECT_EQ(gauge_at(c, 0, 0).module, "sub\\mod");
       EXPECT_EQ(gauge_at(c, 0, 0).gauge, "Gauge Name");
       EXPECT_EQ(gauge_at(c, 0, 1).module, "Air.Data v2");
       EXPECT_EQ(gauge_at(c, 0, 1).gauge, "Air Speed 1.5");
     }},
    {"words_for_positions_make_the_line_invalid",
     "[Window00]\nsize_mm=1,1\ngauge00=a!b, left, 2\ngauge01=a!c, 1, 99999999999\n",
     [](const PanelConfig& c) {
       EXPECT_TRUE(gauge_at(c, 0, 0).invalid);
       // 99999999999 is beyond a 32-bit int, whose largest value is 2147483647; it has to be
       // refused like a word, not cut down to some other position.
       EXPECT_TRUE(gauge_at(c, 0, 1).invalid);
     },
     {{3, "gauge00: x \"left\" is not a whole number"},
      {4, "gauge01: y \"99999999999\" is not a whole number"}}},
    {"size_mm_with_one_value", "[Window00]\nsize_mm=1024\n[Window01]\nsize_mm=,600\n",
     [](const PanelConfig& c) {
       EXPECT_EQ(window_at(c, 0).width, 1024);
       EXPECT_FALSE(window_at(c, 0).height);
       // The comma decides which side is meant: "1024" is a width, ",600" a height. One side alone
       // is no warning; only a size_mm that gives neither is.
       EXPECT_FALSE(window_at(c, 1).width);
       EXPECT_EQ(window_at(c, 1).height, 600);
     }},
    {"window_size_and_pos_with_one_or_two_values",
     "[Window00]\nwindow_size=0.5\nwindow_pos=0.25,0.75\n[Window01]\nwindow_size=1.0,0.3\n"
     "window_pos=0\n",
     [](const PanelConfig& c) {
       // A single number stays a list of one; no second value is made up for it.
       EXPECT_EQ(window_at(c, 0).window_size, std::vector<double>{0.5});
       EXPECT_EQ(window_at(c, 0).window_pos, (std::vector<double>{0.25, 0.75}));
       EXPECT_EQ(window_at(c, 1).window_size, (std::vector<double>{1.0, 0.3}));
       // The braces make a list holding the one number 0, not an empty list.
       EXPECT_EQ(window_at(c, 1).window_pos, std::vector<double>{0});
     }},
    {"files_with_spaces_and_for_each_screen",
     "[Window00]\nfile=My Panel Day.bmp\nfile_1024=My Panel 1024.bmp\nFILE_640=small.bmp\n",
     [](const PanelConfig& c) {
       const auto& files = window_at(c, 0).files;
       // Stops the check before files is indexed directly below, where nothing guards the range.
       ASSERT_EQ(files.size(), 3u);
       EXPECT_EQ(files[0].key, "file");
       EXPECT_EQ(files[0].name, "My Panel Day.bmp");
       EXPECT_EQ(files[1].key, "file_1024");
       EXPECT_EQ(files[1].name, "My Panel 1024.bmp");
       // File keys come out in lower case, FILE_640 as file_640, whereas a gauge's key keeps the
       // spelling of its line.
       EXPECT_EQ(files[2].key, "file_640");
       EXPECT_EQ(files[2].line, 4);
     }},
    {"virtual_cockpit_pixel_size_and_texture",
     "[VCockpit01]\nBackground_color=0,0,0\nsize_mm=512,512\npixel_size=256,128\n"
     "texture=$VC01\ngauge00=corvane!adi1, 0, 0, 256\n",
     [](const PanelConfig& c) {
       const PanelWindow& vc = window_at(c, 0);
       EXPECT_EQ(vc.kind, WindowKind::kVirtualCockpit);
       // pixel_size is kept apart from size_mm, which is 512,512 in this window; neither
       // overwrites the other.
       EXPECT_EQ(vc.pixel_width, 256);
       EXPECT_EQ(vc.pixel_height, 128);
       EXPECT_EQ(vc.texture, "$VC01");
       EXPECT_EQ(vc.background_colour, (PanelColour{0, 0, 0}));
       EXPECT_EQ(vc.gauges.size(), 1u);
     }},
    {"colours_for_day_night_and_luminous",
     "[Color]\nDay=255,255,255\nNight=128, 60, 40\nLuminous=255,0,0\n[Window00]\nsize_mm=1,1\n",
     [](const PanelConfig& c) {
       EXPECT_EQ(c.colours.day, (PanelColour{255, 255, 255}));
       EXPECT_EQ(c.colours.night, (PanelColour{128, 60, 40}));
       EXPECT_EQ(c.colours.luminous, (PanelColour{255, 0, 0}));
     }},
    {"values_the_bench_cannot_use",
     "[Window00]\nsize_mm=wide,-3\nbackground_color=300,0,0\nvisible=yes\nwindow_size=half\n"
     "file=\n[Color]\nNight=1,2\nbogus line\n=5\n",
     [](const PanelConfig& c) {
       EXPECT_FALSE(window_at(c, 0).width);
       EXPECT_FALSE(window_at(c, 0).background_colour);
       // This tests that the optional is empty: "yes" must leave visible unset, and a stored false
       // would fail here.
       EXPECT_FALSE(window_at(c, 0).visible);
       EXPECT_TRUE(window_at(c, 0).files.empty());
       EXPECT_FALSE(c.colours.night);
     },
     {{2, "size_mm \"wide\" is not a positive whole number"},
      {2, "size_mm \"-3\" is not a positive whole number"},
      {2, "size_mm \"wide,-3\" gives no size"},
      {3, "background_color \"300,0,0\" is not red,green,blue from 0 to 255"},
      {4, "visible \"yes\" is not 0 or 1"},
      {5, "window_size \"half\" is not one or two numbers"},
      {6, "file names no file"},
      {8, "night \"1,2\" is not red,green,blue"},
      {9, "expected key=value, not \"bogus line\""},
      {10, "no key before '='"}}},
    {"a_key_given_twice_the_first_counts",
     "[Window00]\nsize_mm=1,1\ngauge13=a!first, 1, 1\nGauge13=a!second, 2, 2\n"
     "gauge7=a!x, 0, 0\ngauge07=a!y, 0, 0\nSIZE_MM=9,9\n",
     [](const PanelConfig& c) {
       // Gauges are the same when their numbers are, however the key is written: gauge7 and
       // gauge07 are both 7, gauge13 and Gauge13 both 13. Four lines leave two gauges, 7 before
       // 13.
       ASSERT_EQ(window_at(c, 0).gauges.size(), 2u);
       EXPECT_EQ(gauge_at(c, 0, 0).gauge, "x");
       EXPECT_EQ(gauge_at(c, 0, 1).gauge, "first");
       EXPECT_EQ(window_at(c, 0).width, 1);
     },
     {{4, "Gauge13 given again in [Window00] (first on line 3); ignored"},
      {6, "gauge07 has the number of gauge7 (line 5); ignored"},
      {7, "SIZE_MM given again in [Window00] (first on line 2)"}}},
    {"a_section_given_twice_the_first_counts",
     "[Window00]\nsize_mm=1,1\n[window00]\nsize_mm=2,2\ngauge00=a!b, 1, "
     "1\n[Window01]\nsize_mm=3,3\n",
     [](const PanelConfig& c) {
       ASSERT_EQ(c.windows.size(), 2u);
       EXPECT_EQ(window_at(c, 0).width, 1);
       // The gauge under the repeated header is not merged into the first [Window00]. One warning
       // on the header speaks for all the keys it drops, and reading resumes at [Window01].
       EXPECT_TRUE(window_at(c, 0).gauges.empty());
       EXPECT_EQ(window_at(c, 1).width, 3);
     },
     {{3, "section [window00] again (first on line 1); its keys are ignored"}}},
    {"an_open_section_header_ignores_its_keys",
     "[Window00]\nsize_mm=1,1\n[Window01\ngauge00=a!b, 1, 1\n",
     [](const PanelConfig& c) {
       ASSERT_EQ(c.windows.size(), 1u);
       // The broken header still ends [Window00]; otherwise the gauge meant for the next window
       // would land in this one.
       EXPECT_TRUE(window_at(c, 0).gauges.empty());
     },
     {{3, "section header \"[Window01\" without closing ']'; its keys are ignored"}}},
    {"no_window_at_all",
     "[Color]\nDay=1,1,1\n",
     [](const PanelConfig& c) { EXPECT_TRUE(c.windows.empty()); },
     {{1, "no [WindowNN] or [VCockpitNN] section"}}},
    {"control_bytes_in_a_value_stay_out_of_the_message",
     "[Window00]\nsize_mm=\x01\x1b[2J\n",
     [](const PanelConfig&) {},
     {{2, "size_mm \"\\x01\\x1b[2J\" is not a positive whole number"}, {2, "gives no size"}}},
    {"a_misspelled_key_is_named_with_the_key_it_most_resembles",
     "[Window00]\nsize_mm=10,10\nguage00=corvane!rmi, 10, 10\nVisble=1\nGaugex=a!b, 1, 1\n"
     "flie_1024=x.bmp\nbezel_colour=1,2,3\n",
     [](const PanelConfig& c) {
       // The suggested key is only named in the warning, never applied: guage00 places no gauge
       // and Visble leaves visible unset. A key that resembles none, such as bezel_colour, is just
       // ignored.
       EXPECT_TRUE(window_at(c, 0).gauges.empty());
       EXPECT_FALSE(window_at(c, 0).visible.has_value());
     },
     {{3, "unknown key guage00 (did you mean gauge00?)"},
      {4, "unknown key Visble (did you mean visible?)"},
      {5, "unknown key Gaugex (did you mean gaugeNN?)"},
      {6, "unknown key flie_1024 (did you mean file_1024?)"},
      {7, "unknown key bezel_colour; ignored"}}},
    {"keys_the_bench_passes_over_are_no_warning",
     "[Window00]\nsize_mm=10,10\nposition=7\nident=MAIN_PANEL\nzorder=2\nnomenu=1\n"
     "sizeable=0\nalpha_blend=0.5\nchild_3d=1\nrender_3d_window=1\ntype=SPECIAL\n"
     "no_luminous=1\nwindow_size_ratio=1.0\nfile_640=a.bmp\n",
     [](const PanelConfig& c) { EXPECT_EQ(window_at(c, 0).files.size(), 1u); }},
    {"an_unknown_key_with_control_bytes_is_printable",
     "[Window00]\nsize_mm=1,1\nga\x1b[2Jge00=a!b, 1, 1\n",
     [](const PanelConfig&) {},
     {{3, "unknown key ga\\x1b[2Jge00"}}},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Dialect, PanelDialectTest, testing::ValuesIn(kDialect),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace layout
