// A designer's edits under a running live session, on each build of the module: a gauge
// moved, the background picture changed, a line broken and mended, a gauge added, the module
// rebuilt and damaged. Each edit that can be taken shows at the next frame; what the gauges
// and the controls hold is kept; one that cannot leaves the last good panel running with its
// error. The watch is looked at with the front ends' own beat, on a clock of the test's, so
// nothing here waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "bench/host/sim_state.h"
#include "bench/live/live_session.h"
#include "bench/picture/picture.h"
#include "bench/tests/support/designer_folder.h"
#include "module/tokens.h"
#include "tests/support/builds.h"

namespace live {
namespace {

namespace fs = std::filesystem;

// The upper right of the course knob turns the course up by 10; the RMI's left knob turns
// pointer 1's selector.
constexpr int kCourseUpX = 35 + 33, kCourseUpY = 305 + 11;
constexpr int kRmiKnobX = 30, kRmiKnobY = 180;
constexpr double kCourse = 250;

size_t control(const char* label) {
  const auto& definitions = AircraftControls::definitions();
  for (size_t i = 0; i < definitions.size(); ++i) {
    if (std::string(definitions[i].label) == label) return i;
  }
  throw std::invalid_argument(label);
}

class LiveEditTest : public testing::TestWithParam<Build> {
 protected:
  void SetUp() override {
    const fs::path built = GetParam() == Build::kElf ? CORVANE_ELF_PATH : CORVANE_GAU_PATH;
    module_ = aircraft_.folder() / ("corvane" + built.extension().string());
    built_ = built;
    fs::copy_file(built_, module_);
    options_.panel = aircraft_.panel().string();
    options_.module = module_.string();
  }

  void rebuild_module() {
    const fs::path draft = aircraft_.folder() / "rebuilt";
    fs::copy_file(built_, draft, fs::copy_options::overwrite_existing);
    fs::rename(draft, module_);
  }

  // The front end's looks, a watch period apart, until the edit stands still.
  bool edit_seen(LiveSession& session) {
    for (int look = 0; look < 10; ++look) {
      clock_ += kWatchPeriod;
      if (session.edit_waiting(clock_)) return true;
    }
    return false;
  }
  // The edit taken as a front end takes it, then a frame, which must draw the new layout.
  Edit take(LiveSession& session) {
    EXPECT_TRUE(edit_seen(session));
    const Edit edit = session.take_edit();
    EXPECT_EQ(session.frames().size(), session.layout().gauges.size()) << "frames to draw";
    session.run_frame();
    return edit;
  }
  static const layout::PlacedGauge& placed(LiveSession& session, const char* gauge) {
    const layout::PlacedGauge* found = session.run().placed(gauge);
    if (!found) throw std::invalid_argument(gauge);
    return *found;
  }
  static void click(LiveSession& session, const char* gauge, int x, int y) {
    ASSERT_TRUE(session.run().click(placed(session, gauge), x, y)) << gauge;
  }
  static double rmi_selector(LiveSession& session) {
    host::HostSession& host = session.run().host();
    return host.update(host.element("rmi", "R.0"), host::Axis::kValue);
  }
  static uint32_t background_at(LiveSession& session, int x, int y) {
    return session.layout().background->pixel(x, y) & 0xFFFFFF;
  }

  DesignerFolder aircraft_{"live-edit", 10, {40, 40, 40}};
  fs::path built_;
  fs::path module_;
  LiveOptions options_;
  std::ostringstream messages_;
  FrameTime clock_ = std::chrono::steady_clock::now();
};

TEST_P(LiveEditTest, EditsOfThePanelShowAndWhatTheGaugesHoldIsKept) {
  LiveSession session(options_, messages_);
  session.run_frame();
  session.controls().set(control("Course"), kCourse);
  click(session, "hsi1", kCourseUpX, kCourseUpY);
  click(session, "rmi", kRmiKnobX, kRmiKnobY);
  session.run_frame();
  ASSERT_EQ(session.sim().token(token::kCourse), kCourse + 10);
  ASSERT_EQ(rmi_selector(session), 1.0);

  const auto kept = [&] {
    EXPECT_EQ(session.sim().token(token::kCourse), kCourse + 10) << "the course knob's setting";
    EXPECT_EQ(rmi_selector(session), 1.0) << "the RMI selector's";
  };
  {
    SCOPED_TRACE("a gauge moved");
    aircraft_.save_panel(DesignerFolder::panel_text(200));
    EXPECT_EQ(take(session), Edit::kTaken);
    EXPECT_EQ(placed(session, "hsi1").x, 200);
    kept();
  }
  {
    SCOPED_TRACE("the background changed");
    EXPECT_EQ(background_at(session, 700, 350), 0x282828u);
    aircraft_.save_picture({20, 60, 200});
    EXPECT_EQ(take(session), Edit::kTaken);
    EXPECT_EQ(background_at(session, 700, 350), 0x143CC8u);
    kept();
  }
  {
    SCOPED_TRACE("a line broken");
    aircraft_.save_panel(DesignerFolder::kBrokenPanel);
    EXPECT_EQ(take(session), Edit::kRefused);
    EXPECT_NE(session.edit_error().find("no window to draw"), std::string::npos)
        << session.edit_error();
    EXPECT_EQ(placed(session, "hsi1").x, 200) << "the last good panel";
    EXPECT_NE(messages_.str().find(session.edit_error() + ": the last good panel is shown\n"),
              std::string::npos)
        << messages_.str();
    kept();
  }
  {
    SCOPED_TRACE("the line mended, a gauge added");
    aircraft_.save_panel(DesignerFolder::panel_text(200, true));
    EXPECT_EQ(take(session), Edit::kTaken);
    EXPECT_EQ(session.edit_error(), "");
    EXPECT_EQ(session.layout().gauges.size(), 3u);
    EXPECT_NE(messages_.str().find(DesignerFolder::kCoordinatorWarning), std::string::npos)
        << "its warnings given";
    kept();
  }
  {
    SCOPED_TRACE("read again unchanged: the warnings given again");
    aircraft_.save_panel(DesignerFolder::panel_text(200, true));
    EXPECT_EQ(take(session), Edit::kTaken);
    const std::string all = messages_.str();
    EXPECT_NE(all.find(DesignerFolder::kCoordinatorWarning,
                       all.find(DesignerFolder::kCoordinatorWarning) + 1),
              std::string::npos)
        << all;
    kept();
  }
}

TEST_P(LiveEditTest, ARebuiltModuleIsOpenedAgainWithTheControlsAsTheyWere) {
  LiveSession session(options_, messages_);
  session.run_frame();
  click(session, "hsi1", kCourseUpX, kCourseUpY);
  click(session, "rmi", kRmiKnobX, kRmiKnobY);
  session.controls().set(control("Bank"), 20);
  session.run_frame();
  const double course = session.sim().token(token::kCourse);
  const uint64_t frames = session.frames_run();
  {
    SCOPED_TRACE("rebuilt");
    rebuild_module();
    EXPECT_EQ(take(session), Edit::kTaken);
    EXPECT_EQ(session.frames_run(), frames + 1) << "the session's frames go on";
    EXPECT_EQ(session.sim().token(token::kCourse), course);
    EXPECT_EQ(session.sim().token(token::kBank), 20);
    EXPECT_EQ(rmi_selector(session), 0.0) << "the module's own state starts afresh";
    EXPECT_NE(messages_.str().find(module_.string() + " changed: the module is opened again\n"),
              std::string::npos)
        << messages_.str();
  }
  {
    SCOPED_TRACE("damaged");
    aircraft_.save(module_.filename().string(), "MZ and nothing after it");
    EXPECT_EQ(take(session), Edit::kRefused);
    EXPECT_NE(session.edit_error().find(module_.string()), std::string::npos)
        << session.edit_error();
    EXPECT_EQ(session.sim().token(token::kBank), 20) << "the last good panel runs on";
  }
  {
    SCOPED_TRACE("rebuilt again");
    rebuild_module();
    EXPECT_EQ(take(session), Edit::kTaken);
    EXPECT_EQ(session.edit_error(), "");
    EXPECT_EQ(session.sim().token(token::kCourse), course);
  }
}

INSTANTIATE_FOR_EACH_BUILD(LiveEditTest);

}  // namespace
}  // namespace live
