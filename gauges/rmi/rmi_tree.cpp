// The RMI's records: its one tree (hidden background root; day knobs shared by the plain and
// red variants; bright knobs; three card groups of card > pointer 1 > pointer 2), its
// failure list, its mouse table, its token records and its gauge header.
#include "rmi.h"

#include "module/element_builders.h"
#include "module/gauges.h"
#include "module/tokens.h"
#include "resources/rmi_pictures.h"

constexpr uint32_t kRmiFailureKey = 11;
constexpr uint32_t kRmiFailureAction = 1;
constinit const FailureRecord rmi_failures[2] = {
    {kRmiFailureKey, kRmiFailureAction, 0},
    kFailureListEnd,
};

namespace {
constexpr int32_t kHandCursor = 5;   // over the knobs
constexpr int32_t kPlainCursor = 0;  // over the boxes without a handler
}  // namespace

constinit const MouseRect rmi_mouse_table[9] = {
    kMouseOutermostRegion,
    mouse_region(0, 0, 236, 212, kRmiHelpId),
    mouse_action(0, 0, 232, 200, kPlainCursor, nullptr),     // the card area
    mouse_action(60, 152, 116, 60, kPlainCursor, nullptr),   // between the knobs, below the card
    mouse_action(0, 152, 60, 60, kHandCursor, rmi_left_knob_click),
    mouse_action(176, 152, 60, 60, kHandCursor, rmi_right_knob_click),
    kMouseRegionEnd,
    kMouseRegionEnd,
    kMouseTableEnd,
};

constinit RmiTokens rmi_tokens = {
    token_variable(token::kRmiBearing1),
    token_variable(token::kRmiBearing2),
    token_variable(token::kHeading),
    token_variable(token::kCommonBearing),
};

namespace {

constexpr Point kOrigin = {0, 0};
constexpr Point kCentre = {119, 100};      // the card and both pointers turn about it
constexpr Point kCardHub = {100, 100};
constexpr Point kPointerHub = {100, 16};
constexpr Point kLeftKnobPlace = {0, 152};
constexpr Point kRightKnobPlace = {176, 152};
constexpr uint32_t kKnobPictures = 2;      // id: facing the centre, id + 1: facing up
constexpr uint32_t kNoToken = 0;

struct RmiTree {
  StaticImageElement background;        // R        never shown
  IconElement left_selector;            // R.0      plain and red
  IconElement right_selector;           // R.1      plain and red
  NeedleElement card;                   // R.2      plain
  NeedleElement pointer_1;              // R.2.0    plain
  NeedleElement pointer_2;              // R.2.0.0  plain
  NeedleElement red_card;               // R.3      red
  NeedleElement red_pointer_1;          // R.3.0    red
  NeedleElement red_pointer_2;          // R.3.0.0  red
  IconElement bright_left_selector;     // R.4      bright
  IconElement bright_right_selector;    // R.5      bright
  NeedleElement bright_card;            // R.6      bright
  NeedleElement bright_pointer_1;       // R.6.0    bright
  NeedleElement bright_pointer_2;       // R.6.0.0  bright
  ElementHeader* const background_children[8];
  ElementHeader* const card_children[2];
  ElementHeader* const pointer_1_children[2];
  ElementHeader* const red_card_children[2];
  ElementHeader* const red_pointer_1_children[2];
  ElementHeader* const bright_card_children[2];
  ElementHeader* const bright_pointer_1_children[2];
  // Every element in tree order, then null. Its first cell is the header's root cell.
  ElementHeader* const tree_order[15];
};

// A needle that only shows what its callback returns: no table, needle_param 0.
constexpr NeedleFields shown_by(UpdateCallback update, uint32_t token = kNoToken) {
  return {token, update, nullptr, 0, 0};
}

constexpr RmiTree make_rmi_tree(RmiTree& t, GaugeHeader* g) {
  using namespace rmi_pic;
  const FailureRecord* f = rmi_failures;
  return {
      // element = builder({picture, position, pivot, image_flags, failures}, {gauge, children}, values)
      .background = static_image({kBackground, kOrigin, kNoPivot, 0x40000000, nullptr},
                                 {g, t.background_children}),
      .left_selector = icon({kLeftKnob, kLeftKnobPlace, kNoPivot, 0x00000003, nullptr},
                            {g, nullptr}, kNoToken, kKnobPictures, rmi_selector_1_value),
      .right_selector = icon({kRightKnob, kRightKnobPlace, kNoPivot, 0x00000003, nullptr},
                             {g, nullptr}, kNoToken, kKnobPictures, rmi_selector_2_value),
      // The plain card's variable names the heading; its callback does not read it.
      .card = needle({kCard, kCentre, kCardHub, 0x00000003, f}, {g, t.card_children},
                     shown_by(rmi_card_value, token::kHeading)),
      .pointer_1 = needle({kPointer1, kCentre, kPointerHub, 0x00000083, f},
                          {g, t.pointer_1_children}, shown_by(rmi_pointer_1_value)),
      .pointer_2 = needle({kPointer2, kCentre, kPointerHub, 0x00000083, f}, {g, nullptr},
                          shown_by(rmi_pointer_2_value)),
      .red_card = needle({kRedCard, kCentre, kCardHub, 0x40000007, f}, {g, t.red_card_children},
                         shown_by(rmi_card_value)),
      .red_pointer_1 = needle({kRedPointer1, kCentre, kPointerHub, 0x40000087, f},
                              {g, t.red_pointer_1_children}, shown_by(rmi_pointer_1_value)),
      .red_pointer_2 = needle({kRedPointer2, kCentre, kPointerHub, 0x40000087, f}, {g, nullptr},
                              shown_by(rmi_pointer_2_value)),
      .bright_left_selector = icon({kBrightLeftKnob, kLeftKnobPlace, kNoPivot, 0x40000007, nullptr},
                                   {g, nullptr}, kNoToken, kKnobPictures, rmi_selector_1_value),
      .bright_right_selector =
          icon({kBrightRightKnob, kRightKnobPlace, kNoPivot, 0x40000007, nullptr}, {g, nullptr},
               kNoToken, kKnobPictures, rmi_selector_2_value),
      .bright_card = needle({kCard, kCentre, kCardHub, 0x40000007, f}, {g, t.bright_card_children},
                            shown_by(rmi_card_value)),
      .bright_pointer_1 = needle({kPointer1, kCentre, kPointerHub, 0x40000087, f},
                                 {g, t.bright_pointer_1_children}, shown_by(rmi_pointer_1_value)),
      .bright_pointer_2 = needle({kPointer2, kCentre, kPointerHub, 0x40000087, f}, {g, nullptr},
                                 shown_by(rmi_pointer_2_value)),
      .background_children = {&t.left_selector.header, &t.right_selector.header, &t.card.header,
                              &t.red_card.header, &t.bright_left_selector.header,
                              &t.bright_right_selector.header, &t.bright_card.header, nullptr},
      .card_children = {&t.pointer_1.header, nullptr},
      .pointer_1_children = {&t.pointer_2.header, nullptr},
      .red_card_children = {&t.red_pointer_1.header, nullptr},
      .red_pointer_1_children = {&t.red_pointer_2.header, nullptr},
      .bright_card_children = {&t.bright_pointer_1.header, nullptr},
      .bright_pointer_1_children = {&t.bright_pointer_2.header, nullptr},
      .tree_order = {
          &t.background.header,
          &t.left_selector.header,
          &t.right_selector.header,
          &t.card.header,
          &t.pointer_1.header,
          &t.pointer_2.header,
          &t.red_card.header,
          &t.red_pointer_1.header,
          &t.red_pointer_2.header,
          &t.bright_left_selector.header,
          &t.bright_right_selector.header,
          &t.bright_card.header,
          &t.bright_pointer_1.header,
          &t.bright_pointer_2.header,
          nullptr,
      },
  };
}

extern RmiTree rmi_tree;
constinit RmiTree rmi_tree = make_rmi_tree(rmi_tree, &rmi_gauge.header);

}  // namespace

constinit NamedGaugeHeader rmi_gauge =
    gauge_header(rmi_gauge, "rmi", rmi_tree.tree_order, kRmiSizeX, rmi_mouse_table, rmi_service);
