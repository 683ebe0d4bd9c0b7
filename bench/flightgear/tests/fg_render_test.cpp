// The live FlightGear render against a FlightGear stand-in on the loopback, as a slow
// FlightGear behaves: packets with its clock standing while it loads, a course taken late or
// never, or no packet at all. With --steady the click waits for a running stream (and starts
// all the same when none comes within the wait); with --until-answered the run ends at the
// answer, or at --seconds; only no packet within the wait is a failure, which says what came
// instead (nothing, another protocol, something else) and what to check.
#include "bench/flightgear/fg_render.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "bench/flightgear/fg_feed.h"
#include "bench/flightgear/fg_packet.h"
#include "bench/flightgear/fg_socket.h"

namespace flightgear {
namespace {

namespace fs = std::filesystem;

constexpr double kPacketInterval = 0.05;  // the stand-in's 20 packets a second
constexpr double kPanelFrameRate = 18.0;
constexpr double kCourse = 284.0, kBug = 120.0;
constexpr double kNever = -1.0;
// The captain's HSI course knob, the half that turns the course up by 10 degrees.
const TimedClick kCourseUp{0.2, "hsi1", 68, 316};
constexpr double kCourseUpStep = 10.0;

// FlightGear on its own thread: corvane-out packets to the bench every kPacketInterval, its
// sim clock standing for `loading` seconds first; a course from corvane-in is taken
// `answer_after` seconds after it came (kNever: not at all). `silent` sends nothing.
class FlightGearStandIn {
 public:
  struct Behaviour {
    double loading;
    double answer_after;
    bool silent;
  };

  FlightGearStandIn(uint16_t bench_port, Behaviour behaviour)
      : behaviour_(behaviour),
        bench_(loopback_endpoint(bench_port)),
        input_(loopback_endpoint(0)),
        thread_([this] { fly(); }) {}
  ~FlightGearStandIn() { stop(); }

  uint16_t input_port() const { return input_.port(); }
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // After stop(): the first corvane-in line taken, and when, in seconds of a running clock.
  const std::string& first_setting() const { return first_setting_; }
  double first_setting_after_running() const { return first_setting_at_ - behaviour_.loading; }

 private:
  void fly() {
    const auto start = std::chrono::steady_clock::now();
    double course = kCourse;
    double answer_at = -1.0, answer = 0.0;
    while (!stopping_) {
      const double now =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      for (const std::string& line : input_.take(int(kPacketInterval * 1000))) {
        if (first_setting_.empty()) {
          first_setting_ = line;
          first_setting_at_ = now;
        }
        if (behaviour_.answer_after != kNever && answer_at < 0.0) {
          answer = std::stod(line);
          answer_at = now + behaviour_.answer_after;
        }
      }
      if (answer_at >= 0.0 && now >= answer_at) course = answer;
      if (behaviour_.silent) continue;
      FgPacket p;
      p[FgField::kSimTime] = std::max(0.0, now - behaviour_.loading);
      p[FgField::kNav1Course] = course;
      p[FgField::kHeadingBug] = kBug;
      p[FgField::kBusVolts] = 28.0;
      bench_.send(format_fg_packet(p));  // refused until the bench listens: sent again soon
    }
  }

  Behaviour behaviour_;
  UdpSender bench_;
  UdpReceiver input_;
  std::atomic<bool> stopping_{false};
  std::string first_setting_;
  double first_setting_at_ = 0.0;
  std::thread thread_;  // last: it starts with everything above in place
};

uint16_t free_udp_port() { return UdpReceiver(loopback_endpoint(0)).port(); }

struct Case {
  const char* name;
  FlightGearStandIn::Behaviour flightgear;
  double wait, seconds;
  bool steady, answered;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FgRenderLiveTest : public testing::TestWithParam<Case> {
 protected:
  FgRenderOptions options(const Case& c, uint16_t listen, uint16_t send) {
    FgRenderOptions o;
    o.listen = "127.0.0.1:" + std::to_string(listen);
    o.send = "127.0.0.1:" + std::to_string(send);
    o.module = CORVANE_GAU_PATH;
    o.seconds = c.seconds;
    o.wait = c.wait;
    o.steady = 0.5;
    o.until_answered = true;
    o.clicks = {kCourseUp};
    o.png_every = 1000;
    o.out = out_.string();
    return o;
  }
  ~FgRenderLiveTest() override { fs::remove_all(out_); }

  const fs::path out_ = fs::temp_directory_path() / ("corvane-fg-live-" + std::to_string(getpid()));
};

TEST_P(FgRenderLiveTest, ClicksOnceTheStreamRunsAndEndsAtTheAnswerOrTheBound) {
  const Case& c = GetParam();
  const uint16_t listen = free_udp_port();
  FlightGearStandIn flightgear(listen, c.flightgear);
  const FgRenderOptions o = options(c, listen, flightgear.input_port());
  std::ostringstream progress;
  const FgRenderResult r = run_flightgear_render(o, progress);
  flightgear.stop();

  EXPECT_EQ(r.steady, c.steady) << progress.str();
  if (c.steady) {
    // The click went out only after the stream had run for the time asked.
    EXPECT_GE(flightgear.first_setting_after_running(), *o.steady - kPacketInterval);
  } else {
    EXPECT_GE(r.waited, o.wait) << "started all the same, once the wait was over";
  }
  EXPECT_EQ(flightgear.first_setting(), format_pilot_settings(kCourse + kCourseUpStep, kBug));
  EXPECT_EQ(r.ended_early, c.answered);
  EXPECT_EQ(r.round_trips.size(), c.answered ? 1u : 0u);
  EXPECT_EQ(r.settings_unanswered, c.answered ? 0u : 1u);
  if (!c.answered) { EXPECT_EQ(r.frames_rendered, int(c.seconds * kPanelFrameRate)) << "to the bound"; }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SlowFlightGear, FgRenderLiveTest, testing::Values(
    //    name                flightgear: loading answer_after silent  wait seconds steady answered
    Case{"LoadsThenAnswers",  {1.0,  0.3,    false}, 30.0, 30.0, true,  true},
    Case{"ClockNeverRuns",    {1e9,  0.3,    false},  1.5, 30.0, false, true},
    Case{"NeverAnswers",      {0.0,  kNever, false}, 30.0,  1.5, true,  false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
// clang-format on

// Datagrams of another kind sent to the bench's port, every 50 ms, until it is gone.
class ForeignSender {
 public:
  ForeignSender(uint16_t bench_port, std::vector<std::string> datagrams)
      : bench_(loopback_endpoint(bench_port)),
        datagrams_(std::move(datagrams)),
        thread_([this] { send(); }) {}
  ~ForeignSender() {
    stopping_ = true;
    thread_.join();
  }

 private:
  void send() {
    for (size_t i = 0; !stopping_ && !datagrams_.empty(); ++i) {
      bench_.send(datagrams_[i % datagrams_.size()]);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  UdpSender bench_;
  std::vector<std::string> datagrams_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;  // last: it starts with everything above in place
};

// No corvane-out packet within the wait is a failure that says what came instead, as the link
// classified it, and how FlightGear must be started.
TEST(FgRenderLive, NoPacketWithinTheWaitSaysWhatArrivedAndWhatToCheck) {
  const struct {
    const char* name;
    std::vector<std::string> datagrams;  // sent over and over; none: silence
    std::vector<std::string> said;
  } cases[] = {
      {"silence", {}, {"  arrived: nothing\n"}},
      // FlightGear started with another generic protocol.
      {"another protocol",
       {"285.850000,-2.100000,0.530000\n"},
       {" datagrams, none a corvane-out packet (", " foreign protocol)\n",
        "  sizes: 30 bytes each; the first: \"285.850000,-2.100000,0.530000\\n\"\n"}},
      // Something else on the port: binary datagrams, one longer than the sample.
      {"something else",
       {std::string("\x01\x00\x7f\n", 4), std::string(60, 'x')},
       {" control character", " no line end", "  sizes: 4 to 60 bytes; the first: \""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uint16_t listen = free_udp_port();
    ForeignSender sender(listen, c.datagrams);
    FgRenderOptions o;
    o.listen = "127.0.0.1:" + std::to_string(listen);
    o.module = CORVANE_GAU_PATH;
    o.seconds = 1.0;
    o.wait = 0.5;
    o.out =
        (fs::temp_directory_path() / ("corvane-fg-foreign-" + std::to_string(getpid()))).string();
    std::ostringstream progress;
    try {
      run_flightgear_render(o, progress);
      ADD_FAILURE() << "no packet and no failure";
    } catch (const std::runtime_error& error) {
      const std::string message = error.what();
      EXPECT_EQ(
          message.rfind(
              "no corvane-out packet from FlightGear on UDP " + *o.listen + " within 0.5 s\n", 0),
          0u)
          << message;
      for (const std::string& part : c.said) {
        EXPECT_NE(message.find(part), std::string::npos) << part << "\nin\n" << message;
      }
      EXPECT_NE(message.find("  check: FlightGear started with --generic=socket,out,10,127.0.0.1," +
                             std::to_string(listen) + ",udp,corvane-out\n"),
                std::string::npos)
          << message;
      EXPECT_NE(message.find("and --data=" CORVANE_SOURCE_DIR "/flightgear, "), std::string::npos)
          << message;
    }
    fs::remove_all(o.out);
  }
}

}  // namespace
}  // namespace flightgear
