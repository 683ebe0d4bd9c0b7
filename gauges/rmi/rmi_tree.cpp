// The RMI's records: its one tree (hidden background root; day knobs shared by the plain and
// red variants; bright knobs; three card groups of card > pointer 1 > pointer 2), its
// failure list, its mouse table, its token records and its gauge header.
#include "rmi.h"

#include "module/element_builders.h"
#include "module/gauges.h"
#include "module/tokens.h"
#include "module/tree.h"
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

// clang-format off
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
// clang-format on

constinit RmiTokens rmi_tokens = {
    token_variable(token::kRmiBearing1),
    token_variable(token::kRmiBearing2),
    token_variable(token::kHeading),
    token_variable(token::kCommonBearing),
};

namespace {

constexpr Point kOrigin = {0, 0};
constexpr Point kCentre = {119, 100};  // the card and both pointers turn about it
constexpr Point kCardHub = {100, 100};
constexpr Point kPointerHub = {100, 16};
constexpr Point kLeftKnobPlace = {0, 152};
constexpr Point kRightKnobPlace = {176, 152};
constexpr uint32_t kKnobPictures = 2;  // id: facing the centre, id + 1: facing up
constexpr uint32_t kNoToken = 0;

// The two selector knobs of one copy, in the order of RmiPart.
struct RmiKnobs {
  IconElement left_selector;   // R.n
  IconElement right_selector;  // R.n+1
};

// A card group in the order of RmiPart: card > pointer 1 > pointer 2.
struct RmiCards {
  NeedleElement card;       // R.n
  NeedleElement pointer_1;  // R.n.0
  NeedleElement pointer_2;  // R.n.0.0
};

struct RmiCardLinks {
  ElementHeader* const card_children[2];
  ElementHeader* const pointer_1_children[2];
};

struct RmiTree {
  StaticImageElement background;  // R        never shown
  RmiKnobs day_knobs;             // R.0, R.1 plain and red
  RmiCards plain;                 // R.2 ...  plain
  RmiCards red;                   // R.3 ...  red
  RmiKnobs bright_knobs;          // R.4, R.5 bright
  RmiCards bright;                // R.6 ...  bright
  ElementHeader* const background_children[8];
  RmiCardLinks plain_links;
  RmiCardLinks red_links;
  RmiCardLinks bright_links;

  constexpr ElementHeader* root() { return &background.header; }
};

// The copies of the card group and of the knobs; the red copy keeps the day knobs.
constexpr LightingCopy kRedCards = {rmi_pic::red, true};
constexpr LightingCopy kBrightCards = {same_picture, true};
constexpr LightingCopy kDayKnobs = kPlainCopy;
constexpr LightingCopy kBrightKnobs = {rmi_pic::bright_knob, true};

// image_flags of the plain copy, by the elements that carry them.
constexpr uint32_t kBackgroundFlags = kHidden;  // never shown
constexpr uint32_t kKnobFlags = kFlagBit0 | kFlagBit1;
constexpr uint32_t kCardFlags = kFlagBit0 | kFlagBit1;
constexpr uint32_t kPointerFlags = kFlagBit0 | kFlagBit1 | kFlagBit7;

// A needle that only shows what its callback returns: no table, needle_param 0.
constexpr NeedleFields shown_by(UpdateCallback update, uint32_t token = kNoToken) {
  return {token, update, nullptr, 0, 0};
}

constexpr RmiKnobs make_rmi_knobs(GaugeHeader* g, const LightingCopy& copy) {
  using namespace rmi_pic;
  return {
      // element = builder(copy.row(picture, position, pivot, plain image_flags, failures),
      //                   {gauge, children}, values)
      .left_selector = icon(copy.row(kLeftKnob, kLeftKnobPlace, kNoPivot, kKnobFlags, nullptr),
                            {g, nullptr}, kNoToken, kKnobPictures, rmi_selector_1_value),
      .right_selector = icon(copy.row(kRightKnob, kRightKnobPlace, kNoPivot, kKnobFlags, nullptr),
                             {g, nullptr}, kNoToken, kKnobPictures, rmi_selector_2_value),
  };
}

constexpr RmiCards make_rmi_cards(const RmiCardLinks& links, GaugeHeader* g,
                                  const LightingCopy& copy) {
  using namespace rmi_pic;
  const FailureRecord* f = rmi_failures;
  // Only the plain card's variable names the heading; its callback does not read it.
  const uint32_t card_token = copy.lit ? kNoToken : token::kHeading;
  return {
      .card = needle(copy.row(kCard, kCentre, kCardHub, kCardFlags, f), {g, links.card_children},
                     shown_by(rmi_card_value, card_token)),
      .pointer_1 = needle(copy.row(kPointer1, kCentre, kPointerHub, kPointerFlags, f),
                          {g, links.pointer_1_children}, shown_by(rmi_pointer_1_value)),
      .pointer_2 = needle(copy.row(kPointer2, kCentre, kPointerHub, kPointerFlags, f), {g, nullptr},
                          shown_by(rmi_pointer_2_value)),
  };
}

constexpr RmiCardLinks link_rmi_cards(RmiCards& c) {
  return {{&c.pointer_1.header, nullptr}, {&c.pointer_2.header, nullptr}};
}

constexpr RmiTree make_rmi_tree(RmiTree& t, GaugeHeader* g) {
  return {
      .background =
          static_image({rmi_pic::kBackground, kOrigin, kNoPivot, kBackgroundFlags, nullptr},
                       {g, t.background_children}),
      .day_knobs = make_rmi_knobs(g, kDayKnobs),
      .plain = make_rmi_cards(t.plain_links, g, kPlainCopy),
      .red = make_rmi_cards(t.red_links, g, kRedCards),
      .bright_knobs = make_rmi_knobs(g, kBrightKnobs),
      .bright = make_rmi_cards(t.bright_links, g, kBrightCards),
      .background_children = {&t.day_knobs.left_selector.header, &t.day_knobs.right_selector.header,
                              &t.plain.card.header, &t.red.card.header,
                              &t.bright_knobs.left_selector.header,
                              &t.bright_knobs.right_selector.header, &t.bright.card.header,
                              nullptr},
      .plain_links = link_rmi_cards(t.plain),
      .red_links = link_rmi_cards(t.red),
      .bright_links = link_rmi_cards(t.bright),
  };
}

// The copy of the knobs and of the card group shown in exactly these variants; null for any
// other set.
constexpr RmiKnobs* knobs_shown_in(RmiTree& t, RmiVariants variants) {
  if (variants == kRmiDayVariants) return &t.day_knobs;
  if (variants == rmi_in(LightingVariant::kBright)) return &t.bright_knobs;
  return nullptr;
}

constexpr RmiCards* cards_shown_in(RmiTree& t, RmiVariants variants) {
  if (variants == rmi_in(LightingVariant::kPlain)) return &t.plain;
  if (variants == rmi_in(LightingVariant::kRed)) return &t.red;
  if (variants == rmi_in(LightingVariant::kBright)) return &t.bright;
  return nullptr;
}

// The record that a row of rmi.h's table names: each part with its member, so the build
// checks the part's place in the table against the member's in the tree.
constexpr ElementHeader* rmi_element(RmiTree& t, const RmiRow& row) {
  RmiKnobs* const knobs = knobs_shown_in(t, row.copy);
  RmiCards* const cards = cards_shown_in(t, row.copy);
  switch (row.part) {
    case kRmiBackground: return row.copy == kRmiInNoVariant ? &t.background.header : nullptr;
    case kRmiLeftSelector: return knobs ? &knobs->left_selector.header : nullptr;
    case kRmiRightSelector: return knobs ? &knobs->right_selector.header : nullptr;
    case kRmiCard: return cards ? &cards->card.header : nullptr;
    case kRmiPointer1: return cards ? &cards->pointer_1.header : nullptr;
    case kRmiPointer2: return cards ? &cards->pointer_2.header : nullptr;
    case kRmiParts: break;
  }
  return nullptr;
}

constinit GaugeTree<RmiTree, kRmiElementCount> rmi_tree(&rmi_gauge.header, make_rmi_tree, kRmiRows,
                                                        rmi_element);

}  // namespace

constinit NamedGaugeHeader rmi_gauge = gauge_header(rmi_gauge, "rmi", rmi_tree.tree_order.data(),
                                                    kRmiSizeX, rmi_mouse_table, rmi_service);
