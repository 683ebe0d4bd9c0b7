// The served frames' scenes on the demo scenario: compositing only the boxes that changed
// from one scene to the next gives, frame after frame, what compositing each scene afresh
// gives; and that compositing is the bench's own drawing on nearly every pixel of the
// gauges, which is what keeps the differences sent beside it small.
#include <cairo.h>
#include <gtest/gtest.h>

#include <sstream>

#include "bench/handles/cairo_handles.h"
#include "bench/live/live_session.h"
#include "bench/render/gauge_renderer.h"
#include "bench/render/panel_renderer.h"
#include "bench/serve/panel_scene.h"
#include "bench/serve/scene_compositor.h"
#include "service_fixture.h"

namespace serve_test {
namespace {

constexpr int kFrames = 40;

live::LiveOptions demo() {
  live::LiveOptions options = project_panel();
  options.scenario = CORVANE_SOURCE_DIR "/scenarios/demo.json";
  return options;
}

class SceneCompositorTest : public testing::TestWithParam<double> {};

TEST_P(SceneCompositorTest, CompositingWhatChangedEqualsCompositingAfresh) {
  const double scale = GetParam();
  std::ostringstream messages;
  live::LiveSession panel(demo(), messages);
  serve::ScenePictures numbers;
  serve::SceneCompositor compositor;
  std::optional<serve::Scene> before;
  std::vector<uint32_t> kept, fresh;
  size_t boxed = 0, whole = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    panel.run_frame();
    serve::Scene scene = serve::panel_scene(panel.layout(), panel.frames(), panel.pictures(),
                                            panel.light(), scale, numbers);
    while (compositor.pictures() < numbers.size()) {
      compositor.add(serve::picture_view(numbers.entry(uint16_t(compositor.pictures()))));
    }
    for (const serve::PixelBox& box :
         compositor.composite(scene, before ? &*before : nullptr, kept)) {
      boxed += size_t(box.width) * box.height;
    }
    compositor.composite(scene, nullptr, fresh);
    whole += fresh.size();
    ASSERT_EQ(kept, fresh) << "frame " << frame;
    before = std::move(scene);
  }
  EXPECT_LT(boxed, whole) << "every frame composited whole";
}

TEST_P(SceneCompositorTest, IsTheBenchsDrawingOnNearlyEveryPixelOfTheGauges) {
  const double scale = GetParam();
  std::ostringstream messages;
  live::LiveSession panel(demo(), messages);
  for (int frame = 0; frame < kFrames; ++frame) panel.run_frame();
  serve::ScenePictures numbers;
  const serve::Scene scene = serve::panel_scene(panel.layout(), panel.frames(), panel.pictures(),
                                                panel.light(), scale, numbers);
  std::vector<serve::PictureView> views;
  for (uint16_t n = 0; n < numbers.size(); ++n)
    views.push_back(serve::picture_view(numbers.entry(n)));
  std::vector<uint32_t> composited;
  serve::SceneCompositor(views).composite(scene, nullptr, composited);

  const handles::OwnedCairoSurface drawn(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, scene.width, scene.height));
  render::GaugeRenderer renderer(panel.pictures());
  {
    const handles::OwnedCairo cr(cairo_create(drawn.get()));
    cairo_scale(cr.get(), scale, scale);
    render::draw_panel(cr.get(), panel.layout(), panel.frames(), renderer, panel.light());
  }
  cairo_surface_flush(drawn.get());
  const unsigned char* data = cairo_image_surface_get_data(drawn.get());
  const int stride = cairo_image_surface_get_stride(drawn.get());
  // In the middle of each gauge, where its own background covers the panel, the two
  // drawings sample every picture at the same points and so part nearly nowhere.
  size_t pixels = 0, differing = 0;
  for (const serve::SceneGauge& gauge : scene.gauges) {
    const serve::PixelBox& c = gauge.clip;
    for (int y = c.y + c.height / 4; y < c.y + 3 * c.height / 4; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
      for (int x = c.x + c.width / 4; x < c.x + 3 * c.width / 4; ++x) {
        ++pixels;
        differing += (row[x] & 0xFFFFFF) != composited[size_t(y) * scene.width + x];
      }
    }
  }
  EXPECT_LT(differing, pixels / 100) << "of " << pixels << " pixels";
}

// One device pixel per panel pixel, a scale between, and a tablet's two.
INSTANTIATE_TEST_SUITE_P(Scales, SceneCompositorTest, testing::Values(1.0, 1.125, 2.0));

}  // namespace
}  // namespace serve_test
