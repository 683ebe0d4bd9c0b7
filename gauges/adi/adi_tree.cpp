// The attitude director indicator's records: one tree table, instantiated once per gauge so
// each gauge owns its elements, plus the failure lists and the mouse table both gauges share.
#include "adi.h"

#include "module/element_builders.h"
#include "module/gauges.h"
#include "module/tokens.h"
#include "module/tree.h"
#include "resources/adi_pictures.h"

constinit const FailureRecord adi_attitude_failures[3] = {{4, 0, 0}, {8, 0, 0}, kFailureListEnd};
constinit const FailureRecord adi_navigation_failures[2] = {{0xE, 3, 0}, kFailureListEnd};
constinit const FailureRecord adi_speed_failures[2] = {{6, 3, 0}, kFailureListEnd};

namespace {

// Help identifiers of the mouse regions.
constexpr uint32_t kAttitudeBallHelp = 0xAB0D;
constexpr uint32_t kGlideslopeScaleHelp = 0xAB32;  // the HSI's glideslope scale uses it too
constexpr uint32_t kLocalizerScaleHelp = 0xAB44;
constexpr uint32_t kInclinometerHelp = 0xAB61;
constexpr uint32_t kLampHelp = 0xAA09;

}  // namespace

// Help regions only; they lie about 20 px above the parts they name, the lamp's above the face.
// clang-format off
constinit const MouseRect adi_mouse_table[13] = {
    kMouseOutermostRegion,
    mouse_region(0, 0, 158, 138, kAttitudeBallHelp),
    kMouseRegionEnd,
    mouse_region(158, 53, 18, 64, kGlideslopeScaleHelp),
    kMouseRegionEnd,
    mouse_region(54, 138, 75, 15, kLocalizerScaleHelp),
    kMouseRegionEnd,
    mouse_region(54, 160, 75, 30, kInclinometerHelp),
    kMouseRegionEnd,
    mouse_region(155, -18, 33, 33, kLampHelp),
    kMouseRegionEnd,
    kMouseRegionEnd,
    kMouseTableEnd,
};
// clang-format on

namespace {

// Places on the 179 x 202 face; (89,96) is the centre of the ball window and of the bank scale.
constexpr Point kFaceOrigin = {0, 0};
constexpr Point kLampPlace = {165, 10};
constexpr Point kLocalizerPlace = {54, 158};  // scale and pointer window coincide
constexpr Point kGlideslopeScalePlace = {159, 72};
constexpr Point kGlideslopePointerPlace = {161, 72};
constexpr Point kSpeedScalePlace = {7, 72};
constexpr Point kSpeedPointerPlace = {9, 72};
constexpr Point kInclinometerPlace = {66, 189};
constexpr Point kBallWindowPlace = {31, 38};
constexpr Point kCentre = {89, 96};
constexpr Point kBankPointerHub = {4, 56};  // 43 px below the 13 px triangle
constexpr Point kFdBankBarPlace = {31, 61};
constexpr Point kFdPitchBarPlace = {54, 38};

constexpr uint32_t kOneImage = 1;
constexpr double kBallPitchScale = 2.0;  // px per degree, as the ladder is drawn
constexpr double kBallRotationScale = -1.0;
constexpr double kNoScale = 0.0;

// The travel of each moving element: token, range (value at one end, at the other), callback.
constexpr TravelAxis kLocalizerTravel = {token::kCourseDeviation, -127.0, 127.0, nullptr};
constexpr TravelAxis kGlideslopeTravel = {token::kGlideslopeDeviation, 20.0, 260.0,
                                          adi_glideslope_position};
constexpr TravelAxis kSpeedTravel = {token::kSpeed, -20.0, 20.0, adi_speed_deviation};
constexpr TravelAxis kInclinometerTravel = {token::kInclinometer, -127.0, 127.0, nullptr};
constexpr TravelAxis kFdBankTravel = {token::kFdBankCommand, 40.0, -47.0, adi_fd_bank_position};
constexpr TravelAxis kFdPitchTravel = {token::kFdPitchCommand, -30.0, 30.0, adi_fd_pitch_position};

// The scales of one copy, in the order of AdiPart.
struct AdiScales {
  StaticImageElement localizer_scale;     // .0
  MovingImageElement localizer_pointer;   // .0.0
  StaticImageElement glideslope_scale;    // .1
  MovingImageElement glideslope_pointer;  // .1.0
  StaticImageElement speed_scale;         // .2
  MovingImageElement speed_pointer;       // .2.0
  MovingImageElement inclinometer_ball;   // .3
};

struct AdiScaleLinks {
  ElementHeader* const parent_children[5];  // of the lamp or of a lit copy's face
  ElementHeader* const localizer_scale_children[2];
  ElementHeader* const glideslope_scale_children[2];
  ElementHeader* const speed_scale_children[2];
};

// A lit copy's face with its scales below it.
struct AdiLitFace {
  StaticImageElement background;  // R.n
  AdiScales scales;               // R.n.0 ...
};

// The attitude group of one copy, in the order of AdiPart.
struct AdiAttitude {
  SpriteElement attitude_ball;      // R.n
  NeedleElement bank_pointer;       // R.n.0
  MovingImageElement fd_bank_bar;   // R.n.0.0
  MovingImageElement fd_pitch_bar;  // R.n.0.0.0
};

struct AdiAttitudeLinks {
  ElementHeader* const attitude_ball_children[2];
  ElementHeader* const bank_pointer_children[2];
  ElementHeader* const fd_bank_bar_children[2];
};

// One gauge's tree, each element in tree order, then the children arrays. The lamp belongs to
// no copy and carries the plain scales.
struct AdiTree {
  StaticImageElement background;  // R      plain
  IconElement lamp;               // R.0    all copies
  AdiScales plain_scales;         // R.0.0 ...
  AdiLitFace red_face;            // R.1 ...
  AdiLitFace bright_face;         // R.2 ...
  AdiAttitude plain_attitude;     // R.3 ...
  AdiAttitude red_attitude;       // R.4 ...
  AdiAttitude bright_attitude;    // R.5 ...
  ElementHeader* const root_children[7];
  AdiScaleLinks plain_scale_links;
  AdiScaleLinks red_scale_links;
  AdiScaleLinks bright_scale_links;
  AdiAttitudeLinks plain_attitude_links;
  AdiAttitudeLinks red_attitude_links;
  AdiAttitudeLinks bright_attitude_links;

  constexpr ElementHeader* root() { return &background.header; }
};

constexpr LightingCopy kRedCopy = {adi_pic::red, true};
constexpr LightingCopy kBrightCopy = {same_picture, true};

// image_flags of the plain copy, by the elements that carry them; the face and the ball are
// the two whose lit copies do not follow the rule.
constexpr CopyFlags kFaceFlags = {kFlagBit0 | kFlagBit4, kFlagBit0 | kLit};
constexpr CopyFlags kBallFlags = {kFlagBit0 | kFlagBit1 | kFlagBit7, kFlagBit7 | kLit};
constexpr uint32_t kBankPointerFlags = kFlagBit0 | kFlagBit1 | kFlagBit7;
constexpr uint32_t kPartFlags = kFlagBit0 | kFlagBit1;  // scales, pointers, bars, the inclinometer
constexpr uint32_t kLampFlags = kHidden | kLit | kFlagBit0 | kFlagBit1;  // lit only by the service

constexpr StaticImageElement make_adi_face(GaugeHeader* g, ElementHeader* const* children,
                                           const LightingCopy& copy) {
  return static_image(copy.row(adi_pic::kFace, kFaceOrigin, kNoPivot, kFaceFlags, nullptr),
                      {g, children});
}

constexpr AdiScales make_adi_scales(const AdiScaleLinks& links, GaugeHeader* g,
                                    const LightingCopy& copy) {
  using namespace adi_pic;
  const FailureRecord* nav = adi_navigation_failures;
  const FailureRecord* speed = adi_speed_failures;
  return {
      // element = builder(copy.row(picture, position, pivot, plain image_flags, failures),
      //                   {gauge, children}, values)
      .localizer_scale =
          static_image(copy.row(kLocalizerScale, kLocalizerPlace, kNoPivot, kPartFlags, nav),
                       {g, links.localizer_scale_children}),
      .localizer_pointer =
          moving_image(copy.row(kLocalizerPointer, kLocalizerPlace, kNoPivot, kPartFlags, nav),
                       {g, nullptr}, kLocalizerTravel, kNoTravel),
      .glideslope_scale =
          static_image(copy.row(kVerticalScale, kGlideslopeScalePlace, kNoPivot, kPartFlags, nav),
                       {g, links.glideslope_scale_children}),
      .glideslope_pointer = moving_image(
          copy.row(kGlideslopePointer, kGlideslopePointerPlace, kNoPivot, kPartFlags, nav),
          {g, nullptr}, kNoTravel, kGlideslopeTravel),
      .speed_scale =
          static_image(copy.row(kVerticalScale, kSpeedScalePlace, kNoPivot, kPartFlags, speed),
                       {g, links.speed_scale_children}),
      .speed_pointer =
          moving_image(copy.row(kSpeedPointer, kSpeedPointerPlace, kNoPivot, kPartFlags, speed),
                       {g, nullptr}, kNoTravel, kSpeedTravel),
      .inclinometer_ball = moving_image(
          copy.row(kInclinometerBall, kInclinometerPlace, kNoPivot, kPartFlags, nullptr),
          {g, nullptr}, kInclinometerTravel, kNoTravel),
  };
}

constexpr AdiScaleLinks link_adi_scales(AdiScales& s) {
  return {{&s.localizer_scale.header, &s.glideslope_scale.header, &s.speed_scale.header,
           &s.inclinometer_ball.header, nullptr},
          {&s.localizer_pointer.header, nullptr},
          {&s.glideslope_pointer.header, nullptr},
          {&s.speed_pointer.header, nullptr}};
}

constexpr AdiAttitude make_adi_attitude(const AdiAttitudeLinks& links, GaugeHeader* g,
                                        const LightingCopy& copy) {
  using namespace adi_pic;
  const FailureRecord* attitude = adi_attitude_failures;
  const FailureRecord* nav = adi_navigation_failures;
  return {
      .attitude_ball = sprite(copy.row(kBall, kBallWindowPlace, kCentre, kBallFlags, attitude),
                              {g, links.attitude_ball_children}, {0, kNoScale, nullptr},
                              {token::kPitch, kBallPitchScale, adi_pitch_offset},
                              {token::kBank, kBallRotationScale, nullptr}),
      .bank_pointer =
          needle(copy.row(kBankPointer, kCentre, kBankPointerHub, kBankPointerFlags, attitude),
                 {g, links.bank_pointer_children}, {token::kBank, adi_bank_angle, nullptr, 0, 0}),
      .fd_bank_bar = moving_image(copy.row(kFdBankBar, kFdBankBarPlace, kNoPivot, kPartFlags, nav),
                                  {g, links.fd_bank_bar_children}, kFdBankTravel, kNoTravel),
      .fd_pitch_bar =
          moving_image(copy.row(kFdPitchBar, kFdPitchBarPlace, kNoPivot, kPartFlags, nav),
                       {g, nullptr}, kNoTravel, kFdPitchTravel),
  };
}

constexpr AdiAttitudeLinks link_adi_attitude(AdiAttitude& a) {
  return {{&a.bank_pointer.header, nullptr},
          {&a.fd_bank_bar.header, nullptr},
          {&a.fd_pitch_bar.header, nullptr}};
}

constexpr AdiLitFace make_adi_lit_face(const AdiScaleLinks& links, GaugeHeader* g,
                                       const LightingCopy& copy) {
  return {make_adi_face(g, links.parent_children, copy), make_adi_scales(links, g, copy)};
}

constexpr AdiTree make_adi_tree(AdiTree& t, GaugeHeader* g) {
  return {
      .background = make_adi_face(g, t.root_children, kPlainCopy),
      .lamp = icon({adi_pic::kLamp, kLampPlace, kNoPivot, kLampFlags, nullptr},
                   {g, t.plain_scale_links.parent_children}, 0, kOneImage, nullptr),
      .plain_scales = make_adi_scales(t.plain_scale_links, g, kPlainCopy),
      .red_face = make_adi_lit_face(t.red_scale_links, g, kRedCopy),
      .bright_face = make_adi_lit_face(t.bright_scale_links, g, kBrightCopy),
      .plain_attitude = make_adi_attitude(t.plain_attitude_links, g, kPlainCopy),
      .red_attitude = make_adi_attitude(t.red_attitude_links, g, kRedCopy),
      .bright_attitude = make_adi_attitude(t.bright_attitude_links, g, kBrightCopy),
      .root_children = {&t.lamp.header, &t.red_face.background.header,
                        &t.bright_face.background.header, &t.plain_attitude.attitude_ball.header,
                        &t.red_attitude.attitude_ball.header,
                        &t.bright_attitude.attitude_ball.header, nullptr},
      .plain_scale_links = link_adi_scales(t.plain_scales),
      .red_scale_links = link_adi_scales(t.red_face.scales),
      .bright_scale_links = link_adi_scales(t.bright_face.scales),
      .plain_attitude_links = link_adi_attitude(t.plain_attitude),
      .red_attitude_links = link_adi_attitude(t.red_attitude),
      .bright_attitude_links = link_adi_attitude(t.bright_attitude),
  };
}

// The records of one copy: its face, its scales and its attitude group.
struct AdiCopyRecords {
  StaticImageElement& face;
  AdiScales& scales;
  AdiAttitude& attitude;
};

constexpr AdiCopyRecords copy_records(AdiTree& t, LightingVariant copy) {
  switch (copy) {
    case LightingVariant::kRed: return {t.red_face.background, t.red_face.scales, t.red_attitude};
    case LightingVariant::kBright:
      return {t.bright_face.background, t.bright_face.scales, t.bright_attitude};
    case LightingVariant::kPlain: break;
  }
  return {t.background, t.plain_scales, t.plain_attitude};
}

// The record that a row of adi.h's table names: each part with its member, so the build
// checks the part's place in the table against the member's in the tree.
constexpr ElementHeader* adi_element(AdiTree& t, const AdiRow& row) {
  const auto [face, s, a] = copy_records(t, row.copy);
  switch (row.part) {
    case kAdiFace: return &face.header;
    case kAdiLamp: return &t.lamp.header;
    case kAdiLocalizerScale: return &s.localizer_scale.header;
    case kAdiLocalizerPointer: return &s.localizer_pointer.header;
    case kAdiGlideslopeScale: return &s.glideslope_scale.header;
    case kAdiGlideslopePointer: return &s.glideslope_pointer.header;
    case kAdiSpeedScale: return &s.speed_scale.header;
    case kAdiSpeedPointer: return &s.speed_pointer.header;
    case kAdiInclinometerBall: return &s.inclinometer_ball.header;
    case kAdiAttitudeBall: return &a.attitude_ball.header;
    case kAdiBankPointer: return &a.bank_pointer.header;
    case kAdiFdBankBar: return &a.fd_bank_bar.header;
    case kAdiFdPitchBar: return &a.fd_pitch_bar.header;
    case kAdiParts: break;
  }
  return nullptr;
}

constinit GaugeTree<AdiTree, kAdiElementCount> adi1_tree(&adi1_gauge.header, make_adi_tree,
                                                         kAdiRows, adi_element);
constinit GaugeTree<AdiTree, kAdiElementCount> adi2_tree(&adi2_gauge.header, make_adi_tree,
                                                         kAdiRows, adi_element);

}  // namespace

constinit NamedGaugeHeader adi1_gauge = gauge_header(
    adi1_gauge, "adi1", adi1_tree.tree_order.data(), kAdiSizeX, adi_mouse_table, adi1_service);
constinit NamedGaugeHeader adi2_gauge = gauge_header(
    adi2_gauge, "adi2", adi2_tree.tree_order.data(), kAdiSizeX, adi_mouse_table, adi2_service);
