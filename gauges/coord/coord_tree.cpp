// The turn coordinator's records: one tree table, instantiated once per gauge so each gauge
// owns its elements, plus the table, failure list and mouse table both gauges share.
#include "coord.h"

#include "module/element_builders.h"
#include "module/gauges.h"
#include "module/tokens.h"
#include "module/tree.h"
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

// clang-format off
constinit const MouseRect coord_mouse_table[5] = {
    kMouseOutermostRegion,
    mouse_region(50, 0, 200, 240, kCoordHelpId),
    kMouseRegionEnd,
    kMouseRegionEnd,
    kMouseTableEnd,
};
// clang-format on

namespace {

// needle_param of the plain needle and of the lit ones.
constexpr int32_t kPlainNeedleParam = 6;
constexpr int32_t kLitNeedleParam = 12;
constexpr Point kFaceOrigin = {0, 0};
constexpr Point kCentre = {150, 150};
constexpr Point kNeedleHub = {12, 14};
constexpr Point kBallPlace = {140, 205};
constexpr Point kWindowPlace = {218, 118};
constexpr double kBallScale = 0.585938;
constexpr uint32_t kOneImage = 1;

// The parts below a copy's face, in the order of CoordPart.
struct CoordParts {
  NeedleElement needle;  // .0
  SliderElement ball;    // .1
  IconElement window;    // .2
};

// A lit copy: its face with its parts below it.
struct CoordLitCopy {
  StaticImageElement face;  // R.n
  CoordParts parts;         // R.n.0 ...
};

// One gauge's tree: the plain face is the root, the lit copies hang from it, then the plain
// copy's own parts.
struct CoordTree {
  StaticImageElement face;  // R      plain
  CoordLitCopy red;         // R.0 ...
  CoordLitCopy bright;      // R.1 ...
  CoordParts plain;         // R.2, R.3, R.4
  ElementHeader* const face_children[6];
  ElementHeader* const red_children[4];
  ElementHeader* const bright_children[4];

  constexpr ElementHeader* root() { return &face.header; }
};

constexpr LightingCopy kRedCopy = {coord_pic::red, true};
constexpr LightingCopy kBrightCopy = {same_picture, true};

// image_flags of the plain copy, by the elements that carry them.
constexpr uint32_t kFaceFlags = kFlagBit0;
constexpr uint32_t kNeedleFlags = kFlagBit0 | kFlagBit1 | kFlagBit7;
constexpr uint32_t kBallFlags = kFlagBit0 | kFlagBit1;
constexpr uint32_t kWindowFlags = kFlagBit1;

constexpr StaticImageElement make_coord_face(GaugeHeader* g, ElementHeader* const* children,
                                             const LightingCopy& copy) {
  return static_image(copy.row(coord_pic::kFace, kFaceOrigin, kNoPivot, kFaceFlags, coord_failures),
                      {g, children});
}

constexpr CoordParts make_coord_parts(GaugeHeader* g, const LightingCopy& copy) {
  using namespace coord_pic;
  const FailureRecord* f = coord_failures;
  const int32_t needle_param = copy.lit ? kLitNeedleParam : kPlainNeedleParam;
  return {
      // element = builder(copy.row(picture, position, pivot, plain image_flags, failures),
      //                   {gauge, children}, values)
      .needle = needle(copy.row(kNeedle, kCentre, kNeedleHub, kNeedleFlags, f), {g, nullptr},
                       {token::kTurnRate, coord_turn_value, coord_turn_table, 4, needle_param}),
      .ball = slider(copy.row(kBall, kBallPlace, kNoPivot, kBallFlags, nullptr), {g, nullptr},
                     token::kInclinometer, kBallScale),
      .window = icon(copy.row(kWindowIcon, kWindowPlace, kNoPivot, kWindowFlags, nullptr),
                     {g, nullptr}, token::kCoordWindow, kOneImage, nullptr),
  };
}

constexpr CoordLitCopy make_coord_lit_copy(GaugeHeader* g, ElementHeader* const* face_children,
                                           const LightingCopy& copy) {
  return {make_coord_face(g, face_children, copy), make_coord_parts(g, copy)};
}

constexpr CoordTree make_coord_tree(CoordTree& t, GaugeHeader* g) {
  return {
      .face = make_coord_face(g, t.face_children, kPlainCopy),
      .red = make_coord_lit_copy(g, t.red_children, kRedCopy),
      .bright = make_coord_lit_copy(g, t.bright_children, kBrightCopy),
      .plain = make_coord_parts(g, kPlainCopy),
      .face_children = {&t.red.face.header, &t.bright.face.header, &t.plain.needle.header,
                        &t.plain.ball.header, &t.plain.window.header, nullptr},
      .red_children = {&t.red.parts.needle.header, &t.red.parts.ball.header,
                       &t.red.parts.window.header, nullptr},
      .bright_children = {&t.bright.parts.needle.header, &t.bright.parts.ball.header,
                          &t.bright.parts.window.header, nullptr},
  };
}

// The records of one copy: its face and the parts below it.
struct CoordCopyRecords {
  StaticImageElement& face;
  CoordParts& parts;
};

constexpr CoordCopyRecords copy_records(CoordTree& t, LightingVariant copy) {
  switch (copy) {
    case LightingVariant::kRed: return {t.red.face, t.red.parts};
    case LightingVariant::kBright: return {t.bright.face, t.bright.parts};
    case LightingVariant::kPlain: break;
  }
  return {t.face, t.plain};
}

// The record that a row of coord.h's table names: each part with its member, so the build
// checks the part's place in the table against the member's in the tree.
constexpr ElementHeader* coord_element(CoordTree& t, const CoordRow& row) {
  const auto [face, parts] = copy_records(t, row.copy);
  switch (row.part) {
    case kCoordFace: return &face.header;
    case kCoordTurnNeedle: return &parts.needle.header;
    case kCoordBall: return &parts.ball.header;
    case kCoordWindow: return &parts.window.header;
    case kCoordParts: break;
  }
  return nullptr;
}

constinit GaugeTree<CoordTree, kCoordElementCount> coord1_tree(&coord1_gauge.header,
                                                               make_coord_tree, kCoordRows,
                                                               coord_element);
constinit GaugeTree<CoordTree, kCoordElementCount> coord2_tree(&coord2_gauge.header,
                                                               make_coord_tree, kCoordRows,
                                                               coord_element);

}  // namespace

constinit NamedGaugeHeader coord1_gauge =
    gauge_header(coord1_gauge, "coord1", coord1_tree.tree_order.data(), kCoordSizeX,
                 coord_mouse_table, coord1_service);
constinit NamedGaugeHeader coord2_gauge =
    gauge_header(coord2_gauge, "coord2", coord2_tree.tree_order.data(), kCoordSizeX,
                 coord_mouse_table, coord2_service);
