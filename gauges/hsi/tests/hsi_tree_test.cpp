// The HSI's records through Linkage, as the host reads them: headers, both 51-element trees,
// the failure list and the mouse table.
#include <map>
#include <set>

#include "gauges/hsi/tests/hsi_test_support.h"
#include "module/element_builders.h"
#include "tests/support/module_test.h"
#include "tests/support/element_header_check.h"

namespace {

using namespace hsi_test;

// Checks the static records of the two HSI gauges against expected tables written out by hand. The
// first tests compare gauge headers, then walk each tree in order, mapping an element's index to a
// copy and a row of kTree and deriving the red and lit values from the plain ones. The later tests
// compare the mouse table row by row, then probe it with mouse_hit at single pixels. Order matters
// throughout: a row's place in kTree or kMouseTable is its index in the module's own data.
class HsiTreeTest : public ModuleTest {};
INSTANTIATE_FOR_EACH_BUILD(HsiTreeTest);

// Which update callback an element names, so the tree can say it without knowing addresses.
enum class Fn {
  kNone,
  kCard,
  kCourse,
  kBug,
  kToFrom,
  kDeviation,
  kGlideslope,
  // The three digit callbacks serve the course drum (token 45) and the DME drum (token 31) alike,
  // so one callback has to appear with both tokens.
  kOnes,
  kTens,
  kHundreds
};

// One row per element of the plain copy, fields as in the records.
struct TreeRow {
  const char* name;
  uint32_t kind;
  uint32_t picture;
  Point position;
  Point pivot;
  // Flags of the plain copy only; flags_in adds the bits that the other copies carry.
  uint32_t plain_flags;
  bool has_failures;
  uint32_t token;  // needle variable, sprite variable_x, moving image variable_y
  Fn update;       // needle update, sprite update_x, moving image update_y
};

constexpr uint32_t kNeedle = kKindNeedle;
constexpr uint32_t kStatic = kKindStaticImage;
constexpr uint32_t kSprite = kKindSprite;
constexpr uint32_t kMoving = kKindMovingImage;
constexpr uint32_t kIcon = kKindIcon;

// Rows stand in tree order, because the tree test finds its row by index alone. Static and icon
// rows carry token 0 and kNone, which the test's switch does not read.
const TreeRow kTree[] = {
    {"hsi_background", kStatic, 0x3000, {0, 0}, {0, 0}, 0x1, true, 0, Fn::kNone},
    {"hsi_compass_card", kNeedle, 0x3100, {153, 221}, {121, 121}, 0x83, true, 84, Fn::kCard},
    {"hsi_to_from_pointer", kNeedle, 0x3700, {153, 221}, {11, 71}, 0x83, true, 45, Fn::kToFrom},
    {"hsi_course_pointer", kNeedle, 0x3400, {153, 221}, {68, 120}, 0x83, true, 45, Fn::kCourse},
    {"hsi_heading_bug", kNeedle, 0x3500, {153, 221}, {14, 120}, 0x83, true, 107, Fn::kBug},
    {"hsi_deviation_bar", kSprite, 0x3600, {32, 99}, {153, 221}, 0x83, true, 40, Fn::kDeviation},
    {"hsi_course_drum_ones", kMoving, 0x3200, {69, 37}, {0, 0}, 0x3, true, 45, Fn::kOnes},
    {"hsi_course_drum_tens", kMoving, 0x3200, {47, 37}, {0, 0}, 0x3, true, 45, Fn::kTens},
    {"hsi_course_drum_hundreds", kMoving, 0x3200, {25, 37}, {0, 0}, 0x3, true, 45, Fn::kHundreds},
    {"hsi_dme_drum_ones", kMoving, 0x3200, {294, 37}, {0, 0}, 0x3, true, 31, Fn::kOnes},
    {"hsi_dme_drum_tens", kMoving, 0x3200, {272, 37}, {0, 0}, 0x3, true, 31, Fn::kTens},
    {"hsi_dme_drum_hundreds", kMoving, 0x3200, {250, 37}, {0, 0}, 0x3, true, 31, Fn::kHundreds},
    {"hsi_dme_shutter", kIcon, 0x3300, {250, 37}, {0, 0}, 0x40000003, false, 0, Fn::kNone},
    {"hsi_glideslope_pointer", kMoving, 0x3800, {292, 95}, {0, 0}, 0x3, true, 41, Fn::kGlideslope},
    {"hsi_glideslope_flag", kIcon, 0x3900, {285, 193}, {0, 0}, 0x40000003, false, 0, Fn::kNone},
    {"hsi_nav_flag", kIcon, 0x3b00, {59, 105}, {0, 0}, 0x40000003, false, 0, Fn::kNone},
    {"hsi_aircraft_symbol", kStatic, 0x3a00, {102, 160}, {0, 0}, 0x81, false, 0, Fn::kNone},
};
// A row too many or too few would shift the index arithmetic for the copies after the first, so
// the count is fixed at build time.
static_assert(std::size(kTree) == kRowsPerCopy);

constexpr uint32_t kRedPictures = 0x1000;   // the red copy's pictures: id + 0x1000
constexpr uint32_t kLitFlags = 0x40000004;  // lit copies: bit 0x4 and hidden at load

// Only the red copy has pictures of its own: the card's 0x3100 becomes 0x4100 there and stays
// 0x3100 in the other copies.
uint32_t picture_in(Copy copy, uint32_t plain) {
  return copy == Copy::kRed ? plain + kRedPictures : plain;
}
// Bits are added and none removed: 0x83 becomes 0x40000087 in a lit copy. An icon flag that is
// already hidden, 0x40000003, becomes 0x40000007.
uint32_t flags_in(Copy copy, uint32_t plain) {
  return copy == Copy::kPlain ? plain : plain | kLitFlags;
}

// Byte ranges past the header that the row's checks cover; every other byte the module owns
// must be zero.
std::vector<std::pair<size_t, size_t>> checked_ranges(uint32_t kind) {
  // Each pair is a half-open range of byte offsets counted from the start of the element, not from
  // the end of its header. A field that may be nonzero needs its range here, or expect_rest_zero
  // fails on it; a range listed here without a matching check in the tree test would go
  // unverified.
  switch (kind) {
    case kKindNeedle: return {{60, 64}, {224, 228}};
    case kKindSprite: return {{60, 64}, {92, 100}, {140, 144}, {172, 188}, {316, 320}, {324, 328}};
    case kKindMovingImage: return {{112, 116}, {144, 160}, {248, 252}};
    case kKindIcon: return {{112, 116}};
    default: return {};
  }
}

// Starts after the header, which expect_header compares separately. A static image has no ranges,
// so its whole remainder must be zero.
void expect_rest_zero(const ElementHeader* e) {
  const auto owned = host::module_owned_bytes(e);
  const auto ranges = checked_ranges(e->kind);
  for (size_t at = sizeof(ElementHeader); at < owned.size(); ++at) {
    bool checked = false;
    for (const auto& [begin, end] : ranges) checked = checked || (at >= begin && at < end);
    if (!checked) { EXPECT_EQ(owned[at], 0) << "byte " << at << " should be zero"; }
  }
}

TEST_P(HsiTreeTest, HeadersNameTheirOwnTreeAndShareTheMouseTable) {
  const std::vector<std::string> order = [&] {
    std::vector<std::string> names;
    for (GaugeHeader* g : host::gauges_of(host().linkage())) names.emplace_back(g->name);
    return names;
  }();
  const auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name); };
  // Must stop the test here: if hsi1 were absent, the next line would step past the end iterator.
  ASSERT_NE(at("hsi1"), order.end());
  EXPECT_EQ(at("hsi1") + 1, at("hsi2")) << "hsi2 follows hsi1 in Linkage";
  for (const char* name : kGauges) {
    GaugeHeader* g = gauge(name);
    SCOPED_TRACE(name);
    EXPECT_STREQ(g->name, name);
    EXPECT_EQ(g->version, 700u);
    EXPECT_EQ(g->size_x, 340u);
    EXPECT_NE(g->service, nullptr);
    EXPECT_EQ(*g->elements, element(name, "R"));
  }
  // The same pointer, not merely equal contents. This is why the mouse tests below may read the
  // table through either gauge.
  EXPECT_EQ(gauge("hsi2")->mouse_table, gauge("hsi1")->mouse_table);
  EXPECT_NE(gauge("hsi2")->service, gauge("hsi1")->service);
  EXPECT_NE(gauge("hsi2")->elements, gauge("hsi1")->elements);
}

TEST_P(HsiTreeTest, BothGaugesHoldThreeCopiesOfTheTreeRowByRow) {
  const FailureRecord* failures = element("hsi1", "R")->failures;
  ASSERT_NE(failures, nullptr);
  EXPECT_EQ(failures[0].failure_key, 0xBu);
  EXPECT_EQ(failures[0].failure_action, 1u);
  EXPECT_EQ(failures[0].reserved, 0u);
  // An all-zero record ends the list; OR-ing the last two fields gives zero only when both are
  // zero.
  EXPECT_EQ(failures[1].failure_key, 0u);
  EXPECT_EQ(failures[1].failure_action | failures[1].reserved, 0u);

  std::map<Fn, UpdateCallback> callbacks;
  // The first callback seen for a job is stored, since emplace leaves an existing entry alone;
  // later ones are compared with it. The map outlives the gauge loop, so hsi2 must use the same
  // functions as hsi1. A failed ASSERT_NE leaves only this lambda, and the test carries on.
  const auto same_callback = [&](Fn fn, UpdateCallback callback) {
    ASSERT_NE(callback, nullptr);
    auto [it, first] = callbacks.emplace(fn, callback);
    EXPECT_EQ(it->second, callback) << "every element of one job names the one callback";
  };
  std::set<const ElementHeader*> hsi1_elements;
  for (const char* name : kGauges) {
    GaugeHeader* g = gauge(name);
    const auto tree = host::tree_in_order(g);
    // Stops on a wrong size, because the divisions below index kCopies and kTree by position.
    ASSERT_EQ(tree.size(), kTreeRows) << name;
    for (size_t i = 0; i < tree.size(); ++i) {
      // With 17 rows per copy, index 20 gives 20 / 17 = 1, the second copy, and 20 % 17 = 3, the
      // course pointer.
      const Copy copy = kCopies[i / kRowsPerCopy];
      const TreeRow& row = kTree[i % kRowsPerCopy];
      ElementHeader* e = tree[i].element;
      SCOPED_TRACE(std::string(name) + " " + copy_name(copy) + " " + row.name);
      ASSERT_EQ(tree[i].path, path_of(copy, row.name));
      expect_header(e, {row.kind, picture_in(copy, row.picture), row.position, row.pivot,
                        flags_in(copy, row.plain_flags), g});
      EXPECT_EQ(e->failures, row.has_failures ? failures : nullptr) << "the one HSI list";
      // In tree order a parent is followed directly by its first child, so a next element that is
      // no deeper means a leaf. A leaf must hold a null pointer, not a pointer to an empty list.
      const bool has_children = i + 1 < tree.size() && tree[i + 1].depth > tree[i].depth;
      if (!has_children) { EXPECT_EQ(e->children, nullptr); }
      // Relies on kGauges naming hsi1 first; the set has to be full before hsi2's elements are
      // looked up in it.
      if (std::string(name) == "hsi1") {
        hsi1_elements.insert(e);
      } else {
        EXPECT_EQ(hsi1_elements.count(e), 0u) << "hsi2 shares no element with hsi1";
      }

      switch (row.kind) {
        case kKindNeedle: {
          const auto& n = as<NeedleElement>(e);
          EXPECT_EQ(n.variable.token, row.token);
          same_callback(row.update, n.update);
          break;
        }
        case kKindSprite: {
          const auto& s = as<SpriteElement>(e);
          EXPECT_EQ(s.variable_x.token, row.token);
          EXPECT_EQ(s.scale_x, -1.0);
          // The deviation bar turns on the same token and callback as the course pointer, so the
          // two rotate together.
          EXPECT_EQ(s.variable_rotation.token, 45u);
          EXPECT_EQ(s.scale_rotation, -1.0);
          EXPECT_EQ(s.factor_x, 1.0f);
          EXPECT_EQ(s.factor_y, 1.0f);
          same_callback(row.update, s.update_x);
          same_callback(Fn::kCourse, s.update_rotation);
          break;
        }
        case kKindMovingImage: {
          const auto& m = as<MovingImageElement>(e);
          EXPECT_EQ(m.variable_y.token, row.token);
          // The glideslope pointer ranges over -120 to 120, while a drum runs from 0 to 10.
          EXPECT_EQ(m.y_min, row.update == Fn::kGlideslope ? -120.0 : 0.0);
          EXPECT_EQ(m.y_max, row.update == Fn::kGlideslope ? 120.0 : 10.0);
          same_callback(row.update, m.update_y);
          break;
        }
        case kKindIcon: EXPECT_EQ(as<IconElement>(e).image_count, 1u); break;
        default: break;
      }
      expect_rest_zero(e);
    }
  }
  // The map alone cannot show that two jobs differ. If ones and tens named one function, it would
  // still hold nine keys, but this set only eight.
  std::set<UpdateCallback> distinct;
  for (const auto& [fn, callback] : callbacks) distinct.insert(callback);
  EXPECT_EQ(callbacks.size(), 9u);
  EXPECT_EQ(distinct.size(), 9u) << "nine computations, nine callbacks";
}

TEST_P(HsiTreeTest, AtLoadThePlainCopyShowsWithItsWarningIndicationsHidden) {
  // The three icons named here are the plain rows whose flags already contain 0x40000000.
  const std::string at_load =
      hidden_pattern_for(Copy::kPlain, {"hsi_dme_shutter", "hsi_glideslope_flag", "hsi_nav_flag"});
  for (const char* name : kGauges) EXPECT_EQ(hidden_pattern(host(), name), at_load) << name;
}

struct MouseRow {
  uint32_t type;
  int32_t x, y, width, height;
  int32_t cursor;
  uint32_t help_id;
};

// Type 1 opens a region, 3 closes one, 2 is an action and 0 ends the table. An action's x and y
// count from its enclosing region: row 12, at 0,22 inside the region at 35,305, starts at face
// pixel 35,327.
const MouseRow kMouseTable[] = {
    {1, 0, 0, 0, 0, -1, 0},   {1, 10, 80, 270, 290, -1, 0xAB36},
    {3, 0, 0, 0, 0, -1, 0},   {1, 280, 90, 40, 280, -1, 0xAB32},
    {3, 0, 0, 0, 0, -1, 0},   {1, 5, 5, 130, 70, -1, 0xAD86},
    {3, 0, 0, 0, 0, -1, 0},   {1, 200, 5, 130, 70, -1, 0xAB1B},
    {3, 0, 0, 0, 0, -1, 0},   {1, 35, 305, 44, 44, -1, 0xAB73},
    {2, 0, 0, 22, 22, 2, 0},  {2, 22, 0, 22, 22, 1, 0},
    {2, 0, 22, 22, 22, 2, 0}, {2, 22, 22, 22, 22, 1, 0},
    {3, 0, 0, 0, 0, -1, 0},   {1, 230, 305, 44, 44, -1, 0xAB33},
    {2, 0, 0, 22, 22, 2, 0},  {2, 22, 0, 22, 22, 1, 0},
    {2, 0, 22, 22, 22, 2, 0}, {2, 22, 22, 22, 22, 1, 0},
    {3, 0, 0, 0, 0, -1, 0},   {3, 0, 0, 0, 0, -1, 0},
    {0, 0, 0, 0, 0, -1, 0},
};

TEST_P(HsiTreeTest, MouseTableHoldsTheRegionsAndTheKnobQuartersRowByRow) {
  const MouseRect* table = gauge("hsi1")->mouse_table;
  std::set<MouseHandler> handlers;
  for (size_t i = 0; i < std::size(kMouseTable); ++i) {
    const MouseRow& row = kMouseTable[i];
    const MouseRect& entry = table[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(entry.rect_type, row.type);
    EXPECT_EQ(entry.x, row.x);
    EXPECT_EQ(entry.y, row.y);
    EXPECT_EQ(entry.width, row.width);
    EXPECT_EQ(entry.height, row.height);
    EXPECT_EQ(entry.cursor, row.cursor);
    EXPECT_EQ(entry.help_id, row.help_id);
    EXPECT_EQ(entry.mouse_flags, row.type == kMouseAction ? 0x20000000u : 0u);
    EXPECT_EQ(entry.reserved_32 | entry.reserved_40, 0u);
    if (row.type == kMouseAction) {
      EXPECT_NE(entry.handler, nullptr);
      // insert reports false for a handler already seen, so a function used by two quarters fails
      // at the second one.
      EXPECT_TRUE(handlers.insert(entry.handler).second) << "eight handlers of their own";
    } else {
      EXPECT_EQ(entry.handler, nullptr);
    }
  }
  EXPECT_EQ(handlers.size(), 8u);
}

struct KnobRegion {
  const char* knob;
  int x, y;  // top-left face pixel of the 44 x 44 region
  uint32_t help_id;
  // An index into the mouse table; adding or removing a row before the knob's actions means
  // changing it here too.
  size_t first_action;  // row of its upper-left quarter
};

const KnobRegion kKnobs[] = {{"course", 35, 305, 0xAB73, 10}, {"heading", 230, 305, 0xAB33, 16}};

TEST_P(HsiTreeTest, TheFourQuartersTileEachKnobExactly) {
  const MouseRect* table = gauge("hsi1")->mouse_table;
  for (const KnobRegion& knob : kKnobs) {
    SCOPED_TRACE(knob.knob);
    // Runs from -1 to 44 so that a ring one pixel wide around the knob is probed as well, where no
    // action may answer.
    for (int dy = -1; dy <= 44; ++dy) {
      for (int dx = -1; dx <= 44; ++dx) {
        const MouseHit hit = mouse_hit(table, knob.x + dx, knob.y + dy);
        const bool inside = dx >= 0 && dx < 44 && dy >= 0 && dy < 44;
        ASSERT_EQ(hit.actions.size(), inside ? 1u : 0u) << dx << "," << dy;
        if (!inside) continue;
        // Quarters count left to right, then down, as the table lists them. At dx 30, dy 10 this
        // is 0 + 1 = 1, so the course knob must hit row 11.
        const size_t quarter = (dy < 22 ? 0 : 2) + (dx < 22 ? 0 : 1);
        ASSERT_EQ(hit.actions[0], &table[knob.first_action + quarter]) << dx << "," << dy;
        ASSERT_EQ(hit.help_id, knob.help_id);
      }
    }
  }
  // The course knob's lower-left quarter covers face pixels 35..56 by 327..348.
  const MouseRect* lower_left = &table[12];
  EXPECT_EQ(mouse_hit(table, 35, 327).actions, std::vector<const MouseRect*>{lower_left});
  EXPECT_EQ(mouse_hit(table, 56, 348).actions, std::vector<const MouseRect*>{lower_left});
  // One pixel further right, 35 + 22 = 57, belongs to the lower-right quarter; one pixel up from
  // 327 belongs to the upper-left.
  EXPECT_EQ(mouse_hit(table, 57, 348).actions, std::vector<const MouseRect*>{&table[13]});
  EXPECT_EQ(mouse_hit(table, 56, 326).actions, std::vector<const MouseRect*>{&table[10]});
}

struct HelpCase {
  int x, y;
  uint32_t help_id;
};

TEST_P(HsiTreeTest, ClicksOutsideTheKnobsOnlyOfferTheirRegionsHelp) {
  // The last two points lie in no help region and expect 0: 10,79 is one pixel above the region
  // that starts at y 80 and below the one that ends at y 74.
  const HelpCase cases[] = {
      {150, 220, 0xAB36}, {300, 200, 0xAB32}, {60, 40, 0xAD86},
      {260, 40, 0xAB1B},  {335, 380, 0},      {10, 79, 0},
  };
  const MouseRect* table = gauge("hsi2")->mouse_table;
  for (const HelpCase& c : cases) {
    const MouseHit hit = mouse_hit(table, c.x, c.y);
    EXPECT_TRUE(hit.actions.empty()) << c.x << "," << c.y;
    EXPECT_EQ(hit.help_id, c.help_id) << c.x << "," << c.y;
  }
}

}  // namespace
