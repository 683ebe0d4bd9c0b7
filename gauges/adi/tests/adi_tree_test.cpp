// The ADI gauges' records through Linkage, as the host reads them: headers, both trees row by
// row, the shared failure lists and the shared mouse table.
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tests/support/module_test.h"

using host::Axis;
using host::HostSession;
using host::PlacedElement;

namespace {

// Checks the static records of both gauges against tables that list each element once by its path
// and each kind of part once by its properties. For every element, expected_record joins the two
// table rows into a full record, which is compared byte by byte with what the module holds.
// Addresses of shared lists and callbacks can't be tabled, so they are read from adi1 and all
// elements must agree with them; separate tests check that these pointers are distinct and what
// the lists contain. The headers and the mouse table have tests of their own.
class AdiTreeTest : public ModuleTest {};
INSTANTIATE_FOR_EACH_BUILD(AdiTreeTest);

const char* const kAdiGauges[] = {"adi1", "adi2"};

enum class Part {
  kBackground,
  kLamp,
  kLocalizerScale,
  kLocalizerPointer,
  kGlideslopeScale,
  kGlideslopePointer,
  kSpeedScale,
  kSpeedPointer,
  kInclinometerBall,
  kAttitudeBall,
  kBankPointer,
  kFdBankBar,
  kFdPitchBar,
};

// These are labels that stand in the tables for addresses known only at run time;
// shared_pointers_of turns them into pointers.
enum class Failures { kNone, kAttitude, kNavigation, kSpeed };
enum class Callback { kNone, kPitchOffset, kBankAngle, kGlideslope, kSpeed, kFdPitch, kFdBank };

struct XY {
  int32_t x;
  int32_t y;
};

// One axis: its token, then (min, max) for moving images or (scale, unused) for sprites.
struct AxisRow {
  uint32_t token;
  double first;
  double second;
  Callback callback;
};
// Token 0, zero limits and no callback: an axis marked this way must be all zero in the record, so
// an unused axis is checked as strictly as a used one.
constexpr AxisRow kNoAxis = {0, 0.0, 0.0, Callback::kNone};

// What every copy of an element has in common. `value` is the needle's or icon's variable.
struct PartRow {
  // The key that joins the two tables: a TreeRow names a part, and part_row finds its common
  // properties here.
  Part part;
  uint32_t kind;
  XY position;
  XY pivot;
  Failures failures;
  AxisRow x;
  AxisRow y;
  AxisRow rotation;
  AxisRow value;
};

// clang-format off
const PartRow kParts[] = {
    {Part::kBackground, kKindStaticImage, {0, 0}, {0, 0}, Failures::kNone, kNoAxis, kNoAxis,
     kNoAxis, kNoAxis},
    {Part::kLamp, kKindIcon, {165, 10}, {0, 0}, Failures::kNone, kNoAxis, kNoAxis, kNoAxis,
     kNoAxis},
    {Part::kLocalizerScale, kKindStaticImage, {54, 158}, {0, 0}, Failures::kNavigation, kNoAxis,
     kNoAxis, kNoAxis, kNoAxis},
    {Part::kLocalizerPointer, kKindMovingImage, {54, 158}, {0, 0}, Failures::kNavigation,
     {40, -127.0, 127.0, Callback::kNone}, kNoAxis, kNoAxis, kNoAxis},
    {Part::kGlideslopeScale, kKindStaticImage, {159, 72}, {0, 0}, Failures::kNavigation, kNoAxis,
     kNoAxis, kNoAxis, kNoAxis},
    {Part::kGlideslopePointer, kKindMovingImage, {161, 72}, {0, 0}, Failures::kNavigation,
     kNoAxis, {41, 20.0, 260.0, Callback::kGlideslope}, kNoAxis, kNoAxis},
    {Part::kSpeedScale, kKindStaticImage, {7, 72}, {0, 0}, Failures::kSpeed, kNoAxis, kNoAxis,
     kNoAxis, kNoAxis},
    {Part::kSpeedPointer, kKindMovingImage, {9, 72}, {0, 0}, Failures::kSpeed, kNoAxis,
     {61, -20.0, 20.0, Callback::kSpeed}, kNoAxis, kNoAxis},
    {Part::kInclinometerBall, kKindMovingImage, {66, 189}, {0, 0}, Failures::kNone,
     {69, -127.0, 127.0, Callback::kNone}, kNoAxis, kNoAxis, kNoAxis},
    {Part::kAttitudeBall, kKindSprite, {31, 38}, {89, 96}, Failures::kAttitude,
     {0, 0.0, 0.0, Callback::kNone}, {78, 2.0, 0.0, Callback::kPitchOffset},
     {80, -1.0, 0.0, Callback::kNone}, kNoAxis},
    {Part::kBankPointer, kKindNeedle, {89, 96}, {4, 56}, Failures::kAttitude, kNoAxis, kNoAxis,
     kNoAxis, {80, 0.0, 0.0, Callback::kBankAngle}},
    {Part::kFdBankBar, kKindMovingImage, {31, 61}, {0, 0}, Failures::kNavigation,
     {794, 40.0, -47.0, Callback::kFdBank}, kNoAxis, kNoAxis, kNoAxis},
    {Part::kFdPitchBar, kKindMovingImage, {54, 38}, {0, 0}, Failures::kNavigation, kNoAxis,
     {793, -30.0, 30.0, Callback::kFdPitch}, kNoAxis, kNoAxis},
};
// clang-format on

const PartRow& part_row(Part part) {
  for (const PartRow& row : kParts) {
    if (row.part == part) return row;
  }
  // A part used in the tree but absent from kParts stops the test here instead of being compared
  // with some other row.
  throw std::logic_error("no such part");
}

// One row per element in tree order: the copies differ only in picture and image_flags.
struct TreeRow {
  const char* path;
  Part part;
  uint32_t picture;
  uint32_t image_flags;
};

const TreeRow kAdiTree[] = {
    {"R", Part::kBackground, 0x1000, 0x00000011},
    {"R.0", Part::kLamp, 0x1600, 0x40000007},
    {"R.0.0", Part::kLocalizerScale, 0x1800, 0x00000003},
    {"R.0.0.0", Part::kLocalizerPointer, 0x1300, 0x00000003},
    {"R.0.1", Part::kGlideslopeScale, 0x1900, 0x00000003},
    {"R.0.1.0", Part::kGlideslopePointer, 0x1400, 0x00000003},
    {"R.0.2", Part::kSpeedScale, 0x1900, 0x00000003},
    {"R.0.2.0", Part::kSpeedPointer, 0x1500, 0x00000003},
    {"R.0.3", Part::kInclinometerBall, 0x1700, 0x00000003},
    {"R.1", Part::kBackground, 0x2000, 0x40000005},
    {"R.1.0", Part::kLocalizerScale, 0x2700, 0x40000007},
    {"R.1.0.0", Part::kLocalizerPointer, 0x2300, 0x40000007},
    {"R.1.1", Part::kGlideslopeScale, 0x2800, 0x40000007},
    {"R.1.1.0", Part::kGlideslopePointer, 0x2400, 0x40000007},
    {"R.1.2", Part::kSpeedScale, 0x2800, 0x40000007},
    {"R.1.2.0", Part::kSpeedPointer, 0x2500, 0x40000007},
    {"R.1.3", Part::kInclinometerBall, 0x2600, 0x40000007},
    {"R.2", Part::kBackground, 0x1000, 0x40000005},
    {"R.2.0", Part::kLocalizerScale, 0x1800, 0x40000007},
    {"R.2.0.0", Part::kLocalizerPointer, 0x1300, 0x40000007},
    {"R.2.1", Part::kGlideslopeScale, 0x1900, 0x40000007},
    {"R.2.1.0", Part::kGlideslopePointer, 0x1400, 0x40000007},
    {"R.2.2", Part::kSpeedScale, 0x1900, 0x40000007},
    {"R.2.2.0", Part::kSpeedPointer, 0x1500, 0x40000007},
    {"R.2.3", Part::kInclinometerBall, 0x1700, 0x40000007},
    {"R.3", Part::kAttitudeBall, 0x1100, 0x00000083},
    {"R.3.0", Part::kBankPointer, 0x1200, 0x00000083},
    {"R.3.0.0", Part::kFdBankBar, 0x1a00, 0x00000003},
    {"R.3.0.0.0", Part::kFdPitchBar, 0x1b00, 0x00000003},
    {"R.4", Part::kAttitudeBall, 0x2100, 0x40000084},
    {"R.4.0", Part::kBankPointer, 0x2200, 0x40000087},
    {"R.4.0.0", Part::kFdBankBar, 0x2900, 0x40000007},
    {"R.4.0.0.0", Part::kFdPitchBar, 0x2a00, 0x40000007},
    {"R.5", Part::kAttitudeBall, 0x1100, 0x40000084},
    {"R.5.0", Part::kBankPointer, 0x1200, 0x40000087},
    {"R.5.0.0", Part::kFdBankBar, 0x1a00, 0x40000007},
    {"R.5.0.0.0", Part::kFdPitchBar, 0x1b00, 0x40000007},
};
// The root, the lamp with its seven elements, two more backgrounds with seven each and three
// chains of four: 1 + 8 + 8 + 8 + 12.
static_assert(std::size(kAdiTree) == 37);

// Where each shared list and callback is found in adi1; every other element must agree.
struct SharedPointers {
  std::map<Failures, const FailureRecord*> failures;
  std::map<Callback, UpdateCallback> callbacks;
};

// Reads one known element of adi1 for each label and takes its pointer as the reference. Agreement
// with it shows that a list or callback is shared, not that it is the right one or even non-null,
// which is why the other tests look at the pointers themselves.
SharedPointers shared_pointers_of(HostSession& host) {
  SharedPointers shared;
  // Mapping kNone to null means a part tabled without failures must have a null list pointer,
  // rather than going unchecked.
  shared.failures = {{Failures::kNone, nullptr},
                     {Failures::kAttitude, host.element("adi1", "R.3")->failures},
                     {Failures::kNavigation, host.element("adi1", "R.0.0")->failures},
                     {Failures::kSpeed, host.element("adi1", "R.0.2")->failures}};
  shared.callbacks = {
      {Callback::kNone, nullptr},
      {Callback::kPitchOffset, host::update_callback(host.element("adi1", "R.3"), Axis::kY)},
      {Callback::kBankAngle, update_callback(host.element("adi1", "R.3.0"), Axis::kValue)},
      {Callback::kGlideslope, update_callback(host.element("adi1", "R.0.1.0"), Axis::kY)},
      {Callback::kSpeed, update_callback(host.element("adi1", "R.0.2.0"), Axis::kY)},
      {Callback::kFdPitch, update_callback(host.element("adi1", "R.3.0.0.0"), Axis::kY)},
      {Callback::kFdBank, update_callback(host.element("adi1", "R.3.0.0"), Axis::kX)},
  };
  return shared;
}

template <typename Record>
std::vector<uint8_t> bytes_of(const Record& record) {
  // Copies the object as raw memory, so comparing two results covers every field of the record
  // without naming each one.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  return {bytes, bytes + sizeof record};
}

ModuleVar variable_with(uint32_t token) {
  // All fields but the token stay zero, since the module is expected to supply nothing else in a
  // variable.
  ModuleVar v{};
  v.token = token;
  return v;
}

// The record as the module must own it (host's fields zero, hidden bit clear).
std::vector<uint8_t> expected_record(const TreeRow& row, GaugeHeader* gauge,
                                     ElementHeader* const* children, const SharedPointers& shared) {
  const PartRow& part = part_row(row.part);
  ElementHeader head{};
  head.kind = part.kind;
  head.resource_id = row.picture;
  head.position_x = part.position.x;
  head.position_y = part.position.y;
  head.pivot_x = part.pivot.x;
  head.pivot_y = part.pivot.y;
  head.gauge = gauge;
  // The caller passes in the array address found in the element itself, as it can't be known
  // beforehand; the order of the children is checked through their paths instead.
  head.children = children;
  // at() throws on a label missing from the map, where operator[] would not even compile on a
  // const map.
  head.failures = shared.failures.at(part.failures);
  // The bit is cleared to match the module-owned bytes the result is compared with; the starting
  // state of the bit is checked apart, on the element's flags.
  head.image_flags = row.image_flags & ~kHidden;
  const auto callback = [&](const AxisRow& axis) { return shared.callbacks.at(axis.callback); };
  // Each kind has its own record type and size, so the header built above is placed in the
  // matching type and the rest is filled from the part's axes.
  switch (part.kind) {
    case kKindStaticImage: {
      StaticImageElement e{};
      e.header = head;
      return bytes_of(e);
    }
    case kKindIcon: {
      IconElement e{};
      e.header = head;
      e.variable = variable_with(part.value.token);
      e.image_count = 1;
      e.update = callback(part.value);
      return bytes_of(e);
    }
    case kKindNeedle: {
      NeedleElement e{};
      e.header = head;
      e.variable = variable_with(part.value.token);
      e.update = callback(part.value);
      return bytes_of(e);  // no non-linearity table, needle_param 0
    }
    case kKindMovingImage: {
      MovingImageElement e{};
      e.header = head;
      e.variable_x = variable_with(part.x.token);
      // For moving images the two numbers are the limits. The localizer pointer gets token 40 with
      // -127 to 127 in x, and through kNoAxis token 0 with zero limits in y.
      e.x_min = part.x.first;
      e.x_max = part.x.second;
      e.update_x = callback(part.x);
      e.variable_y = variable_with(part.y.token);
      e.y_min = part.y.first;
      e.y_max = part.y.second;
      e.update_y = callback(part.y);
      return bytes_of(e);
    }
    case kKindSprite: {
      SpriteElement e{};
      e.header = head;
      e.variable_x = variable_with(part.x.token);
      // For sprites only the first number is used, as the scale. The attitude ball has scale 2.0
      // on token 78 in y and -1.0 on token 80 for rotation.
      e.scale_x = part.x.first;
      e.update_x = callback(part.x);
      e.variable_y = variable_with(part.y.token);
      e.scale_y = part.y.first;
      e.update_y = callback(part.y);
      e.variable_rotation = variable_with(part.rotation.token);
      e.scale_rotation = part.rotation.first;
      e.update_rotation = callback(part.rotation);
      // Both factors are the same for every sprite in the tree, so they are fixed here and have no
      // column in the table.
      e.factor_x = 1.0f;
      e.factor_y = 1.0f;
      return bytes_of(e);
    }
    default: throw std::logic_error("unexpected kind in the table");
  }
}

std::string first_difference(const std::vector<uint8_t>& actual,
                             const std::vector<uint8_t>& expected) {
  // Must come before the loop, which indexes both vectors by the length of the first.
  if (actual.size() != expected.size()) return "record sizes differ";
  for (size_t at = 0; at < actual.size(); ++at) {
    if (actual[at] != expected[at]) {
      std::ostringstream out;
      // The offset is written before std::hex takes effect and is decimal, while the two values
      // are hexadecimal. The int casts are needed because a uint8_t would be printed as a
      // character.
      out << "first difference at byte " << at << ": 0x" << std::hex << int(actual[at])
          << ", expected 0x" << int(expected[at]);
      return out.str();
    }
  }
  return "";
}

// Since the table runs depth first, a row has children exactly when the next row's path extends
// its own. "R.0" is followed by "R.0.0" and has children; "R.0.3" is followed by "R.1" and has
// none. The added dot keeps "R.1" from matching a path such as "R.10", and the last row has no
// successor, so it is a leaf.
bool has_children_in_table(size_t row) {
  if (row + 1 >= std::size(kAdiTree)) return false;
  const std::string parent = std::string(kAdiTree[row].path) + ".";
  return std::string(kAdiTree[row + 1].path).rfind(parent, 0) == 0;
}

TEST_P(AdiTreeTest, BothTreesHoldEveryRecordExactlyAsTabled) {
  const SharedPointers shared = shared_pointers_of(host());
  for (const char* name : kAdiGauges) {
    GaugeHeader* g = gauge(name);
    const auto tree = host::tree_in_order(g);
    // Has to stop the test on a mismatch, because the loop uses positions in the tree as indexes
    // into the table.
    ASSERT_EQ(tree.size(), std::size(kAdiTree)) << name;
    for (size_t i = 0; i < tree.size(); ++i) {
      const TreeRow& row = kAdiTree[i];
      ElementHeader* e = tree[i].element;
      SCOPED_TRACE(std::string(name) + " " + row.path);
      ASSERT_EQ(tree[i].path, row.path) << "children arrays out of order";
      // The full flags are compared here because the byte comparison below leaves the hidden bit
      // out.
      EXPECT_EQ(e->image_flags, row.image_flags) << "initial flags, hidden bit included";
      EXPECT_EQ(e->children != nullptr, has_children_in_table(i)) << "leaves have no array";
      // For a leaf null is expected even if the element holds an array, so a stray pointer fails
      // in the byte comparison as well.
      ElementHeader* const* children = has_children_in_table(i) ? e->children : nullptr;
      const auto expected = expected_record(row, g, children, shared);
      const auto actual = host::module_owned_bytes(e);
      EXPECT_EQ(actual, expected) << first_difference(actual, expected);
    }
  }
}

TEST_P(AdiTreeTest, EachSharedListAndCallbackIsOneDistinctRecord) {
  const SharedPointers shared = shared_pointers_of(host());
  std::set<const FailureRecord*> lists;
  for (const auto& [which, list] : shared.failures) {
    if (which == Failures::kNone) continue;
    EXPECT_NE(list, nullptr);
    // A set drops duplicates, so a size of three afterwards proves that the three labels lead to
    // three different lists. The callbacks are counted in the same way.
    lists.insert(list);
  }
  EXPECT_EQ(lists.size(), 3u);
  std::set<UpdateCallback> callbacks;
  for (const auto& [which, callback] : shared.callbacks) {
    if (which == Callback::kNone) continue;
    EXPECT_NE(callback, nullptr);
    callbacks.insert(callback);
  }
  EXPECT_EQ(callbacks.size(), 6u) << "six different update callbacks";
}

struct FailureListCase {
  const char* path;
  std::vector<std::pair<uint32_t, uint32_t>> records;  // (failure_key, failure_action)
};

// Only adi1's lists are read, since adi2 is checked elsewhere to point to the same ones.
TEST_P(AdiTreeTest, FailureListsHoldTheirRecordsAndEndWithKeyZero) {
  const FailureListCase cases[] = {
      {"R.3", {{4, 0}, {8, 0}}},  // attitude
      {"R.0.0", {{14, 3}}},       // navigation
      {"R.0.2", {{6, 3}}},        // speed
  };
  for (const FailureListCase& c : cases) {
    SCOPED_TRACE(c.path);
    const FailureRecord* list = element("adi1", c.path)->failures;
    ASSERT_NE(list, nullptr);
    for (size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(list[i].failure_key, c.records[i].first);
      EXPECT_EQ(list[i].failure_action, c.records[i].second);
      EXPECT_EQ(list[i].reserved, 0u);
    }
    // The record right after the tabled ones must be all zero, which also fixes the length: for
    // "R.3" entries 0 and 1 hold keys 4 and 8, and entry 2 ends the list.
    const FailureRecord& end = list[c.records.size()];
    EXPECT_EQ(end.failure_key, 0u);
    EXPECT_EQ(end.failure_action, 0u);
    EXPECT_EQ(end.reserved, 0u);
  }
}

// Read-only data may be common to both gauges, but elements and children arrays may not: each
// element points to its own gauge and carries hidden bits that a service call changes for one
// gauge only.
TEST_P(AdiTreeTest, HeadersShareTheMouseTableAndListsButNoElement) {
  GaugeHeader* adi1 = gauge("adi1");
  GaugeHeader* adi2 = gauge("adi2");
  EXPECT_EQ(host().linkage().gauges[0], adi1);
  EXPECT_EQ(host().linkage().gauges[1], adi2);
  for (GaugeHeader* g : {adi1, adi2}) {
    EXPECT_EQ(g->size_x, 179u);
    EXPECT_EQ(g->version, 700u);
  }
  EXPECT_STREQ(adi1->name, "adi1");
  EXPECT_STREQ(adi2->name, "adi2");
  EXPECT_EQ(adi2->mouse_table, adi1->mouse_table);
  EXPECT_NE(adi2->service, adi1->service);
  EXPECT_NE(adi2->elements, adi1->elements) << "each gauge has its own root cell";

  std::set<ElementHeader*> adi1_elements;
  std::set<ElementHeader* const*> adi1_arrays;
  for (const PlacedElement& placed : host::tree_in_order(adi1)) {
    adi1_elements.insert(placed.element);
    // Leaves have a null array in both trees, so null is kept out of the set and skipped below;
    // otherwise it would count as shared.
    if (placed.element->children) adi1_arrays.insert(placed.element->children);
  }
  const auto adi2_tree = host::tree_in_order(adi2);
  for (const PlacedElement& placed : adi2_tree) {
    SCOPED_TRACE(placed.path);
    EXPECT_EQ(adi1_elements.count(placed.element), 0u) << "element shared with adi1";
    if (placed.element->children) {
      EXPECT_EQ(adi1_arrays.count(placed.element->children), 0u) << "children array shared";
    }
    // Both trees have the same shape, so the same path finds the matching element in adi1. Two
    // null lists also count as equal.
    const ElementHeader* twin = element("adi1", placed.path);
    EXPECT_EQ(placed.element->failures, twin->failures) << "failure lists are shared";
  }
}

// Holds just the columns that vary; cursor, flags, reserved fields and handler have the same
// expected value in every row and are checked as constants in the loop.
struct MouseRow {
  uint32_t type;
  int32_t x, y, width, height;
  uint32_t help_id;
};

TEST_P(AdiTreeTest, MouseTableHoldsHelpRegionsOnly) {
  // clang-format off
  const MouseRow rows[] = {
      {1, 0, 0, 0, 0, 0},          {1, 0, 0, 158, 138, 0xAB0D}, {3, 0, 0, 0, 0, 0},
      {1, 158, 53, 18, 64, 0xAB32}, {3, 0, 0, 0, 0, 0},         {1, 54, 138, 75, 15, 0xAB44},
      {3, 0, 0, 0, 0, 0},          {1, 54, 160, 75, 30, 0xAB61}, {3, 0, 0, 0, 0, 0},
      {1, 155, -18, 33, 33, 0xAA09}, {3, 0, 0, 0, 0, 0},        {3, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0},
  };
  // clang-format on
  const MouseRect* mouse = gauge("adi1")->mouse_table;
  // The table is reached through a bare pointer with no length, so the expected rows set how far
  // it is read, up to and including the final row of type 0.
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mouse[i].rect_type, rows[i].type);
    EXPECT_EQ(mouse[i].x, rows[i].x);
    EXPECT_EQ(mouse[i].y, rows[i].y);
    EXPECT_EQ(mouse[i].width, rows[i].width);
    EXPECT_EQ(mouse[i].height, rows[i].height);
    EXPECT_EQ(mouse[i].cursor, -1);
    EXPECT_EQ(mouse[i].help_id, rows[i].help_id);
    EXPECT_EQ(mouse[i].mouse_flags, 0u);
    // Joining the two fields with OR gives zero only if both are zero, so one check covers them.
    EXPECT_EQ(mouse[i].reserved_32 | mouse[i].reserved_40, 0u);
    EXPECT_EQ(mouse[i].handler, nullptr);
  }
}

}  // namespace
