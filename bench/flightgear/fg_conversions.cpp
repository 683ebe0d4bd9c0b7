/*
 * Pure functions that turn one or a few FlightGear readings into the value a token or cockpit
 * variable takes. They keep no state and may be called in any order. Angles go through
 * wrap_degrees, needle and ball readings are clamped to their scale, and a reading without its
 * signal is replaced by a fixed resting value.
 */
#include "fg_conversions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flightgear {

namespace {

constexpr double kStandardRateDegPerSec = 3.0;
constexpr double kKnotInMetresPerSecond = 1852.0 / 3600.0;
constexpr double kGravity = 9.80665;  // m/s^2

double degrees_of(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians_of(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

double wrap_degrees(double degrees) {
  const double wrapped = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input, so -30 stays -30 here and needs a full turn added to become
  // 330.
  const double positive = wrapped < 0.0 ? wrapped + 360.0 : wrapped;
  // -1e-17 + 360 rounds to 360; -0.0 would print as "-0".
  return positive >= 360.0 || positive == 0.0 ? 0.0 : positive;
}

double degrees_apart(double a, double b) {
  const double d = std::fabs(wrap_degrees(a) - wrap_degrees(b));
  // Takes the shorter way round: 350 and 10 differ by 340, which gives 20.
  return std::min(d, 360.0 - d);
}

double pitch_token(double pitch_up_deg) { return -pitch_up_deg; }

double bank_token(double roll_right_deg) { return -roll_right_deg; }

double turn_rate_token(double standard_rates) { return standard_rates * kStandardRateUnits; }

double inclinometer_token(double slip) {
  // The minus turns ball left into ball right: a slip of 0.81, half of full scale, gives -63.5.
  return std::clamp(-slip / kSlipFullScale * kInclinometerFullScale, -kInclinometerFullScale,
                    kInclinometerFullScale);
}

double course_deviation_token(double deflection_norm, bool in_range) {
  if (!in_range) return 0.0;
  return std::clamp(deflection_norm, -1.0, 1.0) * kCourseDeviationFullScale;
}

double glideslope_deviation_token(double deflection_norm, bool gs_in_range) {
  if (!gs_in_range) return 0.0;
  return -std::clamp(deflection_norm, -1.0, 1.0) * kGlideslopeFullScale;
}

double glideslope_signal_token(bool nav_in_range, bool gs_in_range) {
  return nav_in_range && gs_in_range ? 1.0 : 0.0;
}

double distance_token(double distance_nm, bool dme_in_range, bool nav_in_range) {
  // A negative distance counts as no station too, so the only negative result is kNoDistance.
  if (!dme_in_range || !nav_in_range || distance_nm < 0.0) return kNoDistance;
  return distance_nm;
}

double to_from_token(bool to, bool from, bool in_range) {
  // Equal flags give no direction, whether both are clear or both set.
  if (!in_range || to == from) return 0.0;
  return to ? 1.0 : -1.0;
}

double relative_bearing(double bearing_to_station_deg, double heading_deg, bool in_range) {
  if (!in_range) return kRmiParkedBearing;
  // The difference may be negative: bearing 10 on heading 350 is -340, wrapped to 20.
  return wrap_degrees(bearing_to_station_deg - heading_deg);
}

double adf_bearing_token(double relative_deg, bool in_range) {
  return in_range ? wrap_degrees(relative_deg) : kRmiParkedBearing;
}

int power_switch(double bus_volts) { return bus_volts >= kPowerVolts ? 1 : 0; }

int light_switch(double dimmer_norm) { return dimmer_norm >= kLightOnAt ? 1 : 0; }

double autopilot_bank(double target_standard_rates, double airspeed_kt, bool roll_engaged) {
  if (!roll_engaged) return 0.0;
  const double rate = radians_of(target_standard_rates * kStandardRateDegPerSec);
  const double speed = std::max(0.0, airspeed_kt) * kKnotInMetresPerSecond;
  // In a coordinated turn tan(bank) = turn rate * speed / g. One standard rate at 100 kt is 0.0524
  // rad/s * 51.4 m/s / 9.81 = 0.275, a bank of 15.4 degrees, returned as -15.4 for a right turn.
  return bank_token(degrees_of(std::atan(rate * speed / kGravity)));
}

double reference_speed(double target_kt, double airspeed_kt) {
  return target_kt > 0.0 ? target_kt : airspeed_kt;
}

bool is_night(double sun_angle_rad) { return sun_angle_rad >= kNightSunAngleRad; }

}  // namespace flightgear
