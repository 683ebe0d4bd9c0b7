// Values a simulator or a neighbouring gauge module may hand the module when something has
// gone wrong: non-finite and huge floats, signed zeros, the neighbours of every bound, and the
// integer extremes of the named variables.
#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace hostile {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHuge = 1e300;
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kTwoPow31 = 2147483648.0;
constexpr double kTwoPow32 = 4294967296.0;
constexpr double kTwoPow63 = 9223372036854775808.0;

// The nearest doubles on either side of a bound.
inline double just_above(double bound) { return std::nextafter(bound, kInf); }
inline double just_below(double bound) { return std::nextafter(bound, -kInf); }

// Token numbers below this take in every token the gauges read (the highest is 853), so a
// test can set the whole simulator at once.
constexpr uint32_t kTokenCount = 1024;

// The hostile floats every input of every gauge is driven with, in the column order of the
// tables that give the defined result for each.
constexpr double kFloats[] = {kNaN, kInf, -kInf, 0.0, -0.0, kHuge, -kHuge};
constexpr int kFloatCount = static_cast<int>(std::size(kFloats));

// Every limit, wrap, step and truncation bound of the gauges; tests take each with its two
// neighbours.
constexpr double kBounds[] = {
    0.0,   3.0,    5.0,   -5.0,  10.0,   -10.0,     20.0,       -20.0,     30.0,      -30.0,
    35.0,  -35.0,  90.0,  -90.0, 120.0,  -120.0,    140.0,      150.0,     180.0,     -180.0,
    360.0, -360.0, 720.0, 900.0, -900.0, kTwoPow31, -kTwoPow31, kTwoPow32, kTwoPow63, -kTwoPow63};

// The 32-bit named variables, and the integer extremes they are driven with.
constexpr const char* kIntegerNames[] = {"LIGHT_back", "LIGHT_left", "LIGHT_FO", "Electricity",
                                         "FlightDirector"};
constexpr int32_t kIntegers[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, 2, INT32_MAX};

// Same value, with NaN equal to NaN and the sign of zero counted: what "the defined result"
// means for a float the module hands the host.
inline bool same_float(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace hostile
