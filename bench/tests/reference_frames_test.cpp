// The whole panel at three fixed moments (reference/reference.json), compared with the PNGs
// kept beside it, within a tolerance for filtering differences between library versions.
// `make reference-frames` redraws the PNGs; do that only after a deliberate change.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "bench/run/render_job.h"
#include "support/pixels.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChannelTolerance = 12;             // per channel, out of 255
constexpr double kDifferingShareAllowed = 0.002;  // of the panel's pixels
const char* const kFrames[] = {"frame_00000.png", "frame_00010.png", "frame_00020.png"};

// The ELF build drawn from the artwork files, and the shipped corvane.gau from its own
// bitmap resources: both must draw the same panel.
struct Build {
  const char* name;
  const char* module;
  bool artwork_files;
};

class ReferenceFrames : public testing::TestWithParam<Build> {};

TEST_P(ReferenceFrames, ThePanelLooksAsItDidWhenTheReferencesWereMade) {
  const fs::path references = fs::path(CORVANE_SOURCE_DIR) / "bench" / "tests" / "reference";
  // A folder of this run's own: other build trees may run the same test at the same time.
  const fs::path out =
      fs::temp_directory_path() /
      (std::string("corvane-reference-") + GetParam().name + "-" + std::to_string(getpid()));
  run::RenderOptions options;
  options.scenario = (references / "reference.json").string();
  options.module = GetParam().module;
  if (GetParam().artwork_files) options.pictures = CORVANE_ARTWORK_DIR;
  options.out = out.string();
  std::ostringstream progress;
  run::run_render(options, progress);

  // The references are drawn from the ELF build; the shipped module is only compared.
  const bool update =
      std::getenv("CORVANE_UPDATE_REFERENCES") != nullptr && GetParam().artwork_files;
  for (const char* name : kFrames) {
    SCOPED_TRACE(name);
    if (update) {
      fs::copy_file(out / name, references / name, fs::copy_options::overwrite_existing);
      continue;
    }
    ASSERT_TRUE(fs::exists(references / name))
        << "no reference frame; draw them once with `make reference-frames`";
    const Canvas drawn(cairo_image_surface_create_from_png((out / name).c_str()));
    const Canvas kept(cairo_image_surface_create_from_png((references / name).c_str()));
    ASSERT_EQ(drawn.width(), kept.width());
    ASSERT_EQ(drawn.height(), kept.height());
    int differing = 0;
    for (int y = 0; y < kept.height(); ++y) {
      for (int x = 0; x < kept.width(); ++x) {
        differing += !near(drawn.at(x, y), kept.at(x, y), kChannelTolerance);
      }
    }
    EXPECT_LE(differing, kDifferingShareAllowed * kept.width() * kept.height())
        << differing << " pixels differ from " << (references / name)
        << "; drawn: " << (out / name);
  }
  if (!HasFailure()) fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Builds, ReferenceFrames,
                         testing::Values(Build{"elf", CORVANE_ELF_PATH, true},
                                         Build{"gau", CORVANE_GAU_PATH, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
