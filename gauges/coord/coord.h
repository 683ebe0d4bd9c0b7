// Turn coordinators "coord1" and "coord2": a turn needle placed through a non-linearity
// table, an inclinometer ball and a window icon, each in three lighting variants.
#pragma once

#include "module/gauge_header.h"
#include "module/lighting_variant.h"
#include "module/tree.h"

// The records both gauges share.
extern const NonlinearityPoint coord_turn_table[4];
extern const FailureRecord coord_failures[2];
extern const MouseRect coord_mouse_table[5];

// Needle value in the table's units: 0.0 without power, else token 70 clamped to +-900.
namespace body {
double coord_turn_value(ElementHeader* needle);
}  // namespace body
inline constexpr auto coord_turn_value = host_entry<body::coord_turn_value>;

namespace body {
void coord1_service(GaugeHeader* gauge, uint32_t service_code, uint32_t extra);
void coord2_service(GaugeHeader* gauge, uint32_t service_code, uint32_t extra);
}  // namespace body
inline constexpr auto coord1_service = host_entry<body::coord1_service>;
inline constexpr auto coord2_service = host_entry<body::coord2_service>;

constexpr uint32_t kCoordSizeX = 302;

// The parts of one lighting copy in tree order: its face, then the parts below it.
enum CoordPart : int { kCoordFace, kCoordTurnNeedle, kCoordBall, kCoordWindow, kCoordParts };

constexpr int kCoordElementCount = kLightingVariants * kCoordParts;  // a copy per variant
static_assert(kCoordElementCount == 12);

using CoordRow = TreeRow<LightingVariant, CoordPart>;

// What each row of the tree is: the plain face (the root); the red copy, its face then its
// parts; the bright copy alike; last the plain copy's parts, which hang from the root after
// the lit faces.
constexpr std::array<CoordRow, kCoordElementCount> coord_rows() {
  return RowTable<LightingVariant, CoordPart, kCoordElementCount>()
      .then(LightingVariant::kPlain, kCoordFace)
      .then_parts(LightingVariant::kRed, kCoordFace, kCoordWindow)
      .then_parts(LightingVariant::kBright, kCoordFace, kCoordWindow)
      .then_parts(LightingVariant::kPlain, kCoordTurnNeedle, kCoordWindow)
      .rows();
}

inline constexpr std::array<CoordRow, kCoordElementCount> kCoordRows = coord_rows();

constexpr double kCoordTurnLimit = 900.0;  // the table's full deflection
constexpr uint32_t kCoordHelpId = 0xAB71;
