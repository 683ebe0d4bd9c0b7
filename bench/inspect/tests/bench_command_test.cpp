// The corvane-bench program's inspect, check, panel and render commands as a user runs them:
// what they print where, what they write, and their exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/inspect/module_description.h"
#include "bench/tests/support/damaged_gau.h"
#include "bench/tests/support/text_file.h"
#include "module/windows/version_info.h"
#include "tests/support/child_process.h"

namespace inspect {
namespace {

using nlohmann::json;

using BenchRun = CommandResult;
using Arguments = std::vector<std::string>;

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words of a written-out argument line ("render --bogus"), which holds no path.
Arguments words(const std::string& line) {
  std::istringstream in(line);
  Arguments split;
  for (std::string word; in >> word;) split.push_back(word);
  return split;
}

// Runs corvane-bench with these arguments in `folder` (default: this process's own).
BenchRun bench(const Arguments& arguments, const std::filesystem::path& folder = {}) {
  Arguments command = {CORVANE_BENCH};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return run_command(command, {.folder = folder});
}

const std::string kGau = CORVANE_GAU_PATH;

TEST(BenchCheckCommand, ACleanModuleSaysSoAndExitsZero) {
  for (const Arguments& arguments : {Arguments{"check"}, Arguments{"check", kGau}}) {
    const BenchRun run = bench(arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, kGau + ": no problems\n");
    EXPECT_EQ(run.errors, "");
  }
}

TEST(BenchCheckCommand, EveryProblemIsALineOnStandardErrorAndTheExitStatusIsOne) {
  DamagedGau gau;
  gau.rename_bitmap(0x1101, 0x11FF);
  const std::string path = gau.write();
  const BenchRun run = bench({"check", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "");
  std::string expected;
  for (const char* element : {"adi1 R.3", "adi1 R.5", "adi2 R.3", "adi2 R.5"}) {
    expected +=
        path + ": " + element + ": window picture 0x1101 is not among the module's bitmaps\n";
  }
  expected += path + ": 4 problems\n";
  EXPECT_EQ(run.errors, expected);
}

TEST(BenchCheckCommand, AModuleThatCannotBeLoadedIsNamedWithTheReason) {
  const BenchRun run = bench({"check", kGau + ".missing"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors.rfind("corvane-bench: " + kGau + ".missing: cannot open", 0), 0u)
      << run.errors;
}

// The program's JSON is the description made here, but for the module line, which names
// where this process placed the image.
TEST(BenchInspectCommand, JsonIsTheDescriptionOfTheModule) {
  for (const std::string& path : {kGau, std::string(CORVANE_ELF_PATH)}) {
    SCOPED_TRACE(path);
    const BenchRun run = bench({"inspect", "--json", path});
    ASSERT_EQ(run.status, 0) << run.errors;
    json printed = json::parse(run.output);
    json here = describe_module(*open_module_view(path));
    printed.erase("module");
    here.erase("module");
    EXPECT_EQ(printed, here);
  }
}

TEST(BenchInspectCommand, TextStartsWithTheModuleAndShowsEveryGauge) {
  const BenchRun run = bench({"inspect"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output.rfind(kGau + " (PE image at 0x", 0), 0u) << run.output.substr(0, 200);
  for (const char* name : {"adi1", "adi2", "hsi1", "hsi2", "coord1", "coord2", "rmi"}) {
    EXPECT_NE(run.output.find("\ngauge \"" + std::string(name) + "\": header at +0x"),
              std::string::npos)
        << name;
  }
}

TEST(BenchCommands, WrongArgumentsExitWithTwo) {
  for (const char* arguments :
       {"inspect --bogus", "inspect a.gau b.gau", "check a.gau b.gau", "check --json", "unknown",
        "help unknown"}) {
    SCOPED_TRACE(arguments);
    const BenchRun run = bench(words(arguments));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors, "");
    EXPECT_EQ(run.output, "");
  }
}

// The release the program belongs to, the module's own version, whichever way it is asked.
TEST(BenchCommands, VersionNamesTheRelease) {
  for (const char* arguments : {"--version", "version"}) {
    const BenchRun run = bench({arguments});
    EXPECT_EQ(run.status, 0) << arguments;
    EXPECT_EQ(run.output, std::string("corvane-bench ") + CORVANE_VERSION_TEXT + "\n");
    EXPECT_EQ(run.errors, "");
  }
}

// The commands as the program's help lists them, from its usage lines
// ("       corvane-bench render [scenario.json] [options]"), each with its usage line.
std::vector<std::pair<std::string, std::string>> listed_commands(const std::string& help) {
  std::vector<std::pair<std::string, std::string>> commands;
  std::istringstream lines(help);
  const std::string prefix = "       corvane-bench ";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    const std::string usage = line.substr(prefix.size());
    commands.emplace_back(usage.substr(0, usage.find(' ')), "usage: corvane-bench " + usage);
  }
  return commands;
}

// What a terminal shows of a line without wrapping it.
constexpr size_t kTerminalWidth = 100;

// The program's help and every command's go to standard output with exit status 0, each
// command's starting with the usage line the program's help gives it, no line wider than a
// terminal but a path alone on its own (asked for here from a folder whose path is wider than
// a terminal and holds spaces); "--help" after an option that wants a value still asks for
// help.
TEST(BenchCommands, HelpIsPrintedToStandardOutputWithStatusZero) {
  const std::filesystem::path deep =
      std::filesystem::temp_directory_path() / ("corvane help " + std::to_string(getpid())) /
      "a folder whose name alone is about as long as a terminal is wide, with spaces in it too";
  std::filesystem::create_directories(deep);
  const std::string deep_panel = (deep / "panel.cfg").string();
  ASSERT_GT(deep_panel.size(), kTerminalWidth);
  std::ofstream(deep_panel) << "[Window00]\nsize_mm=300,300\ngauge00=corvane!rmi, 0, 0\n";
  const BenchRun program = bench({"--help"});
  const auto commands = listed_commands(program.output);
  ASSERT_FALSE(commands.empty()) << program.output;
  std::vector<std::pair<std::string, std::string>> cases = {
      {"--help", "usage: corvane-bench <command> [arguments]"},
      {"render --flightgear --help", "usage: corvane-bench render [scenario.json] [options]"},
      {"view -h", "usage: corvane-bench view [panel.cfg] [module] [options]"},
      {"help", "usage: corvane-bench <command> [arguments]"},
      {"help serve", "usage: corvane-bench serve [panel.cfg] [module] [options]"},
  };
  for (const auto& [name, usage] : commands) cases.emplace_back(name + " --help", usage);
  for (const auto& [arguments, usage] : cases) {
    SCOPED_TRACE(arguments);
    const BenchRun run = bench(words(arguments), deep);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output.rfind(usage + "\n", 0), 0u) << run.output;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      if (line == "  " + deep_panel) continue;  // the path on a line of its own
      EXPECT_LE(line.size(), kTerminalWidth) << "a help line wider than a terminal: " << line;
    }
  }
  // The viewer's keys come after all of its options.
  const BenchRun view = bench({"view", "--help"});
  const size_t keys = view.output.find("\nkeys: ");
  ASSERT_NE(keys, std::string::npos) << view.output;
  EXPECT_EQ(view.output.find("\n  -", keys), std::string::npos) << view.output;
  // The options every panel front end takes, in the same words in each.
  const BenchRun render = bench({"render", "--help"});
  const BenchRun serve = bench({"serve", "--help"});
  const BenchRun panel = bench({"panel", "--help"}, deep);
  EXPECT_NE(panel.output.find("\nhere, with none named:\n  " + deep_panel + "\n"),
            std::string::npos)
      << panel.output;
  const auto line = [](const std::string& help, const std::string& option) {
    const size_t at = help.find("  " + option);
    return at == std::string::npos ? std::string() : help.substr(at, help.find('\n', at) - at);
  };
  for (const char* option : {"--module FILE", "--panel FILE", "--window SECTION", "--gauges DIR",
                             "--pictures DIR", "--flightgear [HOST:]PORT"}) {
    SCOPED_TRACE(option);
    EXPECT_NE(line(render.output, option), "");
    EXPECT_EQ(line(render.output, option), line(view.output, option));
    EXPECT_EQ(line(render.output, option), line(serve.output, option));
  }
  // The panel command reads the panel with the same module and gauges folders.
  for (const char* option : {"--module FILE", "--gauges DIR"}) {
    EXPECT_EQ(line(render.output, option), line(panel.output, option)) << option;
  }
  std::filesystem::remove_all(deep.parent_path());
}

// A usage error is one line in the bench's words, then the command's usage line, status 2.
TEST(BenchCommands, UsageErrorsAreWordedAlikeInEveryCommand) {
  const struct {
    const char* arguments;
    const char* error;
  } cases[] = {
      {"render --bogus", "corvane-bench render: unknown option --bogus"},
      {"view --bogus=1", "corvane-bench view: unknown option --bogus"},
      {"panel --bogus", "corvane-bench panel: unknown option --bogus"},
      {"inspect --bogus", "corvane-bench inspect: unknown option --bogus"},
      {"check --json", "corvane-bench check: unknown option --json"},
      {"render --window", "corvane-bench render: missing value after --window"},
      {"view --gauges a --window", "corvane-bench view: missing value after --window"},
      {"panel --gauges", "corvane-bench panel: missing value after --gauges"},
      {"render --panel a.cfg --panel b.cfg",
       "corvane-bench render: --panel is given more than once"},
      {"view --module a.gau --module b.gau",
       "corvane-bench view: --module is given more than once"},
      {"view a.gau --module b.gau", "corvane-bench view: more than one module: a.gau"},
      {"render a.json b.json", "corvane-bench render: more than one scenario: b.json"},
      {"inspect a.gau b.gau", "corvane-bench inspect: one module at a time: b.gau"},
      {"render --jobs 0",
       "corvane-bench render: --jobs wants a whole number from 1 to 64, not \"0\""},
      {"render --replay a.rec --jobs x",
       "corvane-bench render: --jobs wants a whole number from 1 to 64, not \"x\""},
      {"render --wait 5", "corvane-bench render: --wait needs --flightgear or --replay"},
      {"render --png-every 0",
       "corvane-bench render: --png-every wants a positive whole number, not \"0\""},
      {"render --replay a.rec --seconds 0",
       "corvane-bench render: --seconds wants seconds, more than 0 and at most 3600, not \"0\""},
      {"render --flightgear 5700", "corvane-bench render: --flightgear needs --seconds S"},
      {"render --replay a.rec demo.json",
       "corvane-bench render: a render from FlightGear plays no scenario: demo.json"},
      {"view --frames 0", "corvane-bench view: --frames wants a positive whole number, not \"0\""},
      {"render panels/panel.cfg",
       "corvane-bench render: \"panels/panel.cfg\" is a panel.cfg (.cfg), not a scenario; use "
       "--panel panels/panel.cfg"},
      {"view Demo.JSON",
       "corvane-bench view: \"Demo.JSON\" is a scenario (.json), not a panel.cfg or a module; "
       "use --scenario Demo.JSON"},
      {"serve --scenario Panel.CFG",
       "corvane-bench serve: \"Panel.CFG\" is a panel.cfg (.cfg), not a scenario; use --panel "
       "Panel.CFG"},
      {"inspect Panel.CFG",
       "corvane-bench inspect: \"Panel.CFG\" is a panel.cfg (.cfg), not a module; use "
       "corvane-bench panel Panel.CFG"},
      {"panel CORVANE.GAU",
       "corvane-bench panel: \"CORVANE.GAU\" is a module (.gau, .dll, .so), not a panel.cfg; "
       "use --module CORVANE.GAU"},
      {"panel a.cfg --panel b.cfg", "corvane-bench panel: more than one panel.cfg: a.cfg"},
      {"view --flightgear-send h:1",
       "corvane-bench view: --flightgear-send needs --flightgear "
       "[HOST:]PORT"},
      {"serve --replay a.rec --scenario s.json",
       "corvane-bench serve: --replay and --scenario exclude each other: both drive the values"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const BenchRun run = bench(words(c.arguments));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    const std::string command =
        std::string(c.arguments).substr(0, std::string(c.arguments).find(' '));
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), c.error) << run.errors;
    EXPECT_NE(run.errors.find("\nusage: corvane-bench " + command + " "), std::string::npos)
        << run.errors;
  }
  const BenchRun unknown = bench({"rendr"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.errors.rfind("corvane-bench: unknown command \"rendr\"\n", 0), 0u)
      << unknown.errors;
}

// Every panel command runs the module --module names, a file of any case: a damaged one, or a
// folder, is the same error in each, naming the file and how it was chosen, before anything
// is shown.
TEST(BenchCommands, EveryPanelCommandRunsTheModuleNamedWithModule) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("corvane-module-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "Corvane.gau");
  const std::string damaged = (folder / "Broken.GAU").string();
  std::filesystem::copy_file(kGau, damaged);
  std::filesystem::resize_file(damaged, 4096);  // its sections cut off
  const struct {
    std::string module;
    std::string error;  // after the file's name
  } modules[] = {
      {damaged, ""},
      {(folder / "Corvane.gau").string(), "is a folder, not a module file "},
  };
  for (const auto& [module, error] : modules) {
    for (Arguments command : {Arguments{"panel"}, Arguments{"render", "--out", folder / "frames"},
                              Arguments{"view"}, Arguments{"serve"}}) {
      SCOPED_TRACE(command[0] + " --module " + module);
      command.insert(command.end(), {"--module", module});
      const BenchRun run = bench(command);
      EXPECT_EQ(run.status, 1);
      const std::string last = run.errors.substr(run.errors.rfind('\n', run.errors.size() - 2) + 1);
      EXPECT_EQ(last.rfind("corvane-bench: " + module + ": " + error, 0), 0u) << run.errors;
      EXPECT_NE(last.find("(the corvane module, named with --module)\n"), std::string::npos)
          << run.errors;
    }
  }
  const BenchRun panel = bench({"panel", "--module", kGau});
  EXPECT_NE(panel.output.find("\nmodule: " + kGau + " (named with --module)\n"), std::string::npos)
      << panel.output;
  std::filesystem::remove_all(folder);
}

// The frame files of a folder, by name, with their bytes.
std::map<std::string, std::string> frame_files(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("frame_", 0) == 0) files[name] = read_text(entry.path());
  }
  return files;
}

// --seconds, --png-every and --night reach the render of a scenario and of a recording alike;
// the night start draws what the scenario's own night draws.
TEST(BenchRenderCommand, EverySourceTakesTheLengthTheFramesWrittenAndTheNightStart) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("corvane-render-command-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string scenario = R"({ "frame_rate": 10, "duration": 1, "initial": { )";
  const std::string powered = R"("named": { "Electricity": 1 } } })";
  std::ofstream(folder / "day.json") << scenario + powered;
  std::ofstream(folder / "night.json") << scenario + R"("light": "night", )" + powered;
  const Arguments plan = {"--seconds", "0.3", "--png-every", "2", "--jobs", "1"};
  const struct {
    const char* out;  // the folder, under `folder`
    Arguments source;
    Arguments night;
    std::vector<std::string> frames;  // 0.3 s at the scenario's 10 or the recording's 18 a second
  } cases[] = {
      {"scenario", {folder / "day.json"}, {"--night"}, {"frame_00000.png", "frame_00001.png"}},
      {"own night", {folder / "night.json"}, {}, {"frame_00000.png", "frame_00001.png"}},
      {"replay",
       {"--replay", CORVANE_SOURCE_DIR "/flightgear/recordings/approach.rec"},
       {"--night"},
       {"frame_00000.png", "frame_00001.png", "frame_00002.png"}},
  };
  std::map<std::string, std::map<std::string, std::string>> written;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    Arguments arguments = {"render"};
    for (const Arguments& part : {c.source, plan, c.night, Arguments{"--out", c.out}}) {
      arguments.insert(arguments.end(), part.begin(), part.end());
    }
    const BenchRun run = bench(arguments, folder);
    EXPECT_EQ(run.status, 0) << run.errors;
    written[c.out] = frame_files(folder / c.out);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : written[c.out]) names.push_back(name);
    EXPECT_EQ(names, c.frames);
  }
  EXPECT_TRUE(written["scenario"] == written["own night"])
      << "the night start draws otherwise than the scenario's own night";
  std::filesystem::remove_all(folder);
}

const std::string kPreviewPanel =
    CORVANE_SOURCE_DIR "/panels/preview/Aircraft/Corvane Twin/panel/panel.cfg";

TEST(BenchPanelCommand, PrintsEveryWindowAndGaugeLineAndExitsZeroDespiteWarnings) {
  const BenchRun table = bench({"panel", kPreviewPanel});
  EXPECT_EQ(table.status, 0) << table.errors;
  EXPECT_NE(table.output.find("[Window00] \"Main Panel\", 1024 x 640, background twin_main.bmp"),
            std::string::npos)
      << table.output;
  EXPECT_NE(table.output.find("gauge01      23  drawn            206     70    179    202  "
                              "corvane!adi1"),
            std::string::npos)
      << table.output;
  EXPECT_NE(table.output.find(":22: module \"Kestrel\" is in none of the gauges folders"),
            std::string::npos)
      << table.output;

  const BenchRun run = bench({"panel", "--json", kPreviewPanel});
  ASSERT_EQ(run.status, 0) << run.errors;
  const json panel = json::parse(run.output);
  ASSERT_EQ(panel["windows"].size(), 3u);
  EXPECT_EQ(panel["windows"][2]["title"], "First Officer");
  EXPECT_EQ(panel["windows"][0]["gauges"][1]["status"], "drawn");
  EXPECT_EQ(panel["warnings"].size(), 2u);
}

// The gauge lines the pilots' README gives for each window size, each block in a window of
// the size it names: every instrument drawn, none outside the window.
TEST(BenchPanelCommand, ThePilotsGaugeLinesForEachWindowSizeFitTheirWindow) {
  const std::string readme = file_text(std::string(CORVANE_SOURCE_DIR) + "/dist/README.txt");
  const std::string size_mark = "size_mm=";
  const std::filesystem::path panel =
      std::filesystem::temp_directory_path() / ("corvane-pilots-" + std::to_string(getpid()));
  std::filesystem::create_directories(panel);
  int blocks = 0;
  for (size_t at = readme.find(size_mark); at != std::string::npos;
       at = readme.find(size_mark, at + 1)) {
    const size_t colon = readme.find(':', at);
    const std::string size = readme.substr(at + size_mark.size(), colon - at - size_mark.size());
    // The block's gauge lines: those after the size, up to the first line that is none.
    std::string lines;
    std::istringstream rest(readme.substr(colon + 1));
    for (std::string line; std::getline(rest, line);) {
      const size_t gauge = line.find("gauge");
      if (gauge == std::string::npos) {
        if (!lines.empty()) break;
        continue;
      }
      lines += line.substr(gauge) + "\n";
    }
    SCOPED_TRACE("size_mm=" + size);
    ++blocks;
    std::ofstream(panel / "panel.cfg") << "[Window00]\nsize_mm=" << size << "\n" << lines;
    const BenchRun run = bench({"panel", "--json", (panel / "panel.cfg").string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    const json survey = json::parse(run.output);
    EXPECT_EQ(survey["warnings"].size(), 0u) << run.output;
    ASSERT_EQ(survey["windows"][0]["gauges"].size(), 7u) << lines;
    for (const json& gauge : survey["windows"][0]["gauges"]) EXPECT_EQ(gauge["status"], "drawn");
  }
  EXPECT_GT(blocks, 0) << "no size_mm= block of gauge lines found in dist/README.txt";
  std::filesystem::remove_all(panel);
}

// The panel's output with the file's name, as given, replaced by "panel.cfg".
std::string with_file_named_alike(const std::string& out) {
  const std::string file = out.substr(0, out.find(": ")) + ":";
  const std::string alike = "panel.cfg:";
  std::string text = out;
  for (size_t at = 0; (at = text.find(file, at)) != std::string::npos; at += alike.size()) {
    text.replace(at, file.size(), alike);
  }
  return text;
}

// Inside an aircraft's panel folder (a simulator's layout: its Gauges folder three levels up,
// the background named in another case than the file's), every way of naming the panel.cfg,
// and naming none, reads the same: the background found, the same gauges folders.
TEST(BenchPanelCommand, EveryWayOfNamingThePanelFileReadsTheSame) {
  const std::string sim = CORVANE_SOURCE_DIR "/bench/layout/tests/sim";
  const std::string folder = sim + "/Aircraft/Twin/panel";
  const BenchRun full = bench({"panel", folder + "/panel.cfg"}, "/");
  ASSERT_EQ(full.status, 0) << full.errors;
  EXPECT_NE(full.output.find("\ngauges folders: " + sim + "/Gauges " + folder + " "),
            std::string::npos)
      << full.output;
  EXPECT_NE(full.output.find("[Window00] \"Main Panel\", 1024 x 640, background twin_main.bmp\n"),
            std::string::npos)
      << full.output;
  for (const char* arguments :
       {"panel panel.cfg", "panel ./panel.cfg", "panel ../panel/panel.cfg", "panel"}) {
    SCOPED_TRACE(arguments);
    const BenchRun run = bench(words(arguments), folder);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(with_file_named_alike(run.output), with_file_named_alike(full.output));
  }
  const BenchRun help = bench({"panel", "--help"}, folder);
  EXPECT_NE(help.output.find("here, with none named:\n  " + folder + "/panel.cfg\n"),
            std::string::npos)
      << help.output;
}

// A --gauges folder is searched before the default ones, which still give corvane; one that
// is not there is warned of, beside the JSON, not in it.
TEST(BenchPanelCommand, GaugesFoldersAddToTheDefaultOnesAndAMissingOneIsWarnedOf) {
  const BenchRun run = bench({"panel", "--json", "--gauges", "/nonexistent", kPreviewPanel});
  ASSERT_EQ(run.status, 0) << run.errors;
  const json panel = json::parse(run.output);
  EXPECT_EQ(panel["windows"][0]["gauges"][1]["status"], "drawn");
  EXPECT_EQ(run.errors, "corvane-bench panel: --gauges /nonexistent: no such folder; left out\n");
}

// A recording that cannot be played stops the server before it listens, with one line.
TEST(BenchServeCommand, ARecordingThatCannotBePlayedIsOneError) {
  const std::string missing = (std::filesystem::temp_directory_path() / "no-such.rec").string();
  const BenchRun run = bench({"serve", "--listen", "127.0.0.1:0", "--replay", missing});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "corvane-bench: " + missing + ": cannot read the recording\n");
  EXPECT_EQ(run.output, "");
}

TEST(BenchPanelCommand, AFileThatIsNoPanelIsOneErrorAndBadArgumentsAreUsage) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  const BenchRun directory = bench({"panel", folder});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.errors, "corvane-bench: " + folder + ": not a file, so not a panel.cfg\n");
  EXPECT_EQ(directory.output, "");
  for (const char* arguments : {"panel --bogus", "panel a.cfg b.cfg", "panel --gauges"}) {
    const BenchRun run = bench(words(arguments));
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_NE(run.errors.find("usage: corvane-bench panel"), std::string::npos) << run.errors;
  }
}

// The first line of what a program wrote on stderr.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// With no scenario named, render plays the demo on the panel panel, view and serve read: the
// current folder's panel.cfg inside an aircraft's panel folder, the project's elsewhere; its
// first line names it.
TEST(BenchRenderCommand, TheDemoPlaysOnTheCurrentFoldersPanel) {
  const std::string folder = CORVANE_SOURCE_DIR "/bench/layout/tests/sim/Aircraft/Twin/panel";
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("corvane-demo-here-" + std::to_string(getpid()));
  const struct {
    std::string name;
    Arguments options;
    std::string where;
    std::string panel;
  } cases[] = {
      // The current folder as the program finds it, whatever links lead to the checkout.
      {"here", {}, folder, (std::filesystem::canonical(folder) / "panel.cfg").string()},
      {"named", {"--panel", folder + "/panel.cfg"}, "/", folder + "/panel.cfg"},
      {"elsewhere", {}, "/", CORVANE_SOURCE_DIR "/panels/panel.cfg"},
  };
  std::map<std::string, std::map<std::string, std::string>> written;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arguments arguments = {"render", "--seconds", "0.1", "--out", (out / c.name).string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const BenchRun run = bench(arguments, c.where);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(first_line(run.errors), "demo: panel " + c.panel) << run.errors;
    written[c.name] = frame_files(out / c.name);
  }
  EXPECT_TRUE(written["here"] == written["named"]) << "the current folder's panel is not drawn";
  EXPECT_FALSE(written["here"] == written["elsewhere"]);
  std::filesystem::remove_all(out);
}

// A scenario copied away from its panel says where the missing path came from, and announces
// no folder; one that renders writes into a folder named after its file, not its "name".
TEST(BenchRenderCommand, ACopiedScenarioSaysWhereItsPanelPathComesFromAndNamesItsFolder) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("corvane copied " + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(CORVANE_SOURCE_DIR "/scenarios/turn.json", folder / "myturn.json");
  const std::string text = read_text(folder / "myturn.json");
  const std::filesystem::path here = std::filesystem::canonical(folder);  // as the program finds it
  const std::string line =
      std::to_string(1 + std::count(text.begin(), text.begin() + text.find("\"panel\""), '\n'));
  const BenchRun copied = bench({"render", "myturn.json"}, folder);
  EXPECT_EQ(copied.status, 1);
  EXPECT_NE(copied.errors.find("corvane-bench: myturn.json:" + line +
                               ": \"panel\": ../panels/panel.cfg: no such file as " +
                               here.parent_path().string() +
                               "/panels/panel.cfg (the scenario's \"panel\" key is relative to "
                               "the scenario's folder, " +
                               here.string() + ")\n"),
            std::string::npos)
      << copied.errors;
  for (const BenchRun& failed : {copied, bench({"render", "--panel", "nothere.cfg"}, folder)}) {
    EXPECT_EQ(failed.errors.find("writing into"), std::string::npos) << failed.errors;
  }

  // Named after the file, in the checkout's build/render: a name of this run's own.
  const std::string file = "copied-" + std::to_string(getpid());
  std::ofstream(folder / (file + ".json"))
      << R"({ "name": "turn", "frame_rate": 10, "duration": 0.1, "panel": ")" << CORVANE_SOURCE_DIR
      << R"(/panels/panel.cfg" })";
  const BenchRun renamed = bench({"render", file + ".json"}, folder);
  EXPECT_EQ(renamed.status, 0) << renamed.errors;
  const std::string announced = "turn: writing into ";
  const size_t at = renamed.errors.find(announced);
  ASSERT_NE(at, std::string::npos) << renamed.errors;
  const std::filesystem::path out = first_line(renamed.errors.substr(at + announced.size()));
  EXPECT_EQ(out.filename(), file);
  EXPECT_TRUE(std::filesystem::exists(out / "frame_00000.png"));
  std::filesystem::remove_all(out);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace inspect
