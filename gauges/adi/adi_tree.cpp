// The attitude director indicator's records: one tree table, instantiated once per gauge so
// each gauge owns its elements, plus the failure lists and the mouse table both gauges share.
#include "adi.h"

#include "module/element_builders.h"
#include "module/gauges.h"
#include "module/tokens.h"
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
constexpr double kBallPitchScale = 2.0;       // px per degree, as the ladder is drawn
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

// One builder per element of a variant: the copies differ only in picture and image_flags.
constexpr StaticImageElement background(uint32_t picture, uint32_t flags, TreePlace place) {
  return static_image({picture, kFaceOrigin, kNoPivot, flags, nullptr}, place);
}

constexpr StaticImageElement localizer_scale(uint32_t picture, uint32_t flags, TreePlace place) {
  return static_image({picture, kLocalizerPlace, kNoPivot, flags, adi_navigation_failures}, place);
}

constexpr MovingImageElement localizer_pointer(uint32_t picture, uint32_t flags, TreePlace place) {
  return moving_image({picture, kLocalizerPlace, kNoPivot, flags, adi_navigation_failures}, place,
                      kLocalizerTravel, kNoTravel);
}

constexpr StaticImageElement glideslope_scale(uint32_t picture, uint32_t flags, TreePlace place) {
  return static_image({picture, kGlideslopeScalePlace, kNoPivot, flags, adi_navigation_failures},
                      place);
}

constexpr MovingImageElement glideslope_pointer(uint32_t picture, uint32_t flags,
                                                TreePlace place) {
  return moving_image(
      {picture, kGlideslopePointerPlace, kNoPivot, flags, adi_navigation_failures}, place,
      kNoTravel, kGlideslopeTravel);
}

constexpr StaticImageElement speed_scale(uint32_t picture, uint32_t flags, TreePlace place) {
  return static_image({picture, kSpeedScalePlace, kNoPivot, flags, adi_speed_failures}, place);
}

constexpr MovingImageElement speed_pointer(uint32_t picture, uint32_t flags, TreePlace place) {
  return moving_image({picture, kSpeedPointerPlace, kNoPivot, flags, adi_speed_failures}, place,
                      kNoTravel, kSpeedTravel);
}

constexpr MovingImageElement inclinometer_ball(uint32_t picture, uint32_t flags,
                                               TreePlace place) {
  return moving_image({picture, kInclinometerPlace, kNoPivot, flags, nullptr}, place,
                      kInclinometerTravel, kNoTravel);
}

constexpr SpriteElement attitude_ball(uint32_t picture, uint32_t flags, TreePlace place) {
  return sprite({picture, kBallWindowPlace, kCentre, flags, adi_attitude_failures}, place,
                {0, kNoScale, nullptr}, {token::kPitch, kBallPitchScale, adi_pitch_offset},
                {token::kBank, kBallRotationScale, nullptr});
}

constexpr NeedleElement bank_pointer(uint32_t picture, uint32_t flags, TreePlace place) {
  return needle({picture, kCentre, kBankPointerHub, flags, adi_attitude_failures}, place,
                {token::kBank, adi_bank_angle, nullptr, 0, 0});
}

constexpr MovingImageElement fd_bank_bar(uint32_t picture, uint32_t flags, TreePlace place) {
  return moving_image({picture, kFdBankBarPlace, kNoPivot, flags, adi_navigation_failures}, place,
                      kFdBankTravel, kNoTravel);
}

constexpr MovingImageElement fd_pitch_bar(uint32_t picture, uint32_t flags, TreePlace place) {
  return moving_image({picture, kFdPitchBarPlace, kNoPivot, flags, adi_navigation_failures},
                      place, kNoTravel, kFdPitchTravel);
}

// One member per element in tree order (row i of the table is hidden bit i), then the
// children arrays. The lamp belongs to no variant and carries the plain scales.
struct AdiTree {
  StaticImageElement background;                // R          plain
  IconElement lamp;                             // R.0        all variants
  StaticImageElement localizer_scale;           // R.0.0      plain
  MovingImageElement localizer_pointer;         // R.0.0.0    plain
  StaticImageElement glideslope_scale;          // R.0.1      plain
  MovingImageElement glideslope_pointer;        // R.0.1.0    plain
  StaticImageElement speed_scale;               // R.0.2      plain
  MovingImageElement speed_pointer;             // R.0.2.0    plain
  MovingImageElement inclinometer_ball;         // R.0.3      plain
  StaticImageElement red_background;            // R.1        red
  StaticImageElement red_localizer_scale;       // R.1.0      red
  MovingImageElement red_localizer_pointer;     // R.1.0.0    red
  StaticImageElement red_glideslope_scale;      // R.1.1      red
  MovingImageElement red_glideslope_pointer;    // R.1.1.0    red
  StaticImageElement red_speed_scale;           // R.1.2      red
  MovingImageElement red_speed_pointer;         // R.1.2.0    red
  MovingImageElement red_inclinometer_ball;     // R.1.3      red
  StaticImageElement bright_background;         // R.2        bright
  StaticImageElement bright_localizer_scale;    // R.2.0      bright
  MovingImageElement bright_localizer_pointer;  // R.2.0.0    bright
  StaticImageElement bright_glideslope_scale;   // R.2.1      bright
  MovingImageElement bright_glideslope_pointer; // R.2.1.0    bright
  StaticImageElement bright_speed_scale;        // R.2.2      bright
  MovingImageElement bright_speed_pointer;      // R.2.2.0    bright
  MovingImageElement bright_inclinometer_ball;  // R.2.3      bright
  SpriteElement attitude_ball;                  // R.3        plain
  NeedleElement bank_pointer;                   // R.3.0      plain
  MovingImageElement fd_bank_bar;               // R.3.0.0    plain
  MovingImageElement fd_pitch_bar;              // R.3.0.0.0  plain
  SpriteElement red_attitude_ball;              // R.4        red
  NeedleElement red_bank_pointer;               // R.4.0      red
  MovingImageElement red_fd_bank_bar;           // R.4.0.0    red
  MovingImageElement red_fd_pitch_bar;          // R.4.0.0.0  red
  SpriteElement bright_attitude_ball;           // R.5        bright
  NeedleElement bright_bank_pointer;            // R.5.0      bright
  MovingImageElement bright_fd_bank_bar;        // R.5.0.0    bright
  MovingImageElement bright_fd_pitch_bar;       // R.5.0.0.0  bright

  ElementHeader* const root_children[7];
  ElementHeader* const lamp_children[5];
  ElementHeader* const localizer_scale_children[2];
  ElementHeader* const glideslope_scale_children[2];
  ElementHeader* const speed_scale_children[2];
  ElementHeader* const red_background_children[5];
  ElementHeader* const red_localizer_scale_children[2];
  ElementHeader* const red_glideslope_scale_children[2];
  ElementHeader* const red_speed_scale_children[2];
  ElementHeader* const bright_background_children[5];
  ElementHeader* const bright_localizer_scale_children[2];
  ElementHeader* const bright_glideslope_scale_children[2];
  ElementHeader* const bright_speed_scale_children[2];
  ElementHeader* const attitude_ball_children[2];
  ElementHeader* const bank_pointer_children[2];
  ElementHeader* const fd_bank_bar_children[2];
  ElementHeader* const red_attitude_ball_children[2];
  ElementHeader* const red_bank_pointer_children[2];
  ElementHeader* const red_fd_bank_bar_children[2];
  ElementHeader* const bright_attitude_ball_children[2];
  ElementHeader* const bright_bank_pointer_children[2];
  ElementHeader* const bright_fd_bank_bar_children[2];
  // Every element in tree order, then null. Its first cell is the header's root cell.
  ElementHeader* const tree_order[38];
};

constexpr AdiTree make_adi_tree(AdiTree& t, GaugeHeader* g) {
  using namespace adi_pic;
  return {
      // element = builder(picture, image_flags, {gauge, children})
      .background = background(kFace, 0x00000011, {g, t.root_children}),
      .lamp = icon({kLamp, kLampPlace, kNoPivot, 0x40000007, nullptr}, {g, t.lamp_children}, 0,
                   kOneImage, nullptr),
      .localizer_scale =
          localizer_scale(kLocalizerScale, 0x00000003, {g, t.localizer_scale_children}),
      .localizer_pointer = localizer_pointer(kLocalizerPointer, 0x00000003, {g, nullptr}),
      .glideslope_scale =
          glideslope_scale(kVerticalScale, 0x00000003, {g, t.glideslope_scale_children}),
      .glideslope_pointer = glideslope_pointer(kGlideslopePointer, 0x00000003, {g, nullptr}),
      .speed_scale = speed_scale(kVerticalScale, 0x00000003, {g, t.speed_scale_children}),
      .speed_pointer = speed_pointer(kSpeedPointer, 0x00000003, {g, nullptr}),
      .inclinometer_ball = inclinometer_ball(kInclinometerBall, 0x00000003, {g, nullptr}),

      .red_background = background(kRedFace, 0x40000005, {g, t.red_background_children}),
      .red_localizer_scale =
          localizer_scale(kRedLocalizerScale, 0x40000007, {g, t.red_localizer_scale_children}),
      .red_localizer_pointer = localizer_pointer(kRedLocalizerPointer, 0x40000007, {g, nullptr}),
      .red_glideslope_scale =
          glideslope_scale(kRedVerticalScale, 0x40000007, {g, t.red_glideslope_scale_children}),
      .red_glideslope_pointer =
          glideslope_pointer(kRedGlideslopePointer, 0x40000007, {g, nullptr}),
      .red_speed_scale =
          speed_scale(kRedVerticalScale, 0x40000007, {g, t.red_speed_scale_children}),
      .red_speed_pointer = speed_pointer(kRedSpeedPointer, 0x40000007, {g, nullptr}),
      .red_inclinometer_ball = inclinometer_ball(kRedInclinometerBall, 0x40000007, {g, nullptr}),

      .bright_background = background(kFace, 0x40000005, {g, t.bright_background_children}),
      .bright_localizer_scale =
          localizer_scale(kLocalizerScale, 0x40000007, {g, t.bright_localizer_scale_children}),
      .bright_localizer_pointer = localizer_pointer(kLocalizerPointer, 0x40000007, {g, nullptr}),
      .bright_glideslope_scale =
          glideslope_scale(kVerticalScale, 0x40000007, {g, t.bright_glideslope_scale_children}),
      .bright_glideslope_pointer =
          glideslope_pointer(kGlideslopePointer, 0x40000007, {g, nullptr}),
      .bright_speed_scale =
          speed_scale(kVerticalScale, 0x40000007, {g, t.bright_speed_scale_children}),
      .bright_speed_pointer = speed_pointer(kSpeedPointer, 0x40000007, {g, nullptr}),
      .bright_inclinometer_ball = inclinometer_ball(kInclinometerBall, 0x40000007, {g, nullptr}),

      .attitude_ball = attitude_ball(kBall, 0x00000083, {g, t.attitude_ball_children}),
      .bank_pointer = bank_pointer(kBankPointer, 0x00000083, {g, t.bank_pointer_children}),
      .fd_bank_bar = fd_bank_bar(kFdBankBar, 0x00000003, {g, t.fd_bank_bar_children}),
      .fd_pitch_bar = fd_pitch_bar(kFdPitchBar, 0x00000003, {g, nullptr}),

      .red_attitude_ball = attitude_ball(kRedBall, 0x40000084, {g, t.red_attitude_ball_children}),
      .red_bank_pointer =
          bank_pointer(kRedBankPointer, 0x40000087, {g, t.red_bank_pointer_children}),
      .red_fd_bank_bar = fd_bank_bar(kRedFdBankBar, 0x40000007, {g, t.red_fd_bank_bar_children}),
      .red_fd_pitch_bar = fd_pitch_bar(kRedFdPitchBar, 0x40000007, {g, nullptr}),

      .bright_attitude_ball =
          attitude_ball(kBall, 0x40000084, {g, t.bright_attitude_ball_children}),
      .bright_bank_pointer =
          bank_pointer(kBankPointer, 0x40000087, {g, t.bright_bank_pointer_children}),
      .bright_fd_bank_bar = fd_bank_bar(kFdBankBar, 0x40000007, {g, t.bright_fd_bank_bar_children}),
      .bright_fd_pitch_bar = fd_pitch_bar(kFdPitchBar, 0x40000007, {g, nullptr}),

      .root_children = {&t.lamp.header, &t.red_background.header, &t.bright_background.header,
                        &t.attitude_ball.header, &t.red_attitude_ball.header,
                        &t.bright_attitude_ball.header, nullptr},
      .lamp_children = {&t.localizer_scale.header, &t.glideslope_scale.header,
                        &t.speed_scale.header, &t.inclinometer_ball.header, nullptr},
      .localizer_scale_children = {&t.localizer_pointer.header, nullptr},
      .glideslope_scale_children = {&t.glideslope_pointer.header, nullptr},
      .speed_scale_children = {&t.speed_pointer.header, nullptr},
      .red_background_children = {&t.red_localizer_scale.header, &t.red_glideslope_scale.header,
                                  &t.red_speed_scale.header, &t.red_inclinometer_ball.header,
                                  nullptr},
      .red_localizer_scale_children = {&t.red_localizer_pointer.header, nullptr},
      .red_glideslope_scale_children = {&t.red_glideslope_pointer.header, nullptr},
      .red_speed_scale_children = {&t.red_speed_pointer.header, nullptr},
      .bright_background_children = {&t.bright_localizer_scale.header,
                                     &t.bright_glideslope_scale.header,
                                     &t.bright_speed_scale.header,
                                     &t.bright_inclinometer_ball.header, nullptr},
      .bright_localizer_scale_children = {&t.bright_localizer_pointer.header, nullptr},
      .bright_glideslope_scale_children = {&t.bright_glideslope_pointer.header, nullptr},
      .bright_speed_scale_children = {&t.bright_speed_pointer.header, nullptr},
      .attitude_ball_children = {&t.bank_pointer.header, nullptr},
      .bank_pointer_children = {&t.fd_bank_bar.header, nullptr},
      .fd_bank_bar_children = {&t.fd_pitch_bar.header, nullptr},
      .red_attitude_ball_children = {&t.red_bank_pointer.header, nullptr},
      .red_bank_pointer_children = {&t.red_fd_bank_bar.header, nullptr},
      .red_fd_bank_bar_children = {&t.red_fd_pitch_bar.header, nullptr},
      .bright_attitude_ball_children = {&t.bright_bank_pointer.header, nullptr},
      .bright_bank_pointer_children = {&t.bright_fd_bank_bar.header, nullptr},
      .bright_fd_bank_bar_children = {&t.bright_fd_pitch_bar.header, nullptr},
      .tree_order = {
          &t.background.header,
          &t.lamp.header,
          &t.localizer_scale.header,
          &t.localizer_pointer.header,
          &t.glideslope_scale.header,
          &t.glideslope_pointer.header,
          &t.speed_scale.header,
          &t.speed_pointer.header,
          &t.inclinometer_ball.header,
          &t.red_background.header,
          &t.red_localizer_scale.header,
          &t.red_localizer_pointer.header,
          &t.red_glideslope_scale.header,
          &t.red_glideslope_pointer.header,
          &t.red_speed_scale.header,
          &t.red_speed_pointer.header,
          &t.red_inclinometer_ball.header,
          &t.bright_background.header,
          &t.bright_localizer_scale.header,
          &t.bright_localizer_pointer.header,
          &t.bright_glideslope_scale.header,
          &t.bright_glideslope_pointer.header,
          &t.bright_speed_scale.header,
          &t.bright_speed_pointer.header,
          &t.bright_inclinometer_ball.header,
          &t.attitude_ball.header,
          &t.bank_pointer.header,
          &t.fd_bank_bar.header,
          &t.fd_pitch_bar.header,
          &t.red_attitude_ball.header,
          &t.red_bank_pointer.header,
          &t.red_fd_bank_bar.header,
          &t.red_fd_pitch_bar.header,
          &t.bright_attitude_ball.header,
          &t.bright_bank_pointer.header,
          &t.bright_fd_bank_bar.header,
          &t.bright_fd_pitch_bar.header,
          nullptr,
      },
  };
}

extern AdiTree adi1_tree;
extern AdiTree adi2_tree;
constinit AdiTree adi1_tree = make_adi_tree(adi1_tree, &adi1_gauge.header);
constinit AdiTree adi2_tree = make_adi_tree(adi2_tree, &adi2_gauge.header);

}  // namespace

constinit NamedGaugeHeader adi1_gauge = gauge_header(adi1_gauge, "adi1", adi1_tree.tree_order,
                                                     kAdiSizeX, adi_mouse_table, adi1_service);
constinit NamedGaugeHeader adi2_gauge = gauge_header(adi2_gauge, "adi2", adi2_tree.tree_order,
                                                     kAdiSizeX, adi_mouse_table, adi2_service);
