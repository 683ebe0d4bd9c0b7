// The whole panel at three fixed moments (reference/reference.json), compared with the PNGs
// kept beside it gauge by gauge: a pixel counts as changed when a channel differs by more
// than a filtering difference between library versions can make, and one changed pixel in a
// gauge's box fails the frame, naming the gauge. `make reference-frames` redraws the PNGs;
// do that only after a deliberate change.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include <unistd.h>

#include "bench/host/host_session.h"
#include "bench/run/render_job.h"
#include "bench/run/window_choice.h"
#include "support/pixels.h"
#include "support/rendered_panel.h"

namespace {

namespace fs = std::filesystem;

// Per channel, out of 255: cairo's filtering of the scaled gauges (the HSIs, the RMI and the
// turn coordinators) may round an edge pixel differently from one library version to the
// next; an element drawn in another colour, place or shape moves far more than this.
constexpr int kChannelTolerance = 12;
// Each frame the render writes (one in ten, numbered one after the other) and the reference
// it is held to, named by its frame.
const struct {
  const char* written;
  const char* reference;
} kFrames[] = {{"frame_00000.png", "frame_00000.png"},
               {"frame_00001.png", "frame_00010.png"},
               {"frame_00002.png", "frame_00020.png"}};
const char* const kPanelOutside = "the panel around the gauges";

// The ELF build drawn from the artwork files, and the shipped corvane.gau from its own
// bitmap resources: both must draw the same panel.
struct Build {
  const char* name;
  const char* module;
  bool artwork_files;
};

fs::path reference_dir() { return fs::path(CORVANE_SOURCE_DIR) / "bench" / "tests" / "reference"; }

// Where each gauge of the reference panel stands, in drawing order.
struct GaugeBox {
  std::string name;
  int x0, y0, x1, y1;  // x1, y1 excluded
};

std::vector<GaugeBox> gauge_boxes() {
  host::HostSession session(host::load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH));
  const layout::PanelLayout layout =
      run::load_panel_layout(CORVANE_SOURCE_DIR "/panels/panel.cfg", std::nullopt, {}, true,
                             session.linkage(), artwork_pictures());
  std::vector<GaugeBox> boxes;
  for (const layout::PlacedGauge& g : layout.gauges) {
    boxes.push_back({g.name, int(g.x), int(g.y), int(g.x) + g.width + 1, int(g.y) + g.height + 1});
  }
  return boxes;
}

// The gauge a pixel belongs to: the last drawn whose box holds it.
const char* owner(const std::vector<GaugeBox>& boxes, int x, int y) {
  for (auto b = boxes.rbegin(); b != boxes.rend(); ++b) {
    if (x >= b->x0 && x < b->x1 && y >= b->y0 && y < b->y1) return b->name.c_str();
  }
  return kPanelOutside;
}

// Changed pixels of one frame, by gauge, with the first of each for the message.
struct Changes {
  int pixels = 0;
  int first_x = 0, first_y = 0;
};

std::map<std::string, Changes> changed_pixels(const Canvas& drawn, const Canvas& kept,
                                              const std::vector<GaugeBox>& boxes) {
  std::map<std::string, Changes> changes;
  for (int y = 0; y < kept.height(); ++y) {
    for (int x = 0; x < kept.width(); ++x) {
      if (near(drawn.at(x, y), kept.at(x, y), kChannelTolerance)) continue;
      Changes& c = changes[owner(boxes, x, y)];
      if (c.pixels++ == 0) c.first_x = x, c.first_y = y;
    }
  }
  return changes;
}

// Failure messages and the test list name the case, not its bytes.
void PrintTo(const Build& c, std::ostream* out) { *out << c.name; }

class ReferenceFrames : public testing::TestWithParam<Build> {};

TEST_P(ReferenceFrames, EveryGaugeLooksAsItDidWhenTheReferencesWereMade) {
  const fs::path references = reference_dir();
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
  const std::vector<GaugeBox> boxes = gauge_boxes();
  for (const auto& [written, name] : kFrames) {
    if (update) {
      fs::copy_file(out / written, references / name, fs::copy_options::overwrite_existing);
      continue;
    }
    ASSERT_TRUE(fs::exists(references / name))
        << "no reference frame " << name << "; draw them once with `make reference-frames`";
    const Canvas drawn(cairo_image_surface_create_from_png((out / written).c_str()));
    const Canvas kept(cairo_image_surface_create_from_png((references / name).c_str()));
    ASSERT_EQ(drawn.width(), kept.width()) << name;
    ASSERT_EQ(drawn.height(), kept.height()) << name;
    for (const auto& [gauge, c] : changed_pixels(drawn, kept, boxes)) {
      ADD_FAILURE() << gauge << " differs from its reference in " << name << ": " << c.pixels
                    << " pixels, the first at (" << c.first_x << "," << c.first_y
                    << ") of the panel; drawn: " << (out / written)
                    << ", kept: " << (references / name)
                    << ". After a deliberate change of the drawing, `make reference-frames` "
                       "redraws the references.";
    }
  }
  if (!HasFailure()) fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Builds, ReferenceFrames,
                         testing::Values(Build{"elf", CORVANE_ELF_PATH, true},
                                         Build{"gau", CORVANE_GAU_PATH, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
