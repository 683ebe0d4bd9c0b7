// The description `inspect` prints, on both builds: rows that follow each tree with the
// records' own fields, mouse tables nested as their entries open and close regions, pictures
// read from the module's resources, shared tables listed once with their users, the file's
// exports and imports, and damaged records shown as problems while the rest still shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "bench/host/element_access.h"
#include "bench/inspect/inspect.h"
#include "bench/inspect/module_description.h"

namespace inspect {
namespace {

using host::PlacedElement;
using nlohmann::json;

class InspectTest : public testing::TestWithParam<std::string> {
 protected:
  // The description is taken while the records are undamaged. A test that changes the module
  // afterwards can therefore use description_ as its picture of the state before.
  void SetUp() override {
    view_ = open_module_view(GetParam());
    description_ = describe_module(*view_);
  }

  const struct Linkage& linkage() { return *view_->module->linkage(); }
  // Returns a reference into description_, so it lasts only while that is left unchanged. An
  // unknown name throws, which GoogleTest reports as a failure of the test, instead of handing
  // back an empty value that might compare equal by chance.
  const json& gauge(const std::string& name) {
    for (const json& g : description_["gauges"]) {
      if (g["name"] == name) return g;
    }
    throw std::invalid_argument("no gauge " + name);
  }
  const json& row(const std::string& gauge_name, const std::string& path) {
    for (const json& e : gauge(gauge_name)["elements"]) {
      if (e["path"] == path) return e;
    }
    throw std::invalid_argument("no element " + gauge_name + " " + path);
  }

  std::unique_ptr<ModuleView> view_;
  json description_;
};
INSTANTIATE_TEST_SUITE_P(Builds, InspectTest, testing::Values(CORVANE_ELF_PATH, CORVANE_GAU_PATH),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param == CORVANE_GAU_PATH ? "gau" : "elf";
                         });

TEST_P(InspectTest, ElementRowsFollowEachTreeWithTheRecordsFields) {
  const std::vector<GaugeHeader*> gauges = host::gauges_of(linkage());
  ASSERT_EQ(description_["gauges"].size(), gauges.size());
  // Maps each failure list, by its address in the module, to the label the first row using it
  // gave. It spans all gauges, because a list may be shared between them.
  std::map<const FailureRecord*, std::string> labels;
  for (size_t g = 0; g < gauges.size(); ++g) {
    const json& described = description_["gauges"][g];
    EXPECT_EQ(described["name"], gauges[g]->name);
    EXPECT_EQ(described["header"]["size_x"], gauges[g]->size_x);
    EXPECT_EQ(described["header"]["version"], gauges[g]->version);
    const std::vector<PlacedElement> tree = host::tree_in_order(gauges[g]);
    // Stops the test on a mismatch, since the loop below indexes the rows by position in the tree.
    ASSERT_EQ(described["elements"].size(), tree.size()) << gauges[g]->name;
    for (size_t i = 0; i < tree.size(); ++i) {
      const ElementHeader* e = tree[i].element;
      const json& row = described["elements"][i];
      SCOPED_TRACE(std::string(gauges[g]->name) + " " + tree[i].path);
      EXPECT_EQ(row["path"], tree[i].path);
      EXPECT_EQ(row["depth"], tree[i].depth);
      EXPECT_EQ(row["kind"], host::element_kind_name(e->kind));
      EXPECT_EQ(row["picture"]["id"], e->resource_id);
      // The extra parentheses keep the commas inside the braces from being taken as separators of
      // the macro's arguments.
      EXPECT_EQ(row["position"], (json{{"x", e->position_x}, {"y", e->position_y}}));
      EXPECT_EQ(row["pivot"], (json{{"x", e->pivot_x}, {"y", e->pivot_y}}));
      EXPECT_EQ(row["flags"], e->image_flags);
      EXPECT_EQ(row["variables"].size(), host::axes_of(e->kind).size());
      // One label per list: the same label exactly where the same list is named.
      if (e->failures == nullptr) {
        EXPECT_TRUE(row["failures"].is_null());
      } else {
        // try_emplace keeps the label already stored for a known list, so the comparison below is
        // trivially true at the first use and a real test at each later one.
        auto [known, added] = labels.try_emplace(e->failures, row["failures"]);
        EXPECT_EQ(row["failures"], known->second);
      }
    }
  }
  // The loop shows that one list has one label; this shows the converse. If two lists had the same
  // label, the set would hold fewer entries than the map.
  std::set<std::string> distinct;
  for (const auto& [list, label] : labels) distinct.insert(label);
  EXPECT_EQ(distinct.size(), labels.size()) << "two lists under one label";
}

// Flattened again (a region, its entries, its end), the nesting gives back the table.
void flatten(const json& entries, std::vector<uint32_t>& types) {
  for (const json& entry : entries) {
    if (entry["type"] == "region") {
      types.push_back(kMouseRegion);
      flatten(entry["entries"], types);
      // A region left open gives no end here, just as its table has none, so the flattened types
      // still match the entries.
      if (entry["closed"].get<bool>()) types.push_back(kMouseEndOfRegion);
    } else {
      // ASSERT_EQ returns from a function without a value, which is why the types go into a
      // parameter. It leaves only the current call, and the callers up the recursion go on.
      ASSERT_EQ(entry["type"], "action");
      types.push_back(kMouseAction);
    }
  }
}

TEST_P(InspectTest, MouseTablesNestAsTheirEntriesOpenAndCloseRegions) {
  for (const GaugeHeader* g : host::gauges_of(linkage())) {
    SCOPED_TRACE(g->name);
    std::vector<uint32_t> table;
    // The end entry is not collected, because the nesting has no counterpart for it; the `ends`
    // field is checked for it instead. The loop relies on the table having such an entry.
    for (const MouseRect* r = g->mouse_table; r->rect_type != kMouseEndOfTable; ++r) {
      table.push_back(r->rect_type);
    }
    const json& described = gauge(g->name)["mouse_table"];
    std::vector<uint32_t> nested;
    flatten(described["entries"], nested);
    EXPECT_EQ(nested, table);
    EXPECT_TRUE(described["ends"].get<bool>());
  }
  // The later gauge of a pair names the earlier one, while the first user of a table, such as
  // hsi1, has null.
  EXPECT_EQ(gauge("adi2")["mouse_table"]["shared_with"], "adi1");
  EXPECT_EQ(gauge("hsi2")["mouse_table"]["shared_with"], "hsi1");
  EXPECT_EQ(gauge("coord2")["mouse_table"]["shared_with"], "coord1");
  EXPECT_TRUE(gauge("hsi1")["mouse_table"]["shared_with"].is_null());
  EXPECT_TRUE(gauge("rmi")["mouse_table"]["shared_with"].is_null());

  // The course knob: a 44 x 44 region at (35,305) holding four 22 x 22 actions.
  const json& outermost = gauge("hsi1")["mouse_table"]["entries"][0];
  const json* knob = nullptr;
  for (const json& region : outermost["entries"]) {
    if (region["box"] == json{{"x", 35}, {"y", 305}, {"width", 44}, {"height", 44}}) knob = &region;
  }
  ASSERT_NE(knob, nullptr);
  ASSERT_EQ((*knob)["entries"].size(), 4u);
  // Boxes of actions count from the corner of their region: the fourth starts at (22,22) and ends
  // at 22 + 22 = 44, the region's far corner.
  EXPECT_EQ((*knob)["entries"][3]["box"],
            (json{{"x", 22}, {"y", 22}, {"width", 22}, {"height", 22}}));
  EXPECT_FALSE((*knob)["entries"][3]["handler"].is_null());
}

TEST_P(InspectTest, PicturesComeWithTheSizesOfTheModulesBitmaps) {
  const json& ball = row("adi1", "R.3");
  EXPECT_EQ(ball["picture"], (json{{"id", 0x1100}, {"width", 256}, {"height", 256}, {"bits", 8}}));
  EXPECT_EQ(ball["window"], (json{{"id", 0x1101}, {"width", 117}, {"height", 117}, {"bits", 1}}));
  const json& knob = row("rmi", "R.0");
  ASSERT_EQ(knob["pictures"].size(), 2u);
  EXPECT_EQ(knob["pictures"][1]["id"], 0x6401);
  // The pictures of an icon replace one another in place, so they have to agree in size.
  EXPECT_EQ(knob["pictures"][1]["width"], knob["pictures"][0]["width"]);
  EXPECT_EQ(row("coord1", "R")["picture"]["width"], 302);
}

TEST_P(InspectTest, SharedTablesAreListedOnceWithTheirRecordsAndUsers) {
  // A multiset, because two separate lists both hold the single record {0xB, 1}. A plain set would
  // merge them and hide a list that was missing or listed twice.
  std::multiset<std::vector<std::pair<uint32_t, uint32_t>>> lists;
  size_t users = 0;
  for (const json& list : description_["failure_lists"]) {
    std::vector<std::pair<uint32_t, uint32_t>> records;
    for (const json& r : list["records"]) records.emplace_back(r["key"], r["action"]);
    lists.insert(records);
    users += list["used_by"].size();
  }
  const std::multiset<std::vector<std::pair<uint32_t, uint32_t>>> expected = {
      {{4, 0}, {8, 0}}, {{0xE, 3}}, {{6, 3}}, {{0xB, 1}}, {{0xB, 1}}, {{0x12, 1}}};
  EXPECT_EQ(lists, expected);
  size_t elements_with_failures = 0;
  for (const GaugeHeader* g : host::gauges_of(linkage())) {
    for (const PlacedElement& placed : host::tree_in_order(g)) {
      // The comparison adds 1 for an element with a list and 0 for one without. The total must
      // equal the users counted over all lists, so a user left out or entered twice changes the
      // sum.
      elements_with_failures += placed.element->failures != nullptr;
    }
  }
  EXPECT_EQ(users, elements_with_failures);

  ASSERT_EQ(description_["nonlinearity_tables"].size(), 1u);
  const json& turn = description_["nonlinearity_tables"][0];
  EXPECT_EQ(turn["points"], (json{{{"x", 70}, {"y", 50}, {"value", -900.0}},
                                  {{"x", 114}, {"y", 35}, {"value", -546.0}},
                                  {{"x", 186}, {"y", 35}, {"value", 546.0}},
                                  {{"x", 230}, {"y", 50}, {"value", 900.0}}}));
  // Six needles, three in each of the two gauges, point at the same four points. One table with
  // six users is expected, in the order of the gauges and their trees.
  EXPECT_EQ(turn["used_by"], (json{"coord1 R.0.0", "coord1 R.1.0", "coord1 R.2", "coord2 R.0.0",
                                   "coord2 R.1.0", "coord2 R.2"}));
  EXPECT_EQ(description_["problems"], json::array());
}

TEST_P(InspectTest, ExportsAreTheFourDataRecordsAndImportsHaveTheirProviders) {
  std::map<std::string, std::string> offsets;
  for (const json& e : description_["exports"]) {
    EXPECT_TRUE(e["data"].get<bool>()) << e["name"];
    offsets[e["name"]] = e["offset"];
  }
  ASSERT_EQ(offsets.size(), 4u);
  // Each record is exported under two names, with and without the underscore, so four exports come
  // to two addresses.
  EXPECT_EQ(offsets["Linkage"], offsets["_Linkage"]);
  EXPECT_EQ(offsets["ImportTable"], offsets["_ImportTable"]);
  EXPECT_EQ(offsets["Linkage"], description_["linkage"]["offset"]);

  std::set<std::string> names;
  for (const json& i : description_["imports"]) {
    EXPECT_NE(i["library"], "(not found)") << i["name"];
    names.insert(i["name"]);
  }
  EXPECT_TRUE(names.count("DirectSoundCreate"));
  // The builds import different things: the gau names Windows functions directly, while the elf
  // has functions of `platform` in their place, listed by their readable C++ signature and not by
  // the mangled symbol.
  if (GetParam() == CORVANE_GAU_PATH) {
    EXPECT_EQ(names.size(), 12u);
    EXPECT_TRUE(names.count("FindResourceA") && names.count("GetActiveWindow"));
  } else {
    EXPECT_TRUE(names.count("platform::find_resource(void*, char const*, char const*)"));
  }
}

TEST_P(InspectTest, ALoopInATreeShowsAsAProblemAndTheRestOfTheModuleStillShows) {
  ElementHeader* ball = host::element_at_path(host::find_gauge(linkage(), "adi1"), "R.3");
  // Changes the loaded module and not description_, which SetUp has already filled. The module
  // must then be described again to show the damage.
  const_cast<ElementHeader**>(ball->children)[0] =
      host::element_at_path(host::find_gauge(linkage(), "adi1"), "R");
  const json damaged = describe_module(*view_);
  // Braces around a single string make an array of one element here, so this also demands that
  // there is no second problem.
  EXPECT_EQ(damaged["problems"], json{"adi1 R.3.0: is R again: the elements do not form a tree"});
  // The ball's three descendants are cut off; every other row stays.
  EXPECT_EQ(damaged["gauges"][0]["elements"].size(),
            description_["gauges"][0]["elements"].size() - 3);
  EXPECT_EQ(damaged["gauges"][1], description_["gauges"][1]);
}

// The text: a section per gauge with a row per element, its path indented by depth, and the
// mouse table indented by nesting.
TEST_P(InspectTest, TextShowsATableRowPerElementAndTheMouseTableIndentedByNesting) {
  std::ostringstream text;
  print_description(description_, text);
  std::istringstream lines(text.str());
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);

  for (const json& g : description_["gauges"]) {
    // rfind with position 0 tests whether a line starts with the text, without searching the rest
    // of it.
    const std::string heading = "gauge \"" + g["name"].get<std::string>() + "\": header at ";
    auto at = std::find_if(all.begin(), all.end(),
                           [&](const std::string& l) { return l.rfind(heading, 0) == 0; });
    ASSERT_NE(at, all.end()) << heading;
    at = std::find_if(at, all.end(),
                      [](const std::string& l) { return l.rfind("  path ", 0) == 0; });
    ASSERT_NE(at, all.end());
    for (const json& e : g["elements"]) {
      ++at;
      ASSERT_NE(at, all.end());
      // Two spaces for the table and two more for each level: a row at depth 2 starts with 2 + 4 =
      // 6 spaces. The blank after the path keeps R.1 from matching R.10.
      const std::string lead = "  " + std::string(2 * e["depth"].get<size_t>(), ' ') +
                               e["path"].get<std::string>() + " ";
      EXPECT_EQ(at->rfind(lead, 0), 0u) << *at;
      EXPECT_NE(at->find(" " + e["kind"].get<std::string>() + " "), std::string::npos) << *at;
    }
    // `at` still stands on the last element row, so the mouse table must follow on the very next
    // line, with its outermost region on the line after.
    EXPECT_EQ((++at)->rfind("  mouse table at ", 0), 0u) << *at;
    EXPECT_EQ(*(++at), "    region (0,0) 0x0 cursor -1 help 0x0");
  }
  const auto knob =
      std::find(all.begin(), all.end(), "      region (35,305) 44x44 cursor -1 help 0xab73");
  ASSERT_NE(knob, all.end());
  EXPECT_EQ(knob[1].rfind("        action (0,0) 22x22 cursor 2 flags 0x20000000 handler +0x", 0),
            0u);
  EXPECT_EQ(knob[5], "      end of region");
  EXPECT_EQ(all.back(), "  none");
}

}  // namespace
}  // namespace inspect
