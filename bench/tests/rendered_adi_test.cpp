// The attitude director indicators as drawn from the module's records and the build's
// artwork: the horizon's angle and offset, the bank pointer, the flight-director bars, the
// small pointers and the pennants, read back from the rendered pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "support/rendered_panel.h"

using host::SimState;

namespace {

constexpr double kPivotX = 89.0;  // the ball's and the bank pointer's turning point
constexpr double kPivotY = 96.0;
constexpr double kWindowRadius = 58.0;

bool is_sky(Rgb c) { return c.b > 170 && c.r < 140 && c.g > 120 && c.g < 200; }
bool is_bar_yellow(Rgb c) { return c.r > 150 && c.g > 120 && c.b < 90; }
bool is_red(Rgb c) { return c.r > 150 && c.g < 70 && c.b < 70; }
bool is_symbol_orange(Rgb c) { return c.r > 200 && c.g > 100 && c.g < 180 && c.b < 80; }

class RenderedAdiTest : public testing::Test {
 protected:
  RenderedAdiTest() : panel_(artwork_pictures(), {"adi1"}) {
    sim().publish_i32("Electricity", 1);
    sim().publish_i32("FlightDirector", 1);
  }
  SimState& sim() { return panel_.sim(); }
  RenderedPanel panel_;
};

struct Horizon {
  double degrees;  // clockwise turn of the horizon on the screen (right end lower: positive)
  double offset;   // distance of the sky's lower edge below the pivot, across the horizon
};

// Fits a line through the sky's lower edge, column by column inside the ball's window.
Horizon measure_horizon(const Canvas& canvas) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (int x = int(kPivotX) - 36; x <= int(kPivotX) + 36; x += 2) {
    const double half = std::sqrt(kWindowRadius * kWindowRadius - std::pow(x - kPivotX, 2)) - 3;
    // A column whose lowest pixel in the window is sky has its horizon below the window.
    if (is_sky(canvas.at(x, int(kPivotY + half)))) continue;
    for (int y = int(kPivotY + half); y > kPivotY - half; --y) {
      // The bank bar's column and the aircraft symbol (orange, which this test also takes
      // for the bar) hide the edge.
      if (is_bar_yellow(canvas.at(x, y))) break;
      if (!is_sky(canvas.at(x, y))) continue;
      const double edge = y + 1.0;  // the sky's last row ends here
      n += 1, sx += x, sy += edge, sxx += double(x) * x, sxy += x * edge;
      break;
    }
  }
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const double at_pivot = (sy - slope * sx) / n + slope * kPivotX;
  const double degrees = std::atan(slope) * 180.0 / M_PI;
  return {degrees, (at_pivot - kPivotY) * std::cos(std::atan(slope))};
}

TEST_F(RenderedAdiTest, TheHorizonTurnsClockwiseInALeftBankAndDropsWhenTheNoseIsUp) {
  // The ladder's horizon line is row 127 of the 256-row ball, centred on the pivot: at rest
  // the sky ends 1 px above the pivot. 2 px of travel per degree of pitch.
  // clang-format off
  const struct {
    double pitch, bank;
    Horizon expected;
  } cases[] = {
      {0, 0, {0, -1}},
      {-5, 20, {20, 9}},     // 5 degrees nose up in a 20-degree left bank: more sky
      {10, -30, {-30, -21}}, // nose down in a right bank: the horizon rises to the right
      {-12, -15, {-15, 23}},
  };
  // clang-format on
  sim().publish_i32("FlightDirector", 0);  // the command bars park at the window's edges
  panel_.run_frames(10);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", bank " << c.bank);
    sim().set_token(78, c.pitch);
    sim().set_token(80, c.bank);
    const auto canvas = panel_.frame_of("adi1");
    const Horizon h = measure_horizon(*canvas);
    EXPECT_NEAR(h.degrees, c.expected.degrees, 1.0) << canvas->save("adi_horizon");
    EXPECT_NEAR(h.offset, c.expected.offset, 1.5);
  }
}

TEST_F(RenderedAdiTest, TheFixedAircraftSymbolStaysInFrontOfTheBallAtAnyAttitude) {
  // Face pixels of the symbol's ink: the centre dot, both wing bars (clear of the parked bank
  // bar) and both legs.
  const struct { int x, y; } symbol[] = {{89, 96}, {67, 96}, {119, 96}, {77, 99}, {101, 99}};
  sim().publish_i32("FlightDirector", 0);  // the command bars park at the window's edges
  panel_.run_frames(40);                   // at 3 units per frame
  const struct {
    double pitch, bank;
  } attitudes[] = {{0, 0}, {-12, 30}, {15, -45}, {-1, 90}, {0, 180}};
  for (const auto& a : attitudes) {
    SCOPED_TRACE(testing::Message() << "pitch " << a.pitch << ", bank " << a.bank);
    sim().set_token(78, a.pitch);
    sim().set_token(80, a.bank);
    const auto canvas = panel_.frame_of("adi1");
    for (const auto& p : symbol) {
      EXPECT_TRUE(is_symbol_orange(canvas->at(p.x, p.y)))
          << "at " << p.x << "," << p.y << "; " << canvas->save("adi_symbol");
    }
  }
}

TEST_F(RenderedAdiTest, TheBankPointerTurnsWithTheBallUpToNinetyDegrees) {
  const struct {
    double bank, pointer_bearing;
  } cases[] = {{0, 0}, {20, 20}, {-30, -30}, {60, 60}, {120, 90}, {-100, -90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "bank " << c.bank);
    sim().set_token(80, c.bank);
    panel_.run_frames(1);
    const Spot pointer = centroid(panel_.pixels_of("adi1", "R.3.0"));
    const double bearing = bearing_on_screen(kPivotX, kPivotY, pointer.x, pointer.y);
    EXPECT_NEAR(angle_difference(bearing, c.pointer_bearing), 0.0, 2.0);
    EXPECT_NEAR(std::hypot(pointer.x - kPivotX, pointer.y - kPivotY), 50, 4)
        << "the pointer rides on its circle inside the bank scale";
  }
}

TEST_F(RenderedAdiTest, TheCommandBarsStandOnTheSideOfTheCommand) {
  sim().set_token(105, 1);  // the bank bar follows token 794
  const struct {
    double pitch, pitch_command, bank, bank_command;
    int pitch_bar_side;  // -1 above the centre, +1 below
    int bank_bar_side;   // -1 left of the centre, +1 right
  } cases[] = {
      {-2, -12, 0, 20, -1, -1},  // climb and turn left
      {-2, 8, 10, -5, 1, 1},     // descend and turn right (out of a left bank)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "pitch command " << c.pitch_command << ", bank command " << c.bank_command);
    sim().set_token(78, c.pitch), sim().set_token(793, c.pitch_command);
    sim().set_token(80, c.bank), sim().set_token(794, c.bank_command);
    panel_.run_frames(10);  // the bars move at most 3 units per callback
    const Spot pitch_bar = centroid(panel_.pixels_of("adi1", "R.3.0.0.0"));
    const Spot bank_bar = centroid(panel_.pixels_of("adi1", "R.3.0.0"));
    EXPECT_GT((pitch_bar.y - kPivotY) * c.pitch_bar_side, 8) << "pitch bar at y " << pitch_bar.y;
    EXPECT_GT((bank_bar.x - kPivotX) * c.bank_bar_side, 8) << "bank bar at x " << bank_bar.x;
  }
}

TEST_F(RenderedAdiTest, TheSmallPointersShowTheirSignalsOnTheRightSide) {
  sim().set_token(44, 1);  // glideslope received
  sim().set_token(31, 5);  // and the localizer scale in view
  sim().set_token(116, 250);
  // clang-format off
  const struct {
    const char* path;
    uint32_t token;
    double value;
    double dx, dy;  // the direction the pointer must have moved from its scale's middle
  } cases[] = {
      {"R.0.0.0", 40, 60, 1, 0},    // course to the right: localizer pointer right
      {"R.0.0.0", 40, -60, -1, 0},
      {"R.0.1.0", 41, 60, 0, 1},    // glideslope below: pointer low
      {"R.0.1.0", 41, -60, 0, -1},
      {"R.0.2.0", 61, 262, 0, -1},  // faster than the reference: towards "F"
      {"R.0.2.0", 61, 238, 0, 1},
      {"R.0.3", 69, 60, 1, 0},      // ball to the right
  };
  // clang-format on
  // clang-format off
  const struct {
    const char* path;
    double x, y;
  } middles[] = {{"R.0.0.0", 89.5, 164}, {"R.0.1.0", 165.5, 103}, {"R.0.2.0", 13.5, 103},
                 {"R.0.3", 90, 194.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path << " with token " << c.token << " = " << c.value);
    sim().set_token(40, 0), sim().set_token(41, 0), sim().set_token(61, 250), sim().set_token(69, 0);
    sim().set_token(c.token, c.value);
    panel_.run_frames(1);
    const Spot at = centroid(panel_.pixels_of("adi1", c.path));
    for (const auto& m : middles) {
      if (std::string(m.path) != c.path) continue;
      EXPECT_GT((at.x - m.x) * c.dx + (at.y - m.y) * c.dy, 5) << "pointer at " << at.x << "," << at.y;
      EXPECT_LT(std::abs((at.x - m.x) * c.dy) + std::abs((at.y - m.y) * c.dx), 2.5)
          << "and only along its scale";
    }
  }
}

TEST_F(RenderedAdiTest, APennantIsInViewExactlyWhenTheModuleUncoversIt) {
  const struct {
    double distance, glideslope, deviation;
    int power;
    bool loc, gs, fs;
  } cases[] = {
      {5, 1, 0, 1, false, false, false},  {5, 0, 0, 1, false, true, false},
      {-1, 1, 0, 1, false, false, false}, {-1, 0, 3, 1, false, true, false},
      {-1, 0, 0, 1, true, true, false},   {5, 1, 0, 0, true, true, true},
  };
  // clang-format on
  const struct {
    const char* name;
    int x, y, w, h;  // the pennant's slot on the face
  } slots[] = {{"LOC", 54, 158, 71, 12}, {"GS", 159, 72, 14, 62}, {"FS", 7, 72, 14, 62}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", glideslope " << c.glideslope
                                    << ", deviation " << c.deviation << ", power " << c.power);
    sim().publish_i32("Electricity", c.power);
    sim().set_token(31, c.distance), sim().set_token(44, c.glideslope),
        sim().set_token(40, c.deviation);
    const auto canvas = panel_.frame_of("adi1");
    const bool in_view[] = {c.loc, c.gs, c.fs};
    for (int s = 0; s < 3; ++s) {
      int red = 0;
      for (int y = slots[s].y; y < slots[s].y + slots[s].h; ++y) {
        for (int x = slots[s].x; x < slots[s].x + slots[s].w; ++x) red += is_red(canvas->at(x, y));
      }
      const double share = double(red) / (slots[s].w * slots[s].h);
      if (in_view[s]) {
        EXPECT_GT(share, 0.3) << slots[s].name << " pennant hidden; "
                              << canvas->save("adi_pennants");
      } else {
        EXPECT_EQ(red, 0) << slots[s].name << " pennant showing; " << canvas->save("adi_pennants");
      }
    }
  }
}

}  // namespace
