// corvane-render-benchmark: wall time of a whole render of the built-in demo scenario (the
// host cycle, every frame drawn, PNG-encoded and written, the contact sheet and the sound
// track), as `corvane-bench render` does it, on one job and on every core this process may
// run on. The runs alternate, the best of each is reported, and both must have written the
// same bytes.
//
//   corvane-render-benchmark [--runs N] [--module FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/cli/command_line.h"
#include "bench/cli/file_words.h"
#include "bench/project_paths.h"
#include "bench/run/available_cores.h"
#include "bench/run/render_job.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::map<std::string, std::string> directory_bytes(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>());
  }
  return files;
}

struct Timing {
  int jobs;
  fs::path out;
  std::vector<double> seconds;
  double best() const { return *std::min_element(seconds.begin(), seconds.end()); }
};

run::RenderResult render_demo(const std::string& module, Timing& timing) {
  run::RenderOptions options;
  options.module = module;
  options.out = timing.out.string();
  options.jobs = timing.jobs;
  std::ostringstream progress;
  const Clock::time_point start = Clock::now();
  const run::RenderResult result = run_render(options, progress);
  timing.seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  return result;
}

struct RenderArguments {
  int runs = 3;  // of each number of jobs
  std::string module = project::shipped_module().string();
};

// The timings and whether both wrote the same bytes, printed; 0 when they did.
int measure(const RenderArguments& args) {
  const fs::path scratch =
      fs::temp_directory_path() / ("corvane-render-benchmark-" + std::to_string(getpid()));
  try {
    std::vector<Timing> timings{{1, scratch / "one", {}},
                                {run::available_cores(), scratch / "all", {}}};
    run::RenderResult result;
    for (int run = 0; run < args.runs; ++run) {
      for (Timing& timing : timings) {
        fs::create_directories(timing.out);
        result = render_demo(args.module, timing);
      }
    }
    const bool same = directory_bytes(timings[0].out) == directory_bytes(timings[1].out);
    fs::remove_all(scratch);

    std::printf(
        "render of the built-in demo scenario: %d frames, %d written as PNG, "
        "best of %d runs, wall time\n",
        result.frames_rendered, result.frames_written, args.runs);
    for (const Timing& timing : timings) {
      std::printf("  %2d job%s  %6.2f s  (%.1f frames/s)\n", timing.jobs,
                  timing.jobs == 1 ? " " : "s", timing.best(),
                  result.frames_rendered / timing.best());
    }
    std::printf("  speed-up  %6.2f x on %d cores\n", timings[0].best() / timings[1].best(),
                timings[1].jobs);
    std::printf("  output    %s\n", same ? "the same bytes from both" : "DIFFERS between them");
    return same ? 0 : 1;
  } catch (const std::exception& error) {
    fs::remove_all(scratch);
    std::fprintf(stderr, "corvane-render-benchmark: %s\n", error.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  RenderArguments args;
  cli::Command command(cli::Program{"corvane-render-benchmark"},
                       "Wall time of a whole render of the built-in demo scenario, on one job and "
                       "on every\ncore this process may run on.",
                       "[options]");
  command.option("--runs", "N", "renders of each, the best reported; default: 3",
                 [&args](const std::string& n) { args.runs = cli::whole_number("--runs", n, 1); });
  command.option("--module", "FILE", "the module rendered; default: build/corvane.gau",
                 [&args](const std::string& file) {
                   cli::expect_file(file, {files::FileKind::kModule});
                   args.module = file;
                 });
  return cli::run(command, std::vector<std::string>(argv + 1, argv + argc),
                  [&args] { return measure(args); });
}
