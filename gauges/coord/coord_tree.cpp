// The turn coordinator's records: one tree table, instantiated once per gauge so each gauge
// owns its elements, plus the table, failure list and mouse table both gauges share.
#include "coord.h"

#include "module/element_builders.h"
#include "module/gauges.h"
#include "module/tokens.h"
#include "resources/coord_pictures.h"

constinit const NonlinearityPoint coord_turn_table[4] = {
    {70, 50, -900.0, 0.0},
    {114, 35, -546.0, 0.0},
    {186, 35, 546.0, 0.0},
    {230, 50, 900.0, 0.0},
};

constexpr uint32_t kCoordFailureKey = 0x12;
constexpr uint32_t kCoordFailureAction = 1;
constinit const FailureRecord coord_failures[2] = {
    {kCoordFailureKey, kCoordFailureAction, 0},
    kFailureListEnd,
};

constinit const MouseRect coord_mouse_table[5] = {
    kMouseOutermostRegion,
    mouse_region(50, 0, 200, 240, kCoordHelpId),
    kMouseRegionEnd,
    kMouseRegionEnd,
    kMouseTableEnd,
};

namespace {

// needle_param of the plain needle and of the lit ones.
constexpr int32_t kPlainNeedleParam = 6;
constexpr int32_t kLitNeedleParam = 12;
constexpr Point kCentre = {150, 150};
constexpr Point kNeedleHub = {12, 14};
constexpr Point kBallPlace = {140, 205};
constexpr Point kWindowPlace = {218, 118};
constexpr double kBallScale = 0.585938;
constexpr uint32_t kOneImage = 1;

struct CoordTree {
  StaticImageElement face;            // R      plain
  StaticImageElement red_face;        // R.0    red
  NeedleElement red_needle;           // R.0.0  red
  SliderElement red_ball;             // R.0.1  red
  IconElement red_window;             // R.0.2  red
  StaticImageElement bright_face;     // R.1    bright
  NeedleElement bright_needle;        // R.1.0  bright
  SliderElement bright_ball;          // R.1.1  bright
  IconElement bright_window;          // R.1.2  bright
  NeedleElement needle;               // R.2    plain
  SliderElement ball;                 // R.3    plain
  IconElement window;                 // R.4    plain
  ElementHeader* const face_children[6];
  ElementHeader* const red_children[4];
  ElementHeader* const bright_children[4];
  // Every element in tree order, then null. Its first cell is the header's root cell.
  ElementHeader* const tree_order[13];
};

constexpr NeedleFields turn_needle(int32_t needle_param) {
  return {token::kTurnRate, coord_turn_value, coord_turn_table, 4, needle_param};
}

constexpr CoordTree make_coord_tree(CoordTree& t, GaugeHeader* g) {
  using namespace coord_pic;
  const FailureRecord* f = coord_failures;
  return {
      // element = builder({picture, position, pivot, image_flags, failures}, {gauge, children}, values)
      .face = static_image({kFace, {0, 0}, kNoPivot, 0x00000001, f}, {g, t.face_children}),
      .red_face = static_image({kRedFace, {0, 0}, kNoPivot, 0x40000005, f}, {g, t.red_children}),
      .red_needle = needle({kRedNeedle, kCentre, kNeedleHub, 0x40000087, f}, {g, nullptr},
                           turn_needle(kLitNeedleParam)),
      .red_ball = slider({kRedBall, kBallPlace, kNoPivot, 0x40000007, nullptr}, {g, nullptr},
                         token::kInclinometer, kBallScale),
      .red_window = icon({kRedWindowIcon, kWindowPlace, kNoPivot, 0x40000006, nullptr}, {g, nullptr},
                         token::kCoordWindow, kOneImage, nullptr),
      .bright_face = static_image({kFace, {0, 0}, kNoPivot, 0x40000005, f}, {g, t.bright_children}),
      .bright_needle = needle({kNeedle, kCentre, kNeedleHub, 0x40000087, f}, {g, nullptr},
                              turn_needle(kLitNeedleParam)),
      .bright_ball = slider({kBall, kBallPlace, kNoPivot, 0x40000007, nullptr}, {g, nullptr},
                            token::kInclinometer, kBallScale),
      .bright_window = icon({kWindowIcon, kWindowPlace, kNoPivot, 0x40000006, nullptr}, {g, nullptr},
                            token::kCoordWindow, kOneImage, nullptr),
      .needle = needle({kNeedle, kCentre, kNeedleHub, 0x00000083, f}, {g, nullptr},
                       turn_needle(kPlainNeedleParam)),
      .ball = slider({kBall, kBallPlace, kNoPivot, 0x00000003, nullptr}, {g, nullptr},
                     token::kInclinometer, kBallScale),
      .window = icon({kWindowIcon, kWindowPlace, kNoPivot, 0x00000002, nullptr}, {g, nullptr},
                     token::kCoordWindow, kOneImage, nullptr),
      .face_children = {&t.red_face.header, &t.bright_face.header, &t.needle.header,
                        &t.ball.header, &t.window.header, nullptr},
      .red_children = {&t.red_needle.header, &t.red_ball.header, &t.red_window.header, nullptr},
      .bright_children = {&t.bright_needle.header, &t.bright_ball.header,
                          &t.bright_window.header, nullptr},
      .tree_order = {
          &t.face.header,
          &t.red_face.header,
          &t.red_needle.header,
          &t.red_ball.header,
          &t.red_window.header,
          &t.bright_face.header,
          &t.bright_needle.header,
          &t.bright_ball.header,
          &t.bright_window.header,
          &t.needle.header,
          &t.ball.header,
          &t.window.header,
          nullptr,
      },
  };
}

extern CoordTree coord1_tree;
extern CoordTree coord2_tree;
constinit CoordTree coord1_tree = make_coord_tree(coord1_tree, &coord1_gauge.header);
constinit CoordTree coord2_tree = make_coord_tree(coord2_tree, &coord2_gauge.header);

}  // namespace

constinit NamedGaugeHeader coord1_gauge = gauge_header(
    coord1_gauge, "coord1", coord1_tree.tree_order, kCoordSizeX, coord_mouse_table, coord1_service);
constinit NamedGaugeHeader coord2_gauge = gauge_header(
    coord2_gauge, "coord2", coord2_tree.tree_order, kCoordSizeX, coord_mouse_table, coord2_service);
