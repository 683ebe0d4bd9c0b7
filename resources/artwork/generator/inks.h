// The colours the pictures are drawn in. Pure black is the panel's transparent colour, so no
// ink is pure black: dark parts use kNearBlack or the face greys.
#pragma once

#include <cstdint>

struct Rgb8 {
  uint8_t r;
  uint8_t g;
  uint8_t b;
  friend constexpr bool operator==(Rgb8, Rgb8) = default;
};

constexpr Rgb8 kTransparent = {0, 0, 0};   // background; the panel shows through it
constexpr Rgb8 kWindowInside = {1, 1, 1};  // the visible part of a window picture

constexpr Rgb8 kNearBlack = {18, 18, 20};  // what the drawings call black
constexpr Rgb8 kFaceGrey = {40, 41, 44};   // instrument faces
constexpr Rgb8 kBezelGrey = {78, 80, 84};  // rings around windows and dials
constexpr Rgb8 kSlotGrey = {26, 26, 28};   // slots and holes in a face
constexpr Rgb8 kScaleGrey = {62, 63, 66};  // the strips of the small scales
constexpr Rgb8 kDrumGrey = {46, 46, 48};   // counter drums
constexpr Rgb8 kMidGrey = {120, 122, 126};
constexpr Rgb8 kLightGrey = {190, 192, 196};
constexpr Rgb8 kWhite = {245, 245, 245};
constexpr Rgb8 kOrange = {255, 140, 20};
constexpr Rgb8 kYellow = {250, 222, 40};
constexpr Rgb8 kDarkYellow = {170, 140, 20};
constexpr Rgb8 kSkyBlue = {88, 160, 222};
constexpr Rgb8 kFlagRed = {205, 30, 30};
constexpr Rgb8 kFlagEdgeRed = {150, 20, 20};
constexpr Rgb8 kGlassGrey = {92, 98, 104};  // the inclinometer tubes
constexpr Rgb8 kGlassHighlight = {120, 126, 132};
constexpr Rgb8 kKnobBody = {50, 52, 56};
constexpr Rgb8 kKnobHighlight = {96, 99, 104};
constexpr Rgb8 kKnobRim = {92, 94, 100};
constexpr Rgb8 kShaftGrey = {78, 80, 86};  // the turn needle's shaft
constexpr Rgb8 kPaleGrey = {160, 162, 166};
constexpr Rgb8 kIconGrey = {44, 45, 48};
constexpr Rgb8 kBallHighlight = {225, 226, 228};
constexpr Rgb8 kLampHighlight = {255, 250, 200};
