// The rules every gauge shares, tested on their own: truncation, named-variable reading and
// the choice of lighting variant.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "module/convert.h"
#include "module/switches.h"

namespace {

struct TruncationCase {
  double value;
  int32_t expected;
};

TEST(Truncation, TowardZeroKeepingTheLowThirtyTwoBits) {
  const double inf = std::numeric_limits<double>::infinity();
  // clang-format off
  const TruncationCase cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {0.9, 0},
      {-0.9, 0},
      {359.9, 359},
      {-37.8, -37},
      {2147483647.0, 2147483647},
      {2147483648.0, INT32_MIN},       // low 32 bits of 0x80000000
      {4294967296.0 + 5.0, 5},         // 2^32 + 5 wraps to 5
      {-4294967296.0 - 7.5, -7},
      {9007199254740993.0, 0},         // 2^53 + 1 rounds to 2^53: low bits 0
      {9.2233720368547748e18, -1024},  // 2^63 - 1024: low bits 0xFFFFFC00
      {-9223372036854775808.0, 0},     // -2^63 itself is representable
      {9223372036854775808.0, 0},      // 2^63: no 64-bit result
      {1e300, 0},
      {-1e300, 0},
      {inf, 0},
      {-inf, 0},
      {std::nan(""), 0},
  };
  // clang-format on
  for (const TruncationCase& c : cases) {
    EXPECT_EQ(truncate_to_i32(c.value), c.expected) << c.value;
  }
}

TEST(NamedVariables, NullPointerReadsZeroOtherwiseTheStoredValue) {
  int32_t stored_i32 = -7;
  double stored_f64 = -12.5;
  ModuleVar unlinked{};
  ModuleVar linked_i32{};
  linked_i32.value_ptr = &stored_i32;
  ModuleVar linked_f64{};
  linked_f64.value_ptr = &stored_f64;
  EXPECT_EQ(read_named_i32(unlinked), 0);
  EXPECT_EQ(read_named_f64(unlinked), 0.0);
  EXPECT_EQ(read_named_i32(linked_i32), -7);
  EXPECT_EQ(read_named_f64(linked_f64), -12.5) << "AUTOPILOT_bank is read as all 8 bytes";
}

struct VariantCase {
  int32_t own;  // kUnlinked for a null pointer
  int32_t back;
  LightingVariant expected;
};
constexpr int32_t kUnlinked = INT32_MIN;

TEST(LightingVariant, OwnSwitchExactlyOneIsBrightElseBackLightExactlyOneIsRed) {
  using V = LightingVariant;
  // clang-format off
  const VariantCase cases[] = {
      {kUnlinked, kUnlinked, V::kPlain}, {0, 0, V::kPlain},   {1, 0, V::kBright},
      {1, 1, V::kBright},                {0, 1, V::kRed},     {2, 1, V::kRed},
      {2, 2, V::kPlain},                 {-1, 0, V::kPlain},  {kUnlinked, 1, V::kRed},
      {1, kUnlinked, V::kBright},        {0, 257, V::kPlain},
  };
  // clang-format on
  for (const VariantCase& c : cases) {
    int32_t own = c.own;
    int32_t back = c.back;
    const LightSwitches switches{c.own == kUnlinked ? nullptr : &own,
                                 c.back == kUnlinked ? nullptr : &back};
    EXPECT_EQ(choose_lighting_variant(switches), c.expected) << c.own << "/" << c.back;
  }
}

}  // namespace
