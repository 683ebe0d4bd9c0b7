// The panel run every front end uses: the light as an input and the night switch share it, the
// sound clock counts a click between frames to the next one, a front end's sink hears the
// sounds as they come, a scripted click that reaches no handler is one message, and a window
// without a corvane gauge runs none.
#include "bench/run/panel_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/run/scenario_input.h"
#include "bench/scenario/scenario_reader.h"
#include "platform/dsound/dsound_standin.h"

using host::PanelLight;

namespace run {
namespace {

namespace fs = std::filesystem;

// The RMI's left knob, which clicks when it turns.
constexpr int kKnobX = 30, kKnobY = 180;

PanelOptions project_panel() {
  PanelOptions options;
  options.module = CORVANE_GAU_PATH;
  options.panel = CORVANE_SOURCE_DIR "/panels/panel.cfg";
  return options;
}

// An input whose word on the light is given frame by frame.
class LightWords : public PanelInput {
 public:
  explicit LightWords(std::vector<std::optional<PanelLight>> words) : words_(std::move(words)) {}
  void start(PanelRun&) override {}
  void before_frame(PanelRun&) override { ++frame_; }
  std::optional<PanelLight> light() const override { return words_.at(frame_); }

 private:
  std::vector<std::optional<PanelLight>> words_;  // [0]: before the first frame
  size_t frame_ = 0;
};

TEST(PanelRun, AChangeOfTheInputsWordOnTheLightWinsAndBetweenChangesTheSwitchHolds) {
  const std::optional<PanelLight> kNone, kDay = PanelLight::kDay, kNight = PanelLight::kNight;
  const struct {
    std::optional<PanelLight> switched;  // set with the night switch before the frame
    std::optional<PanelLight> word;      // the input's word in the frame
    PanelLight light;                    // the run's light after it
  } frames[] = {
      {kNight, kNone, PanelLight::kNight},  // no word yet: the switch has it
      {kNone, kDay, PanelLight::kDay},      // the word changes: it wins
      {kNight, kDay, PanelLight::kNight},   // the same word: the switch holds
      {kNone, kNight, PanelLight::kNight}, {kDay, kNight, PanelLight::kDay},
      {kNone, kDay, PanelLight::kDay},
  };
  std::vector<std::optional<PanelLight>> words = {kNone};
  for (const auto& f : frames) words.push_back(f.word);
  LightWords input(words);
  std::ostringstream messages;
  PanelRun run(project_panel(), nullptr, messages);
  run.open(&input);
  EXPECT_EQ(run.light(), PanelLight::kDay) << "day until told otherwise";
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    if (frames[i].switched) run.night_switch() = *frames[i].switched;
    run.run_frame();
    EXPECT_EQ(run.light(), frames[i].light);
  }
}

class PanelRunScenario : public testing::Test {
 protected:
  // A powered panel at 18 frames a second; `events` is the scenario's event list.
  scenario::Scenario scenario(const std::string& events) {
    std::ostringstream text;
    text << R"({ "frame_rate": 18, "duration": 1,
      "initial": { "named": { "Electricity": 1 } },
      "events": [)"
         << events << "] }";
    return scenario::parse_scenario(text.str(), "clicks.json");
  }
  std::ostringstream messages_;
};

TEST_F(PanelRunScenario, AClickBetweenFramesSoundsInTheNextAndAScriptedOneInItsOwn) {
  const scenario::Scenario clicks =
      scenario(R"({ "time": 0.1, "click": { "gauge": "rmi", "x": 30, "y": 180 } })");
  ScenarioInput input(clicks);
  PanelRun run(project_panel(), &clicks, messages_);
  run.open(&input);
  run.run_frame();  // frame 0
  ASSERT_TRUE(run.click(*run.placed("rmi"), kKnobX, kKnobY));
  run.run_frame();  // frame 1
  run.run_frame();  // frame 2: the scenario's click, due at 0.1 s
  std::vector<uint64_t> frames;
  for (const CapturedSound& sound : run.sounds().played()) frames.push_back(sound.frame);
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
  EXPECT_EQ(messages_.str(), "");
}

TEST_F(PanelRunScenario, AScriptedClickThatReachesNoHandlerIsOneMessageNamingItsLine) {
  const scenario::Scenario clicks =
      scenario("\n{ \"time\": 0, \"click\": { \"gauge\": \"rmi\", \"x\": 116, \"y\": 100 } }");
  ScenarioInput input(clicks);
  PanelRun run(project_panel(), &clicks, messages_);
  run.open(&input);
  run.run_frame();
  EXPECT_EQ(messages_.str(), "clicks.json:4: click at (116,100) on rmi reaches no handler\n");
  EXPECT_TRUE(run.sounds().played().empty());
}

size_t sample_bytes(const std::vector<CapturedSound>& sounds) {
  size_t bytes = 0;
  for (const CapturedSound& sound : sounds) bytes += sound.samples.size();
  return bytes;
}

// A run, however long, keeps the newest sounds alone, and so does the stand-in's log of calls.
TEST(PanelRun, ALongRunKeepsTheNewestSoundsAlone) {
  constexpr int kClicks = 300;
  std::ostringstream messages;
  PanelRun run(project_panel(), nullptr, messages);
  run.open(nullptr);
  size_t bytes_halfway = 0;
  for (int click = 0; click < kClicks; ++click) {
    run.run_frame();
    ASSERT_TRUE(run.click(*run.placed("rmi"), kKnobX, kKnobY));
    if (click == kClicks / 2) bytes_halfway = sample_bytes(run.sounds().played());
  }
  run.run_frame();
  const std::vector<CapturedSound> played = run.sounds().played();
  ASSERT_EQ(played.size(), kNewestSoundsKept);
  // Each click sounds in the frame after it: frames 1 to kClicks, the newest kept.
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(played[i].frame, kClicks - kNewestSoundsKept + 1 + i);
  }
  EXPECT_EQ(sample_bytes(played), bytes_halfway) << "the kept sounds stay as large";
  EXPECT_LE(dsound_standin::calls().size(), kNewestSoundsKept);
}

// A front end's sink hears each sound as the module plays it, stamped with the frame the run
// counts; it goes with its run, so that a run made afterwards starts with none.
TEST(PanelRun, ASinkHearsEachSoundAsItIsPlayedAndTheNextRunStartsWithoutIt) {
  std::vector<uint64_t> heard;
  {
    std::ostringstream messages;
    PanelRun run(project_panel(), nullptr, messages);
    run.open(nullptr);
    run.set_sound_sink(
        [&heard](const dsound_standin::PlayedSound& sound) { heard.push_back(sound.frame); });
    for (size_t click = 1; click <= 3; ++click) {
      run.run_frame();
      ASSERT_TRUE(run.click(*run.placed("rmi"), kKnobX, kKnobY));
      EXPECT_EQ(heard.size(), click) << "as it is played, not at the next frame";
    }
  }
  EXPECT_EQ(heard, (std::vector<uint64_t>{1, 2, 3}));
  std::ostringstream messages;
  PanelRun next(project_panel(), nullptr, messages);
  next.open(nullptr);
  next.run_frame();
  ASSERT_TRUE(next.click(*next.placed("rmi"), kKnobX, kKnobY));
  EXPECT_EQ(heard.size(), 3u) << "the last run's sink heard the next one";
}

// Another module's gauges alone: drawn as placeholders, with no gauge of the module to run.
TEST(PanelRun, AWindowWithoutACorvaneGaugeRunsNoneAndKeepsItsPlaceholders) {
  const fs::path panel = fs::temp_directory_path() / ("corvane-others-" + std::to_string(getpid()));
  fs::create_directories(panel);
  std::ofstream(panel / "panel.cfg") << "[Window00]\nsize_mm=300,200\n"
                                        "gauge00=Kestrel!Airspeed, 10, 10, 100, 100\n"
                                        "gauge01=Kestrel!Clock, 150, 10, 80\n";
  PanelOptions options = project_panel();
  options.panel = (panel / "panel.cfg").string();
  std::ostringstream messages;
  PanelRun run(options, nullptr, messages);
  run.open(nullptr);
  EXPECT_TRUE(run.run_frame().empty());
  EXPECT_TRUE(run.layout().gauges.empty());
  ASSERT_EQ(run.layout().placeholders.size(), 2u);
  EXPECT_EQ(run.layout().width, 300);
  EXPECT_NE(messages.str().find("module \"Kestrel\" is in none of the gauges folders"),
            std::string::npos)
      << messages.str();
  fs::remove_all(panel);
}

// A run that names no panel and plays no scenario (the viewer, serve) reads the panel.cfg of
// the folder it is started in, its name in any case, as `panel` does; elsewhere the project's.
TEST(PanelRun, WithoutAPanelOrAScenarioItReadsTheCurrentFoldersPanel) {
  const fs::path aircraft =
      fs::temp_directory_path() / ("corvane-here-" + std::to_string(getpid()));
  fs::create_directories(aircraft / "panel");
  std::ofstream(aircraft / "panel" / "Panel.CFG")
      << "[Window00]\nsize_mm=300,250\ngauge00=corvane!rmi, 10, 10\n";
  const struct {
    fs::path started_in;
    std::string panel;
  } cases[] = {
      {aircraft / "panel", (aircraft / "panel" / "Panel.CFG").string()},
      {aircraft, CORVANE_SOURCE_DIR "/panels/panel.cfg"},
  };
  const fs::path here = fs::current_path();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.started_in);
    fs::current_path(c.started_in);
    PanelOptions options;
    options.module = CORVANE_GAU_PATH;
    std::ostringstream messages;
    const PanelRun run(options, nullptr, messages);
    EXPECT_TRUE(fs::equivalent(run.panel().file, c.panel)) << run.panel().file;
  }
  fs::current_path(here);
  fs::remove_all(aircraft);
}

// The module a run draws is the one the gauges folders give, as `panel` takes it, unless
// --module names another; a damaged one is an error naming the file and the way out.
TEST(PanelRun, TheModuleIsTheGaugesFoldersOneUnlessOneIsNamed) {
  const fs::path sim = fs::temp_directory_path() / ("corvane-sim-" + std::to_string(getpid()));
  const fs::path panel = sim / "Aircraft" / "Jet" / "panel";
  const fs::path installed = sim / "Gauges" / "Corvane.GAU";
  fs::create_directories(panel);
  fs::create_directories(installed.parent_path());
  std::ofstream(panel / "panel.cfg")
      << "[Window00]\nsize_mm=300,250\ngauge00=corvane!rmi, 10, 10\n";
  std::ifstream shipped(CORVANE_GAU_PATH, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(shipped)), {});
  const struct {
    const char* what;
    size_t installed_bytes;             // of the shipped module, copied into the Gauges folder
    std::optional<std::string> module;  // --module
    std::string drawn;                  // the module file run; empty: none, the error
  } cases[] = {
      {"installed", bytes.size(), std::nullopt, installed.string()},
      {"damaged", 3000, std::nullopt, ""},
      {"damaged, another named", 3000, CORVANE_GAU_PATH, CORVANE_GAU_PATH},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(installed, std::ios::binary)
        .write(bytes.data(), std::streamsize(c.installed_bytes));
    PanelOptions options;
    options.module = c.module;
    options.panel = (panel / "panel.cfg").string();
    std::ostringstream messages;
    if (c.drawn.empty()) {
      try {
        PanelRun run(options, nullptr, messages);
        ADD_FAILURE() << "a damaged module was run";
      } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        EXPECT_EQ(text.rfind(installed.string() + ": ", 0), 0u) << text;
        EXPECT_NE(text.find("from the gauges folders); --module FILE names another"),
                  std::string::npos)
            << text;
      }
      continue;
    }
    PanelRun run(options, nullptr, messages);
    EXPECT_EQ(run.module_choice().file, c.drawn);
    EXPECT_EQ(run.module_choice().named, c.module.has_value());
    EXPECT_NE(run.module_description().find(c.module ? ", named with --module"
                                                     : ", from the gauges folders"),
              std::string::npos);
    ASSERT_EQ(run.layout().gauges.size(), 1u) << messages.str();
  }
  fs::remove_all(sim);
}

}  // namespace
}  // namespace run
