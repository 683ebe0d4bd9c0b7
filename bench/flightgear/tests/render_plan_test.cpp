// The options every render takes, on every source alike: --seconds and --png-every decide the
// frames run and written from a scenario, a recording and a live FlightGear; --night starts
// each of them in the look the source's own night gives, until the source changes the light.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include "bench/flightgear/fg_conversions.h"
#include "bench/flightgear/fg_packet.h"
#include "bench/flightgear/fg_recording.h"
#include "bench/flightgear/fg_render.h"
#include "bench/flightgear/fg_socket.h"
#include "bench/run/render_job.h"
#include "bench/run/render_output.h"

namespace flightgear {
namespace {

namespace fs = std::filesystem;

constexpr double kDaySun = 0.5, kNightSun = 2.0;  // radians from the zenith
constexpr double kPacketInterval = 0.05;          // seconds, both recorded and live

// A powered packet at `sim_time` with the sun at `sun_angle`.
std::string packet(double sim_time, double sun_angle) {
  FgPacket p;
  p[FgField::kSimTime] = sim_time;
  p[FgField::kHeading] = 30.0 + 10.0 * sim_time;
  p[FgField::kBusVolts] = 28.0;
  p[FgField::kSunAngle] = sun_angle;
  return format_fg_packet(p);
}

// FlightGear on its own thread: a packet every kPacketInterval to the bench's port, by day.
class PacketSender {
 public:
  explicit PacketSender(uint16_t port)
      : bench_(loopback_endpoint(port)), thread_([this] { send(); }) {}
  ~PacketSender() {
    stopping_ = true;
    thread_.join();
  }

 private:
  void send() {
    for (double t = 0.0; !stopping_; t += kPacketInterval) {
      bench_.send(packet(t, kDaySun));
      std::this_thread::sleep_for(std::chrono::duration<double>(kPacketInterval));
    }
  }
  UdpSender bench_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;  // last: it starts with the sender in place
};

uint16_t free_udp_port() { return UdpReceiver(loopback_endpoint(0)).port(); }

// The frame files a render wrote, by name, with their bytes.
std::map<std::string, std::string> frame_files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("frame_", 0) != 0) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

std::vector<std::string> names(const std::map<std::string, std::string>& files) {
  std::vector<std::string> list;
  for (const auto& [name, bytes] : files) list.push_back(name);
  return list;
}

// The frames whose bytes are not the same in both (both write the same frames).
std::vector<std::string> differing(const std::map<std::string, std::string>& a,
                                   const std::map<std::string, std::string>& b) {
  std::vector<std::string> list;
  for (const auto& [name, bytes] : a) {
    if (!b.count(name) || b.at(name) != bytes) list.push_back(name);
  }
  return list;
}

enum class Source { kScenario, kReplay, kLive };

// The panel's first second from a scenario, at 10 frames a second with png_every 3 (from
// FlightGear at the panel's 18); `initial` adds to its initial state, `more` to its top level.
std::string scenario_text(const std::string& initial = "", const std::string& more = "") {
  return R"({ "frame_rate": 10, "duration": 1, "png_every": 3, "initial": { )" + initial +
         R"("tokens": { "heading": 30 }, "named": { "Electricity": 1 } })" + more + " }";
}

class RenderPlanTest : public testing::Test {
 protected:
  ~RenderPlanTest() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  std::string file(const std::string& name, const std::string& text) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  // A second of packets, 0.05 s apart, the sun at `sun(t)`.
  std::string recording(const std::string& name, const std::function<double(double)>& sun) {
    fs::create_directories(dir_);
    const std::string path = (dir_ / name).string();
    RecordingWriter writer(path, "a second of packets");
    for (int i = 0; i <= 20; ++i) {
      const double t = i * kPacketInterval;
      writer.add(t, packet(t, sun(t)));
    }
    writer.finish();
    return path;
  }

  // Renders `source` with the plan and the night start into dir_/<out>; the frames written.
  // `input`: the scenario or the recording, or the port a live FlightGear sends to.
  std::map<std::string, std::string> render(Source source, const std::string& input,
                                            const run::RenderPlan& plan, bool night,
                                            const std::string& out) {
    const fs::path folder = dir_ / out;
    fs::create_directories(folder);
    std::ostringstream progress;
    if (source == Source::kScenario) {
      run::RenderOptions o;
      static_cast<run::RenderPlan&>(o) = plan;
      o.scenario = input;
      o.module = CORVANE_GAU_PATH;
      o.night = night;
      o.out = folder.string();
      frames_ = run::run_render(o, progress).frames_rendered;
    } else {
      FgRenderOptions o;
      static_cast<run::RenderPlan&>(o) = plan;
      if (source == Source::kReplay) o.replay = input;
      else o.listen = "127.0.0.1:" + input;
      o.wait = 10.0;
      o.module = CORVANE_GAU_PATH;
      o.night = night;
      o.out = folder.string();
      frames_ = run_flightgear_render(o, progress).frames_rendered;
    }
    return frame_files(folder);
  }

  const fs::path dir_ =
      fs::temp_directory_path() / ("corvane-render-plan-" + std::to_string(getpid()));
  int frames_ = 0;
};

std::vector<std::string> frame_names(std::initializer_list<int> frames) {
  std::vector<std::string> list;
  for (int f : frames) list.push_back(run::frame_file("", f));
  return list;
}

TEST_F(RenderPlanTest, SecondsAndPngEveryChooseTheFramesOfEverySource) {
  const std::string scenario = file("day.json", scenario_text());
  const std::string replay = recording("day.rec", [](double) { return kDaySun; });
  const uint16_t port = free_udp_port();
  PacketSender flightgear(port);
  const std::string live = std::to_string(port);
  struct Case {
    const char* name;
    Source source;
    std::optional<double> seconds;
    std::optional<int> png_every;
    int frames;
    std::vector<std::string> written;  // numbered one after the other, whichever frames
  };
  // clang-format off
  const Case cases[] = {
      {"scenario as written",     Source::kScenario, {},  {}, 10, frame_names({0, 1, 2, 3})},
      {"scenario --png-every 4",  Source::kScenario, {},  4,  10, frame_names({0, 1, 2})},
      {"scenario shortened",      Source::kScenario, 0.5, {}, 5,  frame_names({0, 1})},
      {"scenario held past it",   Source::kScenario, 1.5, 5,  15, frame_names({0, 1, 2})},
      {"replay to its end",       Source::kReplay,   {},  6,  18, frame_names({0, 1, 2})},
      {"replay shortened",        Source::kReplay,   0.3, 2,  5,  frame_names({0, 1, 2})},
      {"live",                    Source::kLive,     0.3, 4,  5,  frame_names({0, 1})},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& input = c.source == Source::kScenario ? scenario
                               : c.source == Source::kReplay ? replay
                                                             : live;
    const std::map<std::string, std::string> written =
        render(c.source, input, {.seconds = c.seconds, .png_every = c.png_every}, false, c.name);
    EXPECT_EQ(frames_, c.frames);
    EXPECT_EQ(names(written), c.written);
  }
}

// A night start draws what the source's own night draws, frame for frame, and ends where the
// source changes the light: a scenario's day event, FlightGear's sun rising.
TEST_F(RenderPlanTest, ANightStartDrawsTheSourcesOwnNightUntilTheSourceChangesIt) {
  const std::string day_at_half = R"(, "events": [ { "time": 0.5, "light": "day" } ])";
  const std::string day_json = file("day_at_half.json", scenario_text("", day_at_half));
  const std::string night_json =
      file("night_at_first.json", scenario_text(R"("light": "night", )", day_at_half));
  // The sun set from 0.2 to 0.6 s: the source's own change to night, then to day.
  const std::string set_rec =
      recording("set.rec", [](double t) { return t >= 0.2 && t < 0.6 ? kNightSun : kDaySun; });
  const std::string night_rec =
      recording("night.rec", [](double t) { return t < 0.6 ? kNightSun : kDaySun; });
  struct Case {
    const char* name;
    Source source;
    std::string day, night;  // by day at the start; the same with the source's own night
    std::vector<std::string> differing;  // the frames the night start draws otherwise
  };
  const Case cases[] = {
      {"scenario", Source::kScenario, day_json, night_json, frame_names({0, 1})},
      {"replay", Source::kReplay, set_rec, night_rec, frame_names({0, 1})},
  };
  const run::RenderPlan every_third{.png_every = 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto day = render(c.source, c.day, every_third, false, std::string(c.name) + "-day");
    const auto night_start =
        render(c.source, c.day, every_third, true, std::string(c.name) + "-night");
    ASSERT_EQ(names(night_start), names(day));
    EXPECT_EQ(differing(night_start, day), c.differing);
    const auto own = render(c.source, c.night, every_third, false, std::string(c.name) + "-own");
    EXPECT_EQ(differing(night_start, own), std::vector<std::string>{})
        << "the night start draws as the source's own night";
  }
}

}  // namespace
}  // namespace flightgear
