// corvane-bench render end to end on the shipped corvane.gau: which frames are written, the
// sheet, the knob click sounding in the track at its frame's time, the same bytes from any
// number of jobs (a window's background at night included), and the progress text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <unistd.h>

#include "bench/run/render_job.h"
#include "bench/run/render_progress.h"
#include "bench/tests/support/damaged_gau.h"
#include "bench/tests/support/test_dib.h"

namespace run {
namespace {

namespace fs = std::filesystem;

class RenderJobTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-render-job-" + std::to_string(getpid()));
    fs::create_directories(dir_ / "out");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }
  // A render of the scenario into dir_/<out>, on one job.
  RenderOptions options(const std::string& scenario_text, const std::string& out = "out") {
    std::ofstream(dir_ / "s.json") << scenario_text;
    fs::create_directories(dir_ / out);
    RenderOptions options;
    options.scenario = (dir_ / "s.json").string();
    options.module = CORVANE_GAU_PATH;
    options.panel = CORVANE_SOURCE_DIR "/panels/panel.cfg";
    options.out = (dir_ / out).string();
    return options;
  }
  RenderResult render(const std::string& scenario_text) {
    return run_render(options(scenario_text), progress_);
  }
  fs::path dir_;
  std::ostringstream progress_;
};

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file of a directory by name, with its bytes.
std::map<std::string, std::string> directory_bytes(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = file_bytes(entry.path());
  }
  return files;
}

// The names of the files that are not the same in both, missing ones included.
std::vector<std::string> differing_files(const std::map<std::string, std::string>& a,
                                         const std::map<std::string, std::string>& b) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : a) {
    if (!b.count(name) || b.at(name) != bytes) names.push_back(name);
  }
  for (const auto& [name, bytes] : b) {
    if (!a.count(name)) names.push_back(name);
  }
  return names;
}

// The lines of the progress text that report frames.
std::vector<std::string> frame_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("rendering frame", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// Needles turning; power, lighting and the panel light changing (and with them the hidden
// bits); a click; sheet moments on written and unwritten frames.
const char* const kMovingScenario = R"({
  "frame_rate": 10, "duration": 2.0, "png_every": 2,
  "initial": { "tokens": { "heading": 350, "course": 20 }, "named": { "FlightDirector": 1 } },
  "keyframes": [ { "time": 1.5, "tokens": { "heading": 20, "bank": 15, "pitch": -4,
                                            "rmi_bearing_1": 90, "turn_rate": 2 } } ],
  "events": [ { "time": 0.25, "power": "on" },
              { "time": 0.45, "click": { "gauge": "rmi", "x": 30, "y": 180 } },
              { "time": 0.85, "switch": { "LIGHT_back": 1 } },
              { "time": 1.2, "light": "night" },
              { "time": 1.65, "switch": { "LIGHT_back": 0, "LIGHT_left": 1 } } ],
  "sheet": [ 0.3, { "time": 0.8, "caption": "turning" }, 1.9 ]
})";

std::vector<int16_t> read_track(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  std::vector<int16_t> samples;
  for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
    samples.push_back(int16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8));
  }
  return samples;
}

TEST_F(RenderJobTest, WritesEveryNthFrameTheSheetAndTheClickAtItsFrameTime) {
  std::ofstream(dir_ / "out" / "frame_99999.png") << "left from an earlier run";
  const RenderResult result = render(R"({
    "frame_rate": 10, "duration": 1.0, "png_every": 3,
    "initial": { "named": { "Electricity": 1 } },
    "events": [ { "time": 0.45, "click": { "gauge": "rmi", "x": 30, "y": 180 } } ],
    "sheet": [ 0.2, { "time": 0.9, "caption": "after the click" } ]
  })");
  EXPECT_EQ(result.frames_rendered, 10);
  EXPECT_EQ(result.frames_written, 4);
  std::vector<std::string> frames;
  for (const auto& entry : fs::directory_iterator(dir_ / "out")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("frame_", 0) == 0) frames.push_back(name);
  }
  std::sort(frames.begin(), frames.end());
  // Frames 0, 3, 6 and 9, numbered one after the other for a video tool.
  EXPECT_EQ(frames, (std::vector<std::string>{"frame_00000.png", "frame_00001.png",
                                              "frame_00002.png", "frame_00003.png"}));
  EXPECT_TRUE(fs::exists(result.sheet));

  EXPECT_EQ(result.sounds, 1);
  const std::vector<int16_t> track = read_track(result.sound_track);
  ASSERT_EQ(track.size(), 22050u);
  size_t first_sound = 0;
  while (first_sound < track.size() && std::abs(track[first_sound]) < 64) ++first_sound;
  // The click is due at 0.45 s and played in the frame at 0.5 s.
  EXPECT_NEAR(double(first_sound) / 22050, 0.5, 0.005);
  int peak = 0;
  for (int16_t s : track) peak = std::max(peak, std::abs(int(s)));
  EXPECT_GT(peak, 2000) << "a click at 10 dB below full scale";
  EXPECT_LT(peak, 32767 / 3 + 200);
}

// An earlier run's frames and sheet would pass for this run's: they go, whether or not this
// run writes a sheet of its own, and so do the temporary files of a run killed part-way;
// what else the folder holds stays.
TEST_F(RenderJobTest, AnEarlierRunsFramesAndSheetGoAndTheRestOfTheFolderStays) {
  const struct {
    const char* name;
    const char* sheet;  // the scenario's "sheet" member
    bool sheet_written;
  } cases[] = {{"with moments", R"(, "sheet": [ 0.1 ])", true}, {"without", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path out = dir_ / "out";
    const std::vector<std::string> gone = {"frame_99999.png", "frame_99998.png.partial",
                                           "sheet.png.partial", "clicks.wav.partial"};
    const std::vector<std::string> kept = {"notes.txt", "notes.txt.partial"};
    for (const std::vector<std::string>& files : {gone, kept, {"sheet.png"}}) {
      for (const std::string& left : files) std::ofstream(out / left) << "left from an earlier run";
    }
    const RenderResult result = render(
        std::string(R"({ "frame_rate": 10, "duration": 0.3, "png_every": 5)") + c.sheet + " }");
    for (const std::string& left : gone) EXPECT_FALSE(fs::exists(out / left)) << left;
    EXPECT_EQ(result.sheet.empty(), !c.sheet_written);
    EXPECT_EQ(fs::exists(out / "sheet.png"), c.sheet_written);
    if (c.sheet_written) { EXPECT_NE(file_bytes(out / "sheet.png"), "left from an earlier run"); }
    for (const std::string& left : kept) {
      EXPECT_EQ(file_bytes(out / left), "left from an earlier run") << left;
    }
  }
}

TEST_F(RenderJobTest, ManyJobsWriteTheSameBytesAsOne) {
  run_render(options(kMovingScenario, "one"), progress_);
  const std::map<std::string, std::string> one = directory_bytes(dir_ / "one");
  // Fewer frames than the writer may hold in flight, as many, and more.
  for (int jobs : {2, 5, 16}) {
    SCOPED_TRACE(jobs);
    RenderOptions parallel = options(kMovingScenario, "jobs" + std::to_string(jobs));
    parallel.jobs = jobs;
    run_render(parallel, progress_);
    EXPECT_EQ(differing_files(one, directory_bytes(parallel.out)), std::vector<std::string>{});
  }
  EXPECT_EQ(one.size(), 10u + 2) << "frames 0, 2, ... 18, the sheet and the track";
}

// Every worker draws the window's background from its first frame on, at night: in the
// panel's Night colour, or darkened where the panel has no [Color]. Each render makes the
// picture's night copy afresh, so each round is another chance for workers to meet on it.
TEST_F(RenderJobTest, ManyJobsDrawAWindowsNightBackgroundAsOneJobDoes) {
  constexpr int kRounds = 8;
  constexpr int kJobs = 16;
  const char* const kNightScenario =
      R"({ "frame_rate": 10, "duration": 0.8, "initial": { "light": "night" } })";
  const Rgb kSky = {70, 110, 190}, kGround = {150, 100, 60};
  const std::vector<uint8_t> background = bmp_file(make_dib(
      {1024, 768, 8, false, {kBlack, kSky, kGround}, [](int, int y) { return y < 384 ? 1 : 2; }}));
  std::ofstream(dir_ / "back.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(background.data()), background.size());
  struct Case {
    const char* name;
    const char* colours;  // the panel's [Color] section
  };
  const Case cases[] = {{"tinted", "[Color]\nNight=150,120,100\n"}, {"darkened", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir_ / "panel.cfg", std::ios::trunc)
        << c.colours
        << "[Window00]\nfile=back.bmp\nsize_mm=640,480\n"
           "gauge00=corvane!adi1, 10, 10\ngauge01=corvane!rmi, 300, 220, 160\n"
           "gauge02=Kestrel!Clock, 480, 20, 120, 120\n";
    RenderOptions one = options(kNightScenario, std::string(c.name) + "-one");
    one.panel = (dir_ / "panel.cfg").string();
    run_render(one, progress_);
    const std::map<std::string, std::string> expected = directory_bytes(one.out);
    ASSERT_EQ(expected.size(), 8u + 1) << "eight frames and the track";
    RenderOptions many = one;
    many.out = (dir_ / (std::string(c.name) + "-many")).string();
    many.jobs = kJobs;
    fs::create_directories(many.out);
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(round);
      run_render(many, progress_);
      ASSERT_EQ(differing_files(expected, directory_bytes(many.out)), std::vector<std::string>{});
    }
  }
}

TEST_F(RenderJobTest, ProgressOffATerminalIsALineAtEveryTenth) {
  RenderOptions parallel = options(kMovingScenario);
  parallel.jobs = 3;
  run_render(parallel, progress_);
  EXPECT_EQ(progress_.str().find('\r'), std::string::npos);
  std::vector<std::string> expected;
  for (int done = 2; done <= 20; done += 2) {
    expected.push_back("rendering frame " + std::to_string(done) + "/20 (" +
                       std::to_string(5 * done) + "%)");
  }
  EXPECT_EQ(frame_lines(progress_.str()), expected);
}

TEST(RenderProgress, RedrawsOneLineOnATerminalAndWritesTenthsElsewhere) {
  struct Case {
    int total;
    bool on_terminal;
    const char* text;
  };
  const Case cases[] = {
      {4, true,
       "\rrendering frame 1/4 (25%)\rrendering frame 2/4 (50%)\rrendering frame 3/4 (75%)"
       "\rrendering frame 4/4 (100%)\n"},
      // Below one percent a frame: the line moves on once per percent, and shows the end.
      {250, true, nullptr},
      // Fewer frames than tenths: a line for every frame.
      {3, false,
       "rendering frame 1/3 (33%)\nrendering frame 2/3 (66%)\nrendering frame 3/3 (100%)\n"},
      {25, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << (c.on_terminal ? " on a terminal" : " off"));
    std::ostringstream out;
    RenderProgress progress(out, c.total, c.on_terminal);
    for (int done = 1; done <= c.total; ++done) progress.frame(done);
    if (c.text) {
      EXPECT_EQ(out.str(), c.text);
      continue;
    }
    const std::string text = out.str();
    const std::vector<std::string> lines = frame_lines(text);
    if (c.on_terminal) {
      EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 101) << "0% .. 100%, each once";
      EXPECT_EQ(text.substr(text.rfind('\r')), "\rrendering frame 250/250 (100%)\n");
    } else {
      ASSERT_EQ(lines.size(), 10u);
      EXPECT_EQ(lines.front(), "rendering frame 3/25 (12%)");
      EXPECT_EQ(lines.back(), "rendering frame 25/25 (100%)");
    }
  }
}

TEST(RenderProgress, ARunEndedShortOfItsTotalFinishesItsLineSayingSo) {
  const struct {
    bool on_terminal;
    const char* text;
  } cases[] = {
      {true, "\rrendering frame 1/4 (25%)\rrendering ended at frame 2/4 (50%)\n"},
      {false, "rendering frame 1/4 (25%)\nrendering ended at frame 2/4 (50%)\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    RenderProgress progress(out, 4, c.on_terminal);
    progress.frame(1);
    progress.ended(2);
    EXPECT_EQ(out.str(), c.text) << (c.on_terminal ? "on a terminal" : "off");
  }
}

TEST_F(RenderJobTest, APictureThatCannotBeDecodedNamesTheFrameFileAndThePicture) {
  const fs::path pictures = dir_ / "pictures";
  fs::copy(CORVANE_ARTWORK_DIR, pictures);
  // The attitude director's roll pointer of the unlit panel, drawn from the first frame on;
  // not a background, so the panel's layout, made before the run, does not need it.
  std::ofstream(pictures / "bitmap_1200.bmp", std::ios::trunc) << "not a bitmap";
  for (int jobs : {1, 4}) {
    SCOPED_TRACE(jobs);
    RenderOptions broken = options(R"({ "frame_rate": 10, "duration": 1 })");
    broken.pictures = pictures.string();
    broken.jobs = jobs;
    try {
      run_render(broken, progress_);
      ADD_FAILURE() << "a broken picture was drawn";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.find((dir_ / "out" / "frame_00000.png").string() + ": "), 0u) << message;
      EXPECT_NE(message.find("bitmap_1200.bmp"), std::string::npos) << message;
    }
  }
}

// The click path of the render is the run's: a click on the RMI's knob turns it and sounds,
// but not when the knob's action takes no left click, though its handler is there.
TEST_F(RenderJobTest, AClickIsPerformedOnlyOnAnActionThatTakesALeftClick) {
  DamagedGau unclickable;
  unclickable.clear_action_flags("rmi");
  const std::string unclickable_module = unclickable.write();
  const struct {
    std::string module;
    int sounds;
    const char* message;  // "" for none
  } cases[] = {
      {CORVANE_GAU_PATH, 1, ""},
      {unclickable_module, 0, "s.json:2: click at (30,180) on rmi reaches no handler\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    RenderOptions render = options(R"({ "frame_rate": 10, "duration": 0.5, "png_every": 5,
      "events": [ { "time": 0.1, "click": { "gauge": "rmi", "x": 30, "y": 180 } } ] })");
    render.module = c.module;
    std::ostringstream progress;
    EXPECT_EQ(run_render(render, progress).sounds, c.sounds);
    const std::string text = progress.str();
    if (*c.message) {
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find("reaches no handler"), std::string::npos) << text;
    }
  }
}

// The run keeps its newest sounds alone; the render's track takes every one of them.
TEST_F(RenderJobTest, TheTrackTakesEverySoundThoughTheRunKeepsTheNewestAlone) {
  constexpr int kClicks = int(kNewestSoundsKept) + 4;
  std::string events;
  for (int click = 1; click <= kClicks; ++click) {
    events += std::string(events.empty() ? "" : ", ") + "{ \"time\": " +
              std::to_string(click / 10.0) + R"(, "click": { "gauge": "rmi", "x": 30, "y": 180 } })";
  }
  RenderOptions render = options(R"({ "frame_rate": 10, "duration": )" +
                                 std::to_string((kClicks + 2) / 10.0) +
                                 R"(, "png_every": 100, "events": [ )" + events + " ] }");
  EXPECT_EQ(run_render(render, progress_).sounds, kClicks);
}

TEST_F(RenderJobTest, AClickOnAGaugeNotOnThePanelNamesTheScenarioLine) {
  try {
    render(
        "{\"frame_rate\": 10, \"duration\": 1,\n\"events\": [\n"
        "{\"time\": 0.2, \"click\": {\"gauge\": \"hsi3\", \"x\": 1, \"y\": 1}}]}");
    FAIL() << "a click on no gauge was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("s.json:3: click on gauge \"hsi3\""),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace run
