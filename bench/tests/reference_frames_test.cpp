// The whole panel at three fixed moments (reference/reference.json), compared with the PNGs
// kept beside it, within a tolerance for filtering differences between library versions.
// `make reference-frames` redraws the PNGs; do that only after a deliberate change.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "bench/run/render_job.h"
#include "support/pixels.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChannelTolerance = 12;         // per channel, out of 255
constexpr double kDifferingShareAllowed = 0.002;  // of the panel's pixels
const char* const kFrames[] = {"frame_00000.png", "frame_00010.png", "frame_00020.png"};

TEST(ReferenceFrames, ThePanelLooksAsItDidWhenTheReferencesWereMade) {
  const fs::path references = fs::path(CORVANE_SOURCE_DIR) / "bench" / "tests" / "reference";
  const fs::path out = fs::temp_directory_path() / "corvane-reference-frames";
  RenderOptions options;
  options.scenario = (references / "reference.json").string();
  options.module = CORVANE_ELF_PATH;
  options.pictures = CORVANE_ARTWORK_DIR;
  options.out = out.string();
  std::ostringstream progress;
  run_render(options, progress);

  const bool update = std::getenv("CORVANE_UPDATE_REFERENCES") != nullptr;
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
        << differing << " pixels differ from " << (references / name) << "; drawn: " << (out / name);
  }
}

}  // namespace
