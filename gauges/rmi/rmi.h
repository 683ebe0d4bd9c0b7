// The radio magnetic indicator "rmi": a compass card with two bearing pointers over it, each
// turning towards its target by at most 10 degrees per powered update, and two selector
// knobs that switch each pointer between its own bearing source and the common one, with a
// click. Inputs: tokens 550, 59, 39 and 84, "Electricity", "LIGHT_left", "LIGHT_back".
#pragma once

#include "module/gauge_header.h"
#include "module/lighting_variant.h"
#include "module/tree.h"
#include "module/system_interfaces.h"

extern NamedGaugeHeader rmi_gauge;

extern const FailureRecord rmi_failures[2];
extern const MouseRect rmi_mouse_table[9];

#pragma pack(push, 4)
// The RMI's own token records, in this order; refreshed by rmi_service before every read.
struct RmiTokens {
  ModuleVar bearing_1;       // 550: pointer 1's own source
  ModuleVar bearing_2;       // 59:  pointer 2's own source
  ModuleVar heading;         // 84:  the card's source
  ModuleVar bearing_common;  // 39:  either pointer may be switched to it
};
#pragma pack(pop)
static_assert(sizeof(RmiTokens) == 4 * sizeof(ModuleVar), "stored contiguously");
extern RmiTokens rmi_tokens;

// Displayed angles in degrees, 0 .. 360; module-wide, kept across closing the gauge.
extern double rmi_card_angle;
extern double rmi_pointer_1_angle;
extern double rmi_pointer_2_angle;

// Selector states, 0 or 1: 1 shows the pointer's own source, 0 the common one.
extern int32_t rmi_selector_1;  // left knob, pointer 1; 0 at load
extern int32_t rmi_selector_2;  // right knob, pointer 2; 1 at load

// The click sound's buffer between service codes 2 and 12; null when there is none.
extern IDirectSoundBuffer* rmi_click_buffer;

// Update callbacks: the element is not read.
namespace body {
double rmi_card_value(ElementHeader* element);
double rmi_pointer_1_value(ElementHeader* element);
double rmi_pointer_2_value(ElementHeader* element);
double rmi_selector_1_value(ElementHeader* element);
double rmi_selector_2_value(ElementHeader* element);
}  // namespace body
inline constexpr auto rmi_card_value = host_entry<body::rmi_card_value>;
inline constexpr auto rmi_pointer_1_value = host_entry<body::rmi_pointer_1_value>;
inline constexpr auto rmi_pointer_2_value = host_entry<body::rmi_pointer_2_value>;
inline constexpr auto rmi_selector_1_value = host_entry<body::rmi_selector_1_value>;
inline constexpr auto rmi_selector_2_value = host_entry<body::rmi_selector_2_value>;

// Mouse handlers of the knobs: a click, then the selector flips. Both return 0.
namespace body {
int32_t rmi_left_knob_click(uint32_t ignored_1, uint32_t ignored_2);
int32_t rmi_right_knob_click(uint32_t ignored_1, uint32_t ignored_2);
}  // namespace body
inline constexpr auto rmi_left_knob_click = host_entry<body::rmi_left_knob_click>;
inline constexpr auto rmi_right_knob_click = host_entry<body::rmi_right_knob_click>;

namespace body {
void rmi_service(GaugeHeader* gauge, uint32_t service_code, uint32_t extra);
}  // namespace body
inline constexpr auto rmi_service = host_entry<body::rmi_service>;

// The powered update of the three displayed angles: each steps towards its target, then all
// three are normalised.
void rmi_step_angles();
// Service code 2 and 12: the click sound set up with the module's instance handle (any sound
// of an earlier set-up released first), released.
void rmi_set_up_click(HMODULE module);
void rmi_release_click();

constexpr uint32_t kRmiSizeX = 236;

// The parts of the tree in tree order: the background (the root, in no copy); the selector
// knobs, in a day copy that the plain and the red variant share and in a bright one; the card
// group (a card with pointer 1 below it and pointer 2 below that), one copy per variant.
enum RmiPart : int {
  kRmiBackground,
  kRmiLeftSelector,
  kRmiRightSelector,
  kRmiCard,
  kRmiPointer1,
  kRmiPointer2,
  kRmiParts,
};

// The lighting variants a row is shown in, one bit each: an RMI row's copy, as the day knobs
// serve two variants.
using RmiVariants = uint32_t;
constexpr RmiVariants rmi_in(LightingVariant variant) {
  return RmiVariants{1} << static_cast<int>(variant);
}
constexpr RmiVariants kRmiInNoVariant = 0;
constexpr RmiVariants kRmiDayVariants =
    rmi_in(LightingVariant::kPlain) | rmi_in(LightingVariant::kRed);

constexpr int kRmiKnobCopies = 2;                  // day, bright
constexpr int kRmiCardCopies = kLightingVariants;  // plain, red, bright
constexpr int kRmiElementCount =
    1 + kRmiKnobCopies * (kRmiCard - kRmiLeftSelector) + kRmiCardCopies * (kRmiParts - kRmiCard);
static_assert(kRmiElementCount == 14);

using RmiRow = TreeRow<RmiVariants, RmiPart>;

// What each row of the tree is: the background; the day knobs; the plain and the red card
// groups; the bright knobs; the bright card group.
constexpr std::array<RmiRow, kRmiElementCount> rmi_rows() {
  constexpr RmiVariants kPlain = rmi_in(LightingVariant::kPlain);
  constexpr RmiVariants kRed = rmi_in(LightingVariant::kRed);
  constexpr RmiVariants kBright = rmi_in(LightingVariant::kBright);
  return RowTable<RmiVariants, RmiPart, kRmiElementCount>()
      .then(kRmiInNoVariant, kRmiBackground)
      .then_parts(kRmiDayVariants, kRmiLeftSelector, kRmiRightSelector)
      .then_parts(kPlain, kRmiCard, kRmiPointer2)
      .then_parts(kRed, kRmiCard, kRmiPointer2)
      .then_parts(kBright, kRmiLeftSelector, kRmiRightSelector)
      .then_parts(kBright, kRmiCard, kRmiPointer2)
      .rows();
}

inline constexpr std::array<RmiRow, kRmiElementCount> kRmiRows = rmi_rows();

constexpr uint32_t kRmiHelpId = 0xAB5A;
constexpr double kRmiMaxStep = 10.0;  // degrees per powered update
constexpr double kRmiPointerOffset =
    90.0;  // pointers are drawn pointing right, bearings count from the top
constexpr LONG kRmiClickVolume = -1000;  // hundredths of a decibel: 10 dB below full
constexpr char kRmiClickSound[] = "SND_CLICK";
