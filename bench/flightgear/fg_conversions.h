// The unit conversions from FlightGear's values to the bench's tokens and cockpit
// variables, one function each, in the units and directions of docs/host.md. The mapping
// table (fg_mapping.h) says which FlightGear fields feed which of them.
#pragma once

namespace flightgear {

// Full deflections of the module's scales: token 40 runs -127..127, token 41 -120..120.
constexpr double kCourseDeviationFullScale = 127.0;
constexpr double kGlideslopeFullScale = 120.0;
// Token 70 counts 1/65536 of a circle per second; a standard-rate turn (3 deg/s) is 546.
constexpr double kStandardRateUnits = 546.0;
// Token 69 runs -127..127 across the glass. FlightGear's ball reading is positive with the
// ball left (the c172p turns its ball the other way round from its needle) and reaches the
// end of the c172p's glass, 9.3 degrees of arc at 5.729 degrees a unit, at 1.62.
constexpr double kInclinometerFullScale = 127.0;
constexpr double kSlipFullScale = 1.62;
// The c172p's radios work from 12 V up; below, the panel counts as unpowered.
constexpr double kPowerVolts = 12.0;
// A light dimmer counts as on from half way.
constexpr double kLightOnAt = 0.5;
// Night from the sun 5 degrees below the horizon (95 degrees from the zenith).
constexpr double kNightSunAngleRad = 1.658;
// An RMI pointer without a station parks at 3 o'clock.
constexpr double kRmiParkedBearing = 90.0;
// The distance token's "no station".
constexpr double kNoDistance = -1.0;

// FlightGear's angles may be negative or reach 360; the tokens keep [0, 360).
double wrap_degrees(double degrees);
// How far apart two angles are, 0..180.
double degrees_apart(double a, double b);
// Pitch positive nose up -> token 78, positive nose down.
double pitch_token(double pitch_up_deg);
// Roll positive right wing down -> token 80 (and "AUTOPILOT_bank"), positive left wing down.
double bank_token(double roll_right_deg);
// Standard-rate turns, positive right -> token 70.
double turn_rate_token(double standard_rates);
// FlightGear's ball, positive left, -1.62..1.62 -> token 69, positive right, clamped.
double inclinometer_token(double slip);
// Needle -1..1, positive needle right (the course lies right) -> token 40; 0 without a signal.
double course_deviation_token(double deflection_norm, bool in_range);
// Needle -1..1, positive needle up (glideslope above: fly up) -> token 41, positive when the
// glideslope lies below; 0 without a glideslope signal.
double glideslope_deviation_token(double deflection_norm, bool gs_in_range);
// Token 44: 1 with a glideslope signal, else 0.
double glideslope_signal_token(bool nav_in_range, bool gs_in_range);
// Token 31: the DME distance while NAV1 and its DME both receive the station, else -1.
double distance_token(double distance_nm, bool dme_in_range, bool nav_in_range);
// Token 853: +1 to, -1 from, 0 neither (or no signal).
double to_from_token(bool to, bool from, bool in_range);
// A station's magnetic bearing seen from the nose, clockwise, [0, 360); parked without one.
double relative_bearing(double bearing_to_station_deg, double heading_deg, bool in_range);
// The ADF's own relative bearing, [0, 360); parked without a station.
double adf_bearing_token(double relative_deg, bool in_range);
// "Electricity": 1 from kPowerVolts up.
int power_switch(double bus_volts);
// A light switch: 1 from kLightOnAt up.
int light_switch(double dimmer_norm);
// The bank of a coordinated turn at the autopilot's target turn rate and the indicated
// speed, in bank_token's direction; 0 while the roll axis is not engaged.
double autopilot_bank(double target_standard_rates, double airspeed_kt, bool roll_engaged);
// The ADI's reference speed: the autopilot's target when it has one, else the speed itself.
double reference_speed(double target_kt, double airspeed_kt);
bool is_night(double sun_angle_rad);

}  // namespace flightgear
