// Attitude director indicators "adi1" and "adi2": attitude ball, bank pointer, flight-director
// command bars, speed, glideslope and localizer pointers, inclinometer ball and a lamp, each
// (but the lamp) in three lighting variants. Warning pennants are painted on the face and come
// into view when the scale covering them is hidden.
//
// Inputs: element variables (tokens 40, 41, 61, 69, 78, 80, 793, 794, filled by the host),
// module-level tokens 31, 44, 40, 614, 615, 65, 116, 78, 80, 105, 106, 111 and the named
// variables "LIGHT_back", "LIGHT_left"/"LIGHT_FO", "Electricity", "FlightDirector",
// "AUTOPILOT_bank". Outputs: the callbacks' values and the hidden bits of each gauge's tree.
#pragma once

#include <iterator>

#include "module/gauge_header.h"
#include "module/lighting_variant.h"
#include "module/tree.h"

// The records both gauges share.
extern const FailureRecord adi_attitude_failures[3];
extern const FailureRecord adi_navigation_failures[2];
extern const FailureRecord adi_speed_failures[2];
extern const MouseRect adi_mouse_table[13];

// Update callbacks, shared by every variant of both gauges.
namespace body {
double adi_pitch_offset(ElementHeader* ball);            // ball update_y
double adi_bank_angle(ElementHeader* bank_pointer);      // needle update
double adi_glideslope_position(ElementHeader* pointer);  // update_y
double adi_speed_deviation(ElementHeader* pointer);      // update_y
double adi_fd_pitch_position(ElementHeader* pitch_bar);  // update_y
double adi_fd_bank_position(ElementHeader* bank_bar);    // update_x
}  // namespace body
inline constexpr auto adi_pitch_offset = host_entry<body::adi_pitch_offset>;
inline constexpr auto adi_bank_angle = host_entry<body::adi_bank_angle>;
inline constexpr auto adi_glideslope_position = host_entry<body::adi_glideslope_position>;
inline constexpr auto adi_speed_deviation = host_entry<body::adi_speed_deviation>;
inline constexpr auto adi_fd_pitch_position = host_entry<body::adi_fd_pitch_position>;
inline constexpr auto adi_fd_bank_position = host_entry<body::adi_fd_bank_position>;

namespace body {
void adi1_service(GaugeHeader* gauge, uint32_t service_code, uint32_t extra);
void adi2_service(GaugeHeader* gauge, uint32_t service_code, uint32_t extra);
}  // namespace body
inline constexpr auto adi1_service = host_entry<body::adi1_service>;
inline constexpr auto adi2_service = host_entry<body::adi2_service>;

constexpr uint32_t kAdiSizeX = 179;  // width of the face picture

// The parts of one lighting copy in tree order: its face; the lamp, which belongs to no copy
// and stands among the plain copy's rows, below the root and above the plain scales; the
// scales, each scale with its pointer below it, which hang from the lamp in the plain copy and
// from the copy's face in the lit ones; the attitude group, a chain of single children.
enum AdiPart : int {
  kAdiFace,
  kAdiLamp,
  kAdiLocalizerScale,
  kAdiLocalizerPointer,
  kAdiGlideslopeScale,
  kAdiGlideslopePointer,
  kAdiSpeedScale,
  kAdiSpeedPointer,
  kAdiInclinometerBall,
  kAdiAttitudeBall,
  kAdiBankPointer,
  kAdiFdBankBar,
  kAdiFdPitchBar,
  kAdiParts,
};

// The copies in tree order.
constexpr LightingVariant kAdiCopies[] = {LightingVariant::kPlain, LightingVariant::kRed,
                                          LightingVariant::kBright};
constexpr int kAdiCopyRows = kAdiParts - 1;  // every part but the lamp
constexpr int kAdiElementCount = std::size(kAdiCopies) * kAdiCopyRows + 1;  // and the lamp
static_assert(kAdiElementCount == 37);

using AdiRow = TreeRow<LightingVariant, AdiPart>;

// What each row of the tree is: the plain face (the root), the lamp, the plain scales; the red
// face with its scales; the bright face with its scales; then the plain, red and bright
// attitude groups, which hang from the root.
constexpr std::array<AdiRow, kAdiElementCount> adi_rows() {
  RowTable<LightingVariant, AdiPart, kAdiElementCount> rows;
  for (LightingVariant copy : kAdiCopies) {
    rows.then(copy, kAdiFace);
    if (copy == LightingVariant::kPlain) rows.then(copy, kAdiLamp);
    rows.then_parts(copy, kAdiLocalizerScale, kAdiInclinometerBall);
  }
  for (LightingVariant copy : kAdiCopies) rows.then_parts(copy, kAdiAttitudeBall, kAdiFdPitchBar);
  return rows.rows();
}

inline constexpr std::array<AdiRow, kAdiElementCount> kAdiRows = adi_rows();
