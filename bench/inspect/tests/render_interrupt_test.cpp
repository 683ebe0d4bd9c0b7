// A render stopped as a user stops one, by Ctrl-C or SIGTERM, with one job and with four, from
// a scenario and from a FlightGear recording: it stops at the next frame, every file it leaves
// opens (each PNG decodes, the WAV's header agrees with its size and with the frames
// rendered), the frames it wrote are numbered one after the other, and it says where it
// stopped and exits with 130.
#include <cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

constexpr int kFramesBeforeTheSignal = 5;  // written before the signal, so it falls mid-run
constexpr double kTrackRate = 22050;       // the sound track's samples per second
constexpr std::uintmax_t kWaveHeaderBytes = 44;

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

uint32_t le32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + size_t(i)]);
  return value;
}

int frame_files(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    count += entry.path().filename().string().rfind("frame_", 0) == 0 &&
             entry.path().extension() == ".png";
  }
  return count;
}

// Waits, without a fixed sleep, until the render has written some frames.
void wait_for_frames(const fs::path& folder, ChildProcess& render) {
  const auto deadline = std::chrono::steady_clock::now() + kHungProgram;
  while (!fs::exists(folder) || frame_files(folder) < kFramesBeforeTheSignal) {
    ASSERT_FALSE(render.wait_for_exit(std::chrono::milliseconds(20)))
        << "the render ended before it was stopped";
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
  }
}

void expect_png_opens(const fs::path& file) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << file;
  cairo_surface_destroy(image);
}

TEST(RenderInterrupt, ASignalLeavesWholeFilesTheMessageAndStatus130) {
  const struct {
    std::string source;
    Arguments arguments;
    double frame_rate;
  } sources[] = {
      {"the demo scenario", {"render", "--seconds", "3600"}, 20.0},
      {"a recording",
       {"render", "--replay", CORVANE_SOURCE_DIR "/flightgear/recordings/approach.rec", "--seconds",
        "3600"},
       18.0},
  };
  const fs::path root =
      fs::temp_directory_path() / ("corvane interrupted " + std::to_string(getpid()));
  for (const auto& [source, arguments, frame_rate] : sources) {
    for (const int signal : {SIGINT, SIGTERM}) {
      for (const std::string jobs : {"1", "4"}) {
        SCOPED_TRACE(source + ", " + strsignal(signal) + ", " + jobs + " jobs");
        const fs::path out = root / "frames";
        fs::remove_all(root);
        fs::create_directories(root);
        Arguments command = {CORVANE_BENCH};
        command.insert(command.end(), arguments.begin(), arguments.end());
        command.insert(command.end(), {"--jobs", jobs, "--out", out.string()});
        ChildProcess render(command, {}, root / "said.txt");
        wait_for_frames(out, render);
        if (HasFatalFailure()) return;
        kill(render.pid(), signal);
        EXPECT_EQ(render.wait_for_exit(kHungProgram), 130);

        const std::string said = read_bytes(root / "said.txt");
        std::smatch stop;
        ASSERT_TRUE(
            std::regex_search(said, stop, std::regex("\ninterrupted at frame (\\d+) of (\\d+)\n")))
            << said;
        const int rendered = std::stoi(stop[1]);
        EXPECT_EQ(std::stoi(stop[2]), int(std::lround(3600 * frame_rate)));
        std::smatch written;
        ASSERT_TRUE(std::regex_search(said, written, std::regex("\nframes: .* (\\d+) PNG files ")))
            << said;

        // Every file opens; the frames are frame_00000 on, with no gap.
        const int frames = frame_files(out);
        EXPECT_EQ(frames, std::stoi(written[1]));
        EXPECT_GE(frames, kFramesBeforeTheSignal);
        for (int k = 0; k < frames; ++k) {
          char name[32];
          std::snprintf(name, sizeof name, "frame_%05d.png", k);
          expect_png_opens(out / name);
        }
        for (const auto& entry : fs::directory_iterator(out)) {
          EXPECT_NE(entry.path().extension(), ".partial") << entry.path();
          if (entry.path().filename() == "sheet.png") expect_png_opens(entry.path());
        }
        // The track is as long as the frames rendered, and its header says its size.
        const std::string track = read_bytes(out / "clicks.wav");
        ASSERT_GT(track.size(), kWaveHeaderBytes);
        EXPECT_EQ(track.substr(0, 4), "RIFF");
        EXPECT_EQ(le32(track, 4), track.size() - 8);
        EXPECT_EQ(le32(track, 40), track.size() - kWaveHeaderBytes);
        const double seconds = double(le32(track, 40)) / 2 / kTrackRate;
        EXPECT_NEAR(seconds, rendered / frame_rate, 1 / kTrackRate + 1e-9);
      }
    }
  }
  fs::remove_all(root);
}

}  // namespace
