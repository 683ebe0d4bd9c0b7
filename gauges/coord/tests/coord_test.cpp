// The turn coordinators through Linkage, as the host sees them.
#include <algorithm>

#include "gauges/coord/coord.h"
#include "module/element_builders.h"
#include "module/tokens.h"
#include "resources/coord_pictures.h"
#include "tests/support/element_header_check.h"
#include "tests/support/module_test.h"

using host::axes_of;
using host::Axis;
using host::embedded_variable;
using host::HostSession;

namespace {

class CoordTest : public ModuleTest {};
INSTANTIATE_FOR_EACH_BUILD(CoordTest);

// Both gauges are held to the same expected rows and needle cases. Where a test expects them to
// differ, it is over the switch each one links for itself.
const char* const kCoordGauges[] = {"coord1", "coord2"};

// One row per element in tree order, fields as in the records.
struct CoordRow {
  // "R" is the root, and each number after a dot is an index among that element's children:
  // "R.1.0" is the first child of the root's second child.
  const char* path;
  uint32_t kind;
  // The red copy has pictures of its own (0x5400 to 0x5700), while the bright copy repeats the
  // plain copy's (0x5000 to 0x5300).
  uint32_t picture;
  Point position;
  Point pivot;
  // A lit element carries its plain counterpart's flags plus 0x40000004, so the plain needle's
  // 0x83 becomes 0x40000087.
  uint32_t image_flags;
  // True for faces and needles; balls and windows must hold a null list.
  bool has_failures;
  // Compared where the record embeds a variable; the static images have 0 here.
  uint32_t token;
  int32_t needle_param;  // needles only
};

// The order is depth first, so the plain copy is split: its face is row 0 and its parts are rows 9
// to 11, after both lit copies. The hidden patterns below use the same positions, so a moved row
// means changing them too.
const CoordRow kCoordTree[] = {
    {"R", kKindStaticImage, 0x5000, {0, 0}, {0, 0}, 0x00000001, true, 0, 0},
    {"R.0", kKindStaticImage, 0x5400, {0, 0}, {0, 0}, 0x40000005, true, 0, 0},
    {"R.0.0", kKindNeedle, 0x5500, {150, 150}, {12, 14}, 0x40000087, true, 70, 12},
    {"R.0.1", kKindSlider, 0x5600, {140, 205}, {0, 0}, 0x40000007, false, 69, 0},
    {"R.0.2", kKindIcon, 0x5700, {218, 118}, {0, 0}, 0x40000006, false, 279, 0},
    {"R.1", kKindStaticImage, 0x5000, {0, 0}, {0, 0}, 0x40000005, true, 0, 0},
    {"R.1.0", kKindNeedle, 0x5100, {150, 150}, {12, 14}, 0x40000087, true, 70, 12},
    {"R.1.1", kKindSlider, 0x5200, {140, 205}, {0, 0}, 0x40000007, false, 69, 0},
    {"R.1.2", kKindIcon, 0x5300, {218, 118}, {0, 0}, 0x40000006, false, 279, 0},
    {"R.2", kKindNeedle, 0x5100, {150, 150}, {12, 14}, 0x00000083, true, 70, 6},
    {"R.3", kKindSlider, 0x5200, {140, 205}, {0, 0}, 0x00000003, false, 69, 0},
    {"R.4", kKindIcon, 0x5300, {218, 118}, {0, 0}, 0x00000002, false, 279, 0},
};

TEST_P(CoordTest, BothGaugesHoldTheTreeRowByRow) {
  for (const char* name : kCoordGauges) {
    GaugeHeader* g = gauge(name);
    EXPECT_EQ(g->size_x, 302u);
    const auto tree = host::tree_in_order(g);
    // This has to stop the test on a mismatch, because the loop uses the tree's index to read
    // kCoordTree and a longer tree would run past its end.
    ASSERT_EQ(tree.size(), std::size(kCoordTree)) << name;
    for (size_t i = 0; i < tree.size(); ++i) {
      const CoordRow& row = kCoordTree[i];
      ElementHeader* e = tree[i].element;
      SCOPED_TRACE(std::string(name) + " " + row.path);
      EXPECT_EQ(tree[i].path, row.path);
      expect_header(e, {row.kind, row.picture, row.position, row.pivot, row.image_flags, g});
      if (row.has_failures) {
        // Asserted rather than expected, since the next lines read through the pointer. The list
        // is one record followed by an end record, recognised by its key of 0.
        ASSERT_NE(e->failures, nullptr);
        EXPECT_EQ(e->failures[0].failure_key, 0x12u);
        EXPECT_EQ(e->failures[0].failure_action, 1u);
        EXPECT_EQ(e->failures[0].reserved, 0u);
        EXPECT_EQ(e->failures[1].failure_key, 0u);
      } else {
        EXPECT_EQ(e->failures, nullptr);
      }
      // A slider keeps its variable on the X axis, the other kinds under kValue. The null
      // value_ptr checked below shows that the variable is bound by its token alone.
      if (ModuleVar* v = embedded_variable(e, row.kind == kKindSlider ? Axis::kX : Axis::kValue)) {
        EXPECT_EQ(v->token, row.token);
        EXPECT_EQ(v->value_ptr, nullptr);
      }
      if (row.kind == kKindNeedle) {
        const auto& needle = as<NeedleElement>(e);
        EXPECT_EQ(needle.nonlinearity_count, 4u);
        EXPECT_EQ(needle.needle_param, row.needle_param);
        EXPECT_NE(needle.update, nullptr);
        // The reference is coord1's plain needle even while coord2 is being walked, so this also
        // proves that the two gauges share the callback and the table.
        EXPECT_EQ(needle.update, as<NeedleElement>(element("coord1", "R.2")).update)
            << "every needle uses the one callback";
        EXPECT_EQ(needle.nonlinearity, as<NeedleElement>(element("coord1", "R.2")).nonlinearity);
      }
      if (row.kind == kKindSlider) { EXPECT_EQ(as<SliderElement>(e).scale_x, 0.585938); }
      if (row.kind == kKindIcon) {
        EXPECT_EQ(as<IconElement>(e).image_count, 1u);
        EXPECT_EQ(as<IconElement>(e).update, nullptr);
      }
      // Past the header, a byte must be zero unless its offset is listed as known for the kind. A
      // static image has no listed offsets, so its whole remainder must be zero. The ranges are
      // half open and written as literal offsets: a slider's 92 to 99, for example. A change to a
      // record's layout has to be carried over here.
      const auto owned = host::module_owned_bytes(e);
      const size_t record = host::element_record_size(e->kind);
      const size_t checked_fields = sizeof(ElementHeader);
      for (size_t at = checked_fields; at < record; ++at) {
        const bool known = (row.kind == kKindNeedle &&
                            (at < 64 || (at >= 112 && at < 124) || (at >= 224 && at < 228))) ||
                           (row.kind == kKindSlider && (at < 64 || (at >= 92 && at < 100))) ||
                           (row.kind == kKindIcon && (at < 64 || (at >= 112 && at < 116)));
        if (!known) { EXPECT_EQ(owned[at], 0) << "byte " << at << " should be zero"; }
      }
    }
  }
}

TEST_P(CoordTest, TheTurnTableFailureListAndMouseTableAreSharedConstants) {
  const auto& table = as<NeedleElement>(element("coord1", "R.2")).nonlinearity;
  const NonlinearityPoint expected[] = {
      {70, 50, -900.0, 0}, {114, 35, -546.0, 0}, {186, 35, 546.0, 0}, {230, 50, 900.0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(table[i].x, expected[i].x);
    EXPECT_EQ(table[i].y, expected[i].y);
    EXPECT_EQ(table[i].value, expected[i].value);
    EXPECT_EQ(table[i].host_value, 0.0);
  }
  // These three compare addresses, not contents: equal copies, one per gauge, would fail.
  EXPECT_EQ(as<NeedleElement>(element("coord2", "R.0.0")).nonlinearity, table);
  EXPECT_EQ(element("coord2", "R")->failures, element("coord1", "R")->failures);
  EXPECT_EQ(gauge("coord2")->mouse_table, gauge("coord1")->mouse_table);

  struct MouseRow {
    uint32_t type;
    int32_t x, y, width, height;
    uint32_t help_id;
  };
  // Type 1 opens a region, 3 closes one and 0 ends the table. The two rows of type 3 close the
  // help region and then the outermost one.
  const MouseRow rows[] = {{1, 0, 0, 0, 0, 0},
                           {1, 50, 0, 200, 240, 0xAB71},
                           {3, 0, 0, 0, 0, 0},
                           {3, 0, 0, 0, 0, 0},
                           {0, 0, 0, 0, 0, 0}};
  const MouseRect* mouse = gauge("coord1")->mouse_table;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mouse[i].rect_type, rows[i].type);
    EXPECT_EQ(mouse[i].x, rows[i].x);
    EXPECT_EQ(mouse[i].y, rows[i].y);
    EXPECT_EQ(mouse[i].width, rows[i].width);
    EXPECT_EQ(mouse[i].height, rows[i].height);
    EXPECT_EQ(mouse[i].cursor, -1);
    EXPECT_EQ(mouse[i].help_id, rows[i].help_id);
    // The OR is zero only when all three fields are zero.
    EXPECT_EQ(mouse[i].mouse_flags | mouse[i].reserved_32 | mouse[i].reserved_40, 0u);
    EXPECT_EQ(mouse[i].handler, nullptr);
  }
}

// The coordinators read "Electricity" but never link it: another gauge's code 6 does.
bool link_power_through_another_gauge(HostSession& host) {
  for (const char* name : {"adi1", "hsi1", "rmi"}) {
    // The first of these gauges that the module has is enough. With none of them the function
    // returns false and the caller skips its test.
    if (GaugeHeader* g = host::find_gauge(host.linkage(), name)) {
      host.service(g, kServiceUpdate);
      return true;
    }
  }
  return false;
}

double turn_value(HostSession& host, const char* gauge_name, const char* path) {
  return host.update(host.element(gauge_name, path), Axis::kValue);
}

const char* const kNeedlePaths[] = {"R.0.0", "R.1.0", "R.2"};

TEST_P(CoordTest, TurnNeedleStaysAtZeroWhileNoGaugeHasLinkedPower) {
  // Power is published as on and the turn rate is well away from zero, so a needle at 0 can only
  // come from the missing link.
  sim().publish_i32("Electricity", 1);
  sim().set_token(token::kTurnRate, 500.0);
  for (const char* name : kCoordGauges) {
    host().service(name, kServiceLink);
    host().service(name, kServiceUpdate);
    for (const char* path : kNeedlePaths)
      EXPECT_EQ(turn_value(host(), name, path), 0.0) << name << path;
  }
  // Looks through the names linked by both service codes on both gauges, which shows that the zero
  // above was not read through a link of their own.
  EXPECT_TRUE(std::find(sim().linked_names.begin(), sim().linked_names.end(), "Electricity") ==
              sim().linked_names.end());
}

struct NeedleCase {
  int32_t electricity;
  double turn;
  double expected;
};

// Any nonzero power counts as on, 2 and -1 included. With power, 1200 is cut to 900 and -900.5 to
// -900, while 899.999 passes unchanged, so the limit does not round. Without power, 500 gives 0.
TEST_P(CoordTest, TurnNeedleIsZeroWithoutPowerAndClampedToFullDeflectionWithIt) {
  // clang-format off
  const NeedleCase cases[] = {
      {0, 500.0, 0.0},      {1, 900.0, 900.0},   {1, 1200.0, 900.0}, {1, -900.0, -900.0},
      {1, -900.5, -900.0},  {1, 123.4, 123.4},   {2, 123.4, 123.4},  {-1, -5.0, -5.0},
      {1, 0.0, 0.0},        {1, 899.999, 899.999},
  };
  // clang-format on
  sim().publish_i32("Electricity", 0);  // published before it is linked, as on a panel
  if (!link_power_through_another_gauge(host())) {
    GTEST_SKIP() << "no gauge of this module links \"Electricity\" yet";
  }
  for (const NeedleCase& c : cases) {
    sim().publish_i32("Electricity", c.electricity);
    sim().set_token(token::kTurnRate, c.turn);
    for (const char* name : kCoordGauges) {
      for (const char* path : kNeedlePaths) {
        EXPECT_EQ(turn_value(host(), name, path), c.expected)
            << name << " " << path << " power " << c.electricity << " turn " << c.turn;
      }
    }
  }
}

// Hidden bits of the twelve elements in tree order for each variant in view.
constexpr const char* kPlainShown = "011111111000";
// A 1 marks a hidden element. Here rows 1 to 4, the red copy, are shown and the rest are hidden.
// The root's bit stands for the plain face alone: it is set while the red face, its child, is in
// view.
constexpr const char* kRedShown = "100001111111";
constexpr const char* kBrightShown = "111110000111";

struct LightingCase {
  int32_t back;
  int32_t left;
  int32_t first_officer;
  const char* coord1;
  const char* coord2;
};

// A gauge's own switch at 1 gives bright whatever the back light says; otherwise the back light at
// 1 gives red, and anything else plain. Other values count as off: back 1 with both switches at 2
// gives red, and 2 everywhere gives plain.
TEST_P(CoordTest, EachGaugeShowsTheVariantItsOwnSwitchAndTheBackLightChoose) {
  // clang-format off
  const LightingCase cases[] = {
      {0, 0, 0, kPlainShown, kPlainShown},    {1, 0, 0, kRedShown, kRedShown},
      {0, 1, 0, kBrightShown, kPlainShown},   {1, 1, 0, kBrightShown, kRedShown},
      {0, 0, 1, kPlainShown, kBrightShown},   {1, 1, 1, kBrightShown, kBrightShown},
      {1, 2, 2, kRedShown, kRedShown},        {2, 2, 2, kPlainShown, kPlainShown},
      {-1, 1, 0, kBrightShown, kPlainShown},  {0, 0, 0, kPlainShown, kPlainShown},
  };
  // clang-format on
  sim().publish_i32("LIGHT_back", 0);
  sim().publish_i32("LIGHT_left", 0);
  sim().publish_i32("LIGHT_FO", 0);
  // Linking comes after publishing, because a switch that is not yet published links to nothing.
  for (const char* name : kCoordGauges) service(name, kServiceLink);
  // The snapshot has to leave the hidden bits out: it must stay equal through all the cases while
  // the patterns change.
  const auto records_at_load = snapshot_records();
  for (const LightingCase& c : cases) {
    sim().publish_i32("LIGHT_back", c.back);
    sim().publish_i32("LIGHT_left", c.left);
    sim().publish_i32("LIGHT_FO", c.first_officer);
    // Drops the names logged by the link calls, so the last check of the loop sees this update
    // alone. Code 6 must neither link a name nor refresh a token.
    sim().clear_logs();
    for (const char* name : kCoordGauges) service(name, kServiceUpdate);
    SCOPED_TRACE(testing::Message()
                 << "back " << c.back << " left " << c.left << " FO " << c.first_officer);
    EXPECT_EQ(hidden_pattern(host(), "coord1"), c.coord1);
    EXPECT_EQ(hidden_pattern(host(), "coord2"), c.coord2);
    EXPECT_EQ(snapshot_records(), records_at_load) << "only hidden bits may change";
    EXPECT_TRUE(sim().refreshed_tokens.empty() && sim().linked_names.empty());
  }
  // Relies on the last case being all zeros. Full flags are compared here, so the lit copies must
  // be hidden again just as they were at load.
  for (const char* name : kCoordGauges) {
    for (size_t i = 0; i < std::size(kCoordTree); ++i) {
      EXPECT_EQ(element(name, kCoordTree[i].path)->image_flags, kCoordTree[i].image_flags)
          << "back to plain restores the flags at load: " << name << " " << kCoordTree[i].path;
    }
  }
}

TEST_P(CoordTest, CodeFourLinksTheBackLightThenTheGaugesOwnSwitch) {
  service("coord1", kServiceLink);
  EXPECT_EQ(sim().linked_names, (std::vector<std::string>{"LIGHT_back", "LIGHT_left"}));
  // Without this the second list would also hold coord1's names. coord2 links "LIGHT_back" again
  // although coord1 has already done so.
  sim().clear_logs();
  service("coord2", kServiceLink);
  EXPECT_EQ(sim().linked_names, (std::vector<std::string>{"LIGHT_back", "LIGHT_FO"}));
  EXPECT_TRUE(sim().refreshed_tokens.empty());
  EXPECT_EQ(hidden_pattern(host(), "coord1"), kPlainShown) << "linking alone changes no bit";
}

TEST_P(CoordTest, SwitchesStayOffUntilLinkedSoThePlainVariantShows) {
  sim().publish_i32("LIGHT_back", 1);
  sim().publish_i32("LIGHT_left", 1);
  sim().publish_i32("LIGHT_FO", 1);
  // All three switches are published as on, yet an update without a link reads them as off.
  for (const char* name : kCoordGauges) service(name, kServiceUpdate);
  EXPECT_EQ(hidden_pattern(host(), "coord1"), kPlainShown);
  EXPECT_EQ(hidden_pattern(host(), "coord2"), kPlainShown);
  service("coord1", kServiceLink);  // links "LIGHT_back" for every gauge, "LIGHT_left" for coord1
  for (const char* name : kCoordGauges) service(name, kServiceUpdate);
  // coord1 now reads both of its switches as on, and its own one wins over the back light.
  EXPECT_EQ(hidden_pattern(host(), "coord1"), kBrightShown);
  EXPECT_EQ(hidden_pattern(host(), "coord2"), kRedShown) << "LIGHT_FO is still unlinked";
}

// Nothing is published here, so the update has to cope with links that found no variable.
TEST_P(CoordTest, UnpublishedSwitchesLinkToNothingAndReadOff) {
  for (const char* name : kCoordGauges) {
    service(name, kServiceLink);
    service(name, kServiceUpdate);
    EXPECT_EQ(hidden_pattern(host(), name), kPlainShown) << name;
  }
}

// The paths are the ball and window of the red, bright and plain copies. With no callback on any
// axis, no code of the module can hold them at zero when power is off, as happens to the needle.
TEST_P(CoordTest, BallAndWindowHaveNoCallbackAndFollowTheirTokensWhateverThePower) {
  for (const char* name : kCoordGauges) {
    for (const char* path : {"R.0.1", "R.0.2", "R.1.1", "R.1.2", "R.3", "R.4"}) {
      ElementHeader* e = element(name, path);
      for (Axis axis : axes_of(e->kind)) EXPECT_EQ(update_callback(e, axis), nullptr) << path;
    }
  }
}

}  // namespace
