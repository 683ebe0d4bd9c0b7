// The committed FlightGear recordings played on the module, frame by frame at the panel's
// rate, and read as a pilot reads the instruments: from the module's outputs and from the
// drawn pixels. Each check holds the instrument against the packet FlightGear sent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>

#include "bench/flightgear/fg_conversions.h"
#include "bench/flightgear/fg_feed.h"
#include "bench/flightgear/fg_mapping.h"
#include "bench/flightgear/fg_recording.h"
#include "bench/flightgear/fg_source.h"
#include "bench/flightgear/hsi_card_reading.h"
#include "bench/tests/support/card_reading.h"
#include "bench/tests/support/markdown_table.h"
#include "bench/tests/support/rendered_panel.h"
#include "module/tokens.h"
#include "resources/hsi_pictures.h"

using cycle::ElementState;
using cycle::GaugeFrame;
using host::SimState;

namespace flightgear {
namespace {

constexpr double kFrameRate = 18.0;
constexpr int kCheckEvery = 9;     // frames between pixel checks
constexpr int kSettleFrames = 18;  // rate-limited pointers have caught up after a second
constexpr double kHsiX = 153.0, kHsiY = 221.0;  // the HSI card's turning point
constexpr double kRmiX = 119.0, kRmiY = 100.0;
constexpr double kCoordPivot = 150.0;
constexpr double kBarShift = 0.53;  // HSI deviation bar: px per unit of token 40
constexpr double kBallMiddle = 154.0, kBallShift = 0.585938;  // coord ball: px per unit of 69

bool is_red(Rgb c) { return c.r > 150 && c.g < 70 && c.b < 70; }

struct Flags {  // where the HSI's indications stand when in view, and their red share
  int x, y, w, h;
} const kGsFlag{285, 193, 27, 76}, kNavFlag{59, 105, 90, 47};

bool in_view(const Canvas& canvas, const Flags& f) {
  return share_in_box(canvas, f.x, f.y, f.w, f.h, is_red) > 0.3;
}

// A value that has held within `within` over the last second of frames.
class Steady {
 public:
  void add(double v) {
    values_.push_back(v);
    if (values_.size() > kSettleFrames) values_.pop_front();
  }
  bool steady(double within, bool angle = false) const {
    if (values_.size() < kSettleFrames) return false;
    for (double v : values_) {
      const double d = angle ? degrees_apart(v, values_.back()) : std::fabs(v - values_.back());
      if (d > within) return false;
    }
    return true;
  }

 private:
  std::deque<double> values_;
};

struct Figures {
  int frames = 0, packets = 0, checks = 0;
  double card_output = 0.0;  // largest difference, module output vs FlightGear, degrees
  double card_pixels = 0.0;  // the same read from the drawn card
  int nav_flag_frames = 0, gs_flag_frames = 0, unpowered_frames = 0, drum_checks = 0;
};

std::string formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// docs/flightgear.md's figures give each replay's length, packets, frames, frames read from
// the pixels and how far the card strayed: what the replay counts.
void expect_the_docs_figures(const std::string& name, double seconds, const Figures& f) {
  const std::string doc = CORVANE_SOURCE_DIR "/docs/flightgear.md";
  const std::string run = "replay `" + name + ".rec` (" + formatted("%.0f", seconds) + " s)";
  const std::string packets = std::to_string(f.packets);
  const std::string frames =
      std::to_string(f.frames) + ", " + std::to_string(f.checks) + " read from the pixels";
  const std::string output = formatted("%.4f", f.card_output);  // first in its cell
  const std::string pixels = formatted("%.2f", f.card_pixels);
  const std::string counted = "| " + run + " | " + packets + " | " + frames + " | " + output +
                              " degree from the module's outputs, " + pixels + " from the pixels";
  for (const MarkdownRow& row : markdown_table(doc, "## Figures")) {
    if (row.cells.at(0).rfind("replay `" + name + ".rec`", 0) != 0) continue;
    const std::string& card = row.cells.at(3);
    EXPECT_TRUE(row.cells[0] == run && row.cells.at(1) == packets && row.cells.at(2) == frames &&
                card.rfind(output, 0) == 0 && card.find(pixels) != std::string::npos)
        << doc << ":" << row.line << " has other figures than the replay counted:\n  " << counted;
    return;
  }
  ADD_FAILURE() << doc << "'s figures have no row of the replay:\n  " << counted;
}

class ReplayTest : public testing::TestWithParam<const char*> {
 protected:
  ReplayTest() : panel_(artwork_pictures(), {"adi1", "hsi1", "coord1", "rmi"}) {
    publish_cockpit_at_zero(panel_.sim());
    panel_.cycle().close();
    panel_.cycle().open();  // the cockpit's variables exist now: link them
  }

  std::string recording() const {
    return std::string(CORVANE_SOURCE_DIR) + "/flightgear/recordings/" + GetParam() + ".rec";
  }

  // The card's reading from the pixels: the bearing within 5 degrees of FlightGear's heading
  // that best fits the card as drawn.
  double card_reading_from_pixels(double heading) {
    const picture::Picture& card = artwork_pictures().picture(hsi_pic::kCompassCard);
    const auto canvas = panel_.draw_only("hsi1", {"R.0"});
    double best = heading, best_fit = -1;
    for (double b = heading - 5; b <= heading + 5; b += 0.25) {
      const double fit = top_of_dial_agreement(*canvas, {kHsiX, kHsiY}, card, b, 60, 118);
      if (fit > best_fit) best_fit = fit, best = b;
    }
    EXPECT_GT(best_fit, 0.9) << "no card bearing fits; " << canvas->save("replay_card");
    return best;
  }

  void check_frame(const FgPacket& p, SimState& sim);

  // A drum's position in the last frame, as the module computed it (10 - the digit shown).
  double drum_output(const char* path) {
    const ElementHeader* drum = panel_.host().element("hsi1", path);
    for (const GaugeFrame& g : panel_.cycle().last_frame()) {
      for (const ElementState& e : g.elements) {
        if (e.element == drum) return e.y;
      }
    }
    ADD_FAILURE() << "no drum at " << path;
    return 0;
  }

  RenderedPanel panel_;
  Figures figures_;
  Steady gs_, adf_, vor2_, turn_, slip_;
  int powered_frames_ = 0;
};

void ReplayTest::check_frame(const FgPacket& p, SimState& sim) {
  using F = FgField;
  const bool power = power_switch(p[F::kBusVolts]);
  const bool nav1 = p.flag(F::kNav1InRange);
  const bool gs = nav1 && p.flag(F::kNav1GsInRange);
  const auto hsi = panel_.draw_last("hsi1");
  ++figures_.checks;

  // NAV and GS flags: in view exactly while the receiver has no signal (or no power).
  EXPECT_EQ(in_view(*hsi, kNavFlag), !power || !nav1) << hsi->save("replay_nav_flag");
  EXPECT_EQ(in_view(*hsi, kGsFlag), !power || !gs) << hsi->save("replay_gs_flag");
  figures_.nav_flag_frames += !power || !nav1;
  figures_.gs_flag_frames += !power || !gs;
  if (!power || powered_frames_ < kSettleFrames) return;  // frozen, or still catching up

  // The card: FlightGear's heading under the lubber line.
  const double heading = p[F::kHeading];
  figures_.card_pixels =
      std::max(figures_.card_pixels, degrees_apart(card_reading_from_pixels(heading), heading));

  // The deviation bar on the side of the course, as far out as the needle.
  if (nav1) {
    const double deviation = sim.token(token::kCourseDeviation);
    const Spot bar = centroid(panel_.pixels_of("hsi1", "R.0.0.0.0.0"));
    const double right_of_arrow =
        (sim.token(token::kCourse) - sim.token(token::kHeading) + 90.0) * M_PI / 180.0;
    const double out =
        (bar.x - kHsiX) * std::sin(right_of_arrow) - (bar.y - kHsiY) * std::cos(right_of_arrow);
    EXPECT_NEAR(out, kBarShift * deviation, 2.5)
        << "FlightGear's needle " << p[F::kNav1Deflection] << "; " << hsi->save("replay_bar");
    if (std::fabs(p[F::kNav1Deflection]) > 0.1) {
      EXPECT_EQ(out > 0, p[F::kNav1Deflection] > 0) << "the bar on the wrong side";
    }
  }
  // The glideslope pointer high while FlightGear's needle says fly up.
  if (gs && gs_.steady(5.0)) {
    const double middle = 95 + (268 - 25) / 2.0 + 12.5;
    const Spot pointer = centroid(panel_.pixels_of("hsi1", "R.0.0.0.0.0.7"));
    EXPECT_NEAR(pointer.y - middle, -p[F::kNav1GsDeflection] * 120.0 / 240.0 * 243.0, 3.0);
    if (std::fabs(p[F::kNav1GsDeflection]) > 0.1) {
      EXPECT_EQ(pointer.y<middle, p[F::kNav1GsDeflection]> 0) << "the pointer on the wrong side";
    }
  }
  // The distance drums read FlightGear's DME: the module's drum positions to the tenth, and
  // the tens and hundreds drums, which step in whole digits, from the pixels too (the ones
  // drum rolls on with the tenths).
  if (sim.token(token::kDistance) >= 0) {
    const double miles = p[F::kDmeDistance];
    const double shown = (10 - drum_output("R.0.0.0.0.0.5")) * 100 +
                         (10 - drum_output("R.0.0.0.0.0.4")) * 10 +
                         (10 - drum_output("R.0.0.0.0.0.3"));
    EXPECT_NEAR(shown, miles, 0.1 + 1e-9) << "DME " << miles;
    const picture::Picture& strip = artwork_pictures().picture(hsi_pic::kDrumStrip);
    const int whole = int(miles);
    EXPECT_EQ(drum_digit(*hsi, 250, 37, 30, strip), whole / 100 % 10) << hsi->save("replay_drums");
    EXPECT_EQ(drum_digit(*hsi, 272, 37, 30, strip), whole / 10 % 10) << hsi->save("replay_drums");
    ++figures_.drum_checks;
  }
  // The turn needle to the side of the turn, on the standard-rate mark at standard rate;
  // the ball to the side FlightGear's ball is on.
  if (turn_.steady(0.05) && std::fabs(p[F::kTurnRate]) > 0.2) {
    const Spot needle = centroid(panel_.pixels_of("coord1", "R.2"));
    const double bearing = bearing_on_screen(kCoordPivot, kCoordPivot, needle.x, needle.y);
    EXPECT_EQ(bearing > 0, p[F::kTurnRate] > 0) << panel_.draw_last("coord1")->save("replay_turn");
    if (std::fabs(std::fabs(p[F::kTurnRate]) - 1.0) < 0.05) {
      const double mark = bearing_on_screen(150, 150, 186, 35);  // the standard-rate point
      EXPECT_NEAR(std::fabs(bearing), mark, 3.0);
    }
  }
  if (slip_.steady(0.02)) {
    const Spot ball = centroid(panel_.pixels_of("coord1", "R.3"));
    EXPECT_NEAR(ball.x - kBallMiddle, kBallShift * sim.token(token::kInclinometer), 2.0)
        << panel_.draw_last("coord1")->save("replay_ball");
    if (std::fabs(p[F::kSlip]) > 0.05) {
      // FlightGear's reading is positive with its ball on the left.
      EXPECT_EQ(ball.x<kBallMiddle, p[F::kSlip]> 0) << "the ball on the wrong side";
    }
  }
  // The RMI's pointers on FlightGear's bearings: pointer 1 on the ADF (the common source),
  // pointer 2 on VOR2, once they have swung there (10 degrees an update).
  if (p.flag(F::kAdfInRange) && adf_.steady(2.0, true)) {
    const double bearing = pointer_bearing(panel_.pixels_of("rmi", "R.2.0"), kRmiX, kRmiY, 60);
    EXPECT_NEAR(degrees_apart(bearing, p[F::kAdfBearing]), 0, 3.0)
        << panel_.draw_last("rmi")->save("replay_rmi");
  }
  if (p.flag(F::kNav2InRange) && vor2_.steady(2.0, true)) {
    const double bearing = pointer_bearing(panel_.pixels_of("rmi", "R.2.0.0"), kRmiX, kRmiY, 60);
    EXPECT_NEAR(degrees_apart(bearing, p[F::kNav2Bearing] - heading), 0, 3.0);
  }
}

TEST_P(ReplayTest, TheInstrumentsReadWhatFlightGearSent) {
  ReplaySource source(recording());
  FgFeed feed;
  SimState& sim = panel_.sim();
  const int frames = int(source.last_arrival() * kFrameRate) + 1;
  for (int frame = 0; frame < frames; ++frame) {
    const double now = frame / kFrameRate;
    for (const TimedDatagram& d : source.until(now)) {
      figures_.packets += feed.link().receive(d.bytes, d.arrival);
    }
    feed.apply(sim, now);
    panel_.run_frames(1);
    ++figures_.frames;
    ASSERT_TRUE(feed.link().newest())
        << no_good_packet_in_recording(recording(), feed.link().last_problem());
    ASSERT_NE(feed.link().state(now), LinkState::kLost) << "a gap in the recording at " << now;
    const FgPacket& p = *feed.link().newest();
    const bool power = power_switch(p[FgField::kBusVolts]);
    powered_frames_ = power ? powered_frames_ + 1 : 0;
    figures_.unpowered_frames += !power;
    gs_.add(p[FgField::kNav1GsDeflection]);
    adf_.add(p[FgField::kAdfBearing]);
    vor2_.add(p[FgField::kNav2Bearing] - p[FgField::kHeading]);
    turn_.add(p[FgField::kTurnRate]);
    slip_.add(p[FgField::kSlip]);

    // The module's own output for the card, every frame while it has power to follow.
    if (power && powered_frames_ > 1) {
      const std::optional<double> card =
          hsi_card_heading(panel_.host(), panel_.cycle().last_frame(), "hsi1");
      ASSERT_TRUE(card);
      figures_.card_output =
          std::max(figures_.card_output, degrees_apart(*card, p[FgField::kHeading]));
    }
    if (frame % kCheckEvery == 0) {
      SCOPED_TRACE(testing::Message()
                   << GetParam() << " at " << now << " s, sim time " << p[FgField::kSimTime]);
      check_frame(p, sim);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_LT(figures_.card_output, 0.01);
  EXPECT_LT(figures_.card_pixels, 1.0);
  std::printf(
      "%s: %d packets, %d frames, %d checked; HSI card vs FlightGear's heading: "
      "%.4f deg (module output), %.2f deg (pixels); NAV flag %d, GS flag %d, unpowered "
      "%d frames\n",
      GetParam(), figures_.packets, figures_.frames, figures_.checks, figures_.card_output,
      figures_.card_pixels, figures_.nav_flag_frames, figures_.gs_flag_frames,
      figures_.unpowered_frames);
  expect_the_docs_figures(GetParam(), source.last_arrival(), figures_);
}

INSTANTIATE_TEST_SUITE_P(Recordings, ReplayTest, testing::Values("approach", "turns"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace flightgear
