// The module frame as the host sees it: Linkage, ImportTable, gauge headers, the shared
// routines, the service codes a gauge does not act on and the x87 mode of the host's functions.
#include <algorithm>
#include <cstdio>
#include <set>

#include "bench/host/panel_host.h"
#include "module/panel_table.h"
#include "robustness/panel_driver.h"
#include "support/module_test.h"

using host::ElementListCall;
using host::PanelHost;
using host::PlacedElement;
using host::SimState;

namespace {

// The order here is the reference for the linkage test, which keeps the names a build really
// lists. A build with fewer gauges therefore passes as long as their relative order holds.
const std::vector<std::string> kGaugeOrder = {"adi1",   "adi2",   "hsi1", "hsi2",
                                              "coord1", "coord2", "rmi"};

class ModuleFrameTest : public ModuleTest {};
INSTANTIATE_FOR_EACH_BUILD(ModuleFrameTest);

TEST_P(ModuleFrameTest, LinkageListsTheGaugesInPanelOrderAndEndsWithNull) {
  const struct Linkage& linkage = host().linkage();
  EXPECT_EQ(linkage.module_id, 0x13u);
  EXPECT_NE(linkage.module_start, nullptr);
  EXPECT_NE(linkage.module_end, nullptr);
  // The three words are ORed together, so the result is zero exactly when each of them is zero.
  EXPECT_EQ(linkage.reserved_12[0] | linkage.reserved_12[1] | linkage.reserved_12[2], 0u);

  std::vector<std::string> listed;
  for (GaugeHeader* g : host::gauges_of(linkage)) listed.emplace_back(g->name);
  std::vector<std::string> expected;
  // Filters the reference order by what was listed. A list of rmi, adi1 gives the expectation
  // adi1, rmi and fails on order. An unknown or repeated name makes the list longer than the
  // expectation and fails too.
  std::copy_if(kGaugeOrder.begin(), kGaugeOrder.end(), std::back_inserter(expected),
               [&](const std::string& n) { return std::count(listed.begin(), listed.end(), n); });
  EXPECT_EQ(listed, expected) << "gauges out of order or unknown";
  ASSERT_LE(listed.size(), 7u);
  // Slots after the last gauge must be null. With all seven gauges listed this loop has nothing to
  // check, and the null in end_of_gauges is the terminator left to test.
  for (size_t i = listed.size(); i < 7; ++i) EXPECT_EQ(linkage.gauges[i], nullptr);
  EXPECT_EQ(linkage.end_of_gauges, nullptr);
}

TEST_P(ModuleFrameTest, ModuleStartAndEndChangeNothing) {
  const auto before = snapshot_records();
  host().start();
  host().end();
  EXPECT_EQ(snapshot_records(), before);
  EXPECT_TRUE(sim().refreshed_tokens.empty() && sim().linked_names.empty());
}

// Loads each build directly instead of going through the fixture's host, because the panel pointer
// has to be seen before a host stores its table there.
TEST(ImportTableRecord, HoldsItsIdAndNoPanelUntilTheHostStoresOne) {
  for (Build build : tested_builds()) {
    auto module = load_build(build);
    const struct ImportTable& table = *module->import_table();
    EXPECT_EQ(table.import_id, 0xFu);
    EXPECT_EQ(table.panel, nullptr);
    EXPECT_EQ(table.reserved_8[0] | table.reserved_8[1], 0u);
  }
}

TEST_P(ModuleFrameTest, EveryHeaderIsConstantDataPointingAtItsOwnTree) {
  const GaugeHeader* first = host().linkage().gauges[0];
  // Declared outside the gauge loop so that it gathers elements across the whole module. An
  // insertion fails when the element was already met, in an earlier gauge or twice in the same
  // tree.
  std::set<const ElementHeader*> seen;
  for (GaugeHeader* g : host::gauges_of(host().linkage())) {
    SCOPED_TRACE(g->name);
    EXPECT_EQ(g->version, 700u);
    EXPECT_EQ(g->name, reinterpret_cast<const char*>(g) - 8)
        << "name in the slot before the header";
    // Together with the check above, this keeps the name and its terminating null inside the eight
    // bytes before the header: coord1 takes seven of them.
    EXPECT_LT(std::char_traits<char>::length(g->name), 8u);
    EXPECT_EQ(g->routine_1, first->routine_1);
    EXPECT_EQ(g->routine_2, first->routine_2);
    EXPECT_EQ(g->routine_3, first->routine_3);
    EXPECT_EQ(g->routine_4, first->routine_4);
    EXPECT_EQ(g->routine_5, first->routine_5);
    EXPECT_EQ(g->routine_6, first->routine_6);
    EXPECT_EQ(g->routine_7, first->routine_7);
    EXPECT_EQ(g->reserved_40, 0u);
    for (uint32_t word : g->reserved_48) EXPECT_EQ(word, 0u);
    for (uint32_t word : g->reserved_88) EXPECT_EQ(word, 0u);
    EXPECT_NE(g->mouse_table, nullptr);
    EXPECT_NE(g->service, nullptr);
    for (const PlacedElement& placed : host::tree_in_order(g)) {
      EXPECT_EQ(placed.element->gauge, g) << placed.path;
      EXPECT_TRUE(seen.insert(placed.element).second)
          << placed.path << " shared with another gauge";
    }
  }
}

TEST_P(ModuleFrameTest, TheRootCellStartsTheTreeOrderListTheServiceCallbacksWrite) {
  for (GaugeHeader* g : host::gauges_of(host().linkage())) {
    const auto tree = host::tree_in_order(g);
    for (size_t i = 0; i < tree.size(); ++i) {
      EXPECT_EQ(g->elements[i], tree[i].element) << g->name << " " << tree[i].path;
    }
    // The list has no stored length, so the null must stand right after the last element: a tree
    // of three fills entries 0 to 2 and has its null at entry 3.
    EXPECT_EQ(g->elements[tree.size()], nullptr) << g->name << ": the list ends after the tree";
  }
}

struct RoutineCase {
  const char* name;
  int op;
  bool takes_value;
};

const RoutineCase kRoutines[] = {
    {"routine_1", 1, false}, {"routine_2", 2, true}, {"routine_3", 3, false},
    {"routine_4", 4, false}, {"routine_5", 5, true}, {"routine_6", 6, false},
    {"routine_7", 7, false},
};

TEST_P(ModuleFrameTest, SharedRoutinesForwardTheFirstGaugesRootWhicheverHeaderIsUsed) {
  // The first entry of a gauge's element list is its root. It is taken once, from the first gauge,
  // because the expected call stays the same whichever header the routine is reached through.
  ElementHeader* first_root = *host().linkage().gauges[0]->elements;
  for (GaugeHeader* g : host::gauges_of(host().linkage())) {
    for (const RoutineCase& routine : kRoutines) {
      SCOPED_TRACE(std::string(g->name) + " " + routine.name);
      sim().clear_logs();
      // A distinctive nonzero value shows that the argument is passed on unaltered. Routines that
      // take none must reach the host with 0.
      const uint32_t value = routine.takes_value ? 0x1234567u : 0u;
      EXPECT_EQ(host().routine(g, routine.op, value), PanelHost::element_list_result(routine.op));
      const ElementListCall expected{routine.op, first_root, value};
      // Comparing with a list of one call rejects a missing or second call as well as a wrong
      // operation, root or value.
      EXPECT_EQ(sim().element_list_calls, std::vector<ElementListCall>{expected})
          << "routine_7 must use the entry at 0x7C, never the unused one at 0x78";
    }
  }
}

// The host offers nothing in its reserved slots: a module that calls one is stopped with the
// slot's offset named, whichever slot it is.
TEST(PanelHostTable, EveryReservedSlotStopsTheProgramNamingItsOffset) {
  SimState state;
  PanelHost panel_host(state);
  // Views the table as a plain array of pointers, so a byte offset divided by the pointer size is
  // the slot's index: 0x78 is slot 30 with four-byte pointers.
  const auto* slots = reinterpret_cast<void* const*>(panel_host.table());
  const std::set<size_t> offered = {
      offsetof(PanelTable, element_list_op_1),   offsetof(PanelTable, element_list_op_2),
      offsetof(PanelTable, element_list_op_3),   offsetof(PanelTable, element_list_op_4),
      offsetof(PanelTable, element_list_op_5),   offsetof(PanelTable, element_list_op_6),
      offsetof(PanelTable, element_list_op_7),   offsetof(PanelTable, send_event),
      offsetof(PanelTable, link_named_variable), offsetof(PanelTable, refresh_variable)};
  for (size_t offset = 0; offset < sizeof(PanelTable); offset += sizeof(void*)) {
    if (offered.count(offset)) continue;
    char expected[64];
    std::snprintf(expected, sizeof expected, "reserved slot at 0x%02X\n",
                  static_cast<unsigned>(offset));
    using Reserved = void(CORVANE_STDCALL*)();
    const auto call = reinterpret_cast<Reserved>(slots[offset / sizeof(void*)]);
    ASSERT_NE(call, nullptr) << "slot at " << offset;
    // The death test makes the call in a child process, so the loop goes on to the next slot after
    // each stop. The expected text is matched as a pattern against the child's error output.
    EXPECT_DEATH(call(), expected);
  }
}

TEST_P(ModuleFrameTest, ServiceCodesAGaugeDoesNotActOnChangeNothing) {
  // Put every gauge in a lit state first, so a stray write of any kind would show.
  sim().publish_i32("LIGHT_back", 1);
  sim().publish_i32("LIGHT_left", 1);
  sim().publish_i32("LIGHT_FO", 1);
  sim().publish_i32("Electricity", 1);
  for (GaugeHeader* g : host::gauges_of(host().linkage())) {
    // Linking comes before the update because a named variable with a null pointer reads as zero,
    // and the gauge would then see its switches as off.
    host().service(g, kServiceLink);
    host().service(g, kServiceUpdate);
  }
  for (GaugeHeader* g : host::gauges_of(host().linkage())) {
    const bool is_rmi = std::string(g->name) == "rmi";
    for (uint32_t code : {0u, 1u, 2u, 3u, 5u, 7u, 8u, 11u, 12u, 13u, 0xFFFFFFFFu}) {
      // The rmi acts on these two codes, and installing would hand it the dummy argument below as
      // an instance handle. The other gauges must still ignore both.
      if (is_rmi && (code == kServiceInstall || code == kServiceRelease)) continue;
      SCOPED_TRACE(std::string(g->name) + " code " + std::to_string(code));
      // Taken afresh for each code, so a change is reported under the code that caused it.
      const auto before = snapshot_records();
      const auto hidden_before = host().hidden_bits(g->name);
      sim().clear_logs();
      host().service(g, code, 0xDEADBEEF);
      EXPECT_EQ(snapshot_records(), before);
      EXPECT_EQ(host().hidden_bits(g->name), hidden_before);
      EXPECT_TRUE(sim().refreshed_tokens.empty());
      EXPECT_TRUE(sim().linked_names.empty());
      EXPECT_TRUE(sim().events.empty());
    }
  }
}

// The host's functions the module calls (refresh, link, send an event, the element-list
// operations of the shared routines) run in the module's own x87 mode, whatever word the host
// entered the module with.
TEST_P(ModuleFrameTest, TheHostsFunctionsRunInTheModulesX87Mode) {
  PanelDriver panel(host());
  for (uint16_t word : host::kEntryControlWords) {
    SCOPED_TRACE(host::control_word_name(word));
    host().set_entry_control_word(word);
    sim().clear_logs();
    // Linking, the frame, the clicks and the seven routines together reach each kind of host
    // function. The logs are cleared first so that nothing from the previous control word counts.
    panel.service_all(kServiceLink);
    panel.frame();
    for (const MouseAction& action : panel.mouse_actions()) panel.click(action);
    for (int routine = 1; routine <= 7; ++routine) host().routine(panel.gauges()[0], routine);
    // An empty log would mean that one kind of host function was never called, and the check of
    // the control words below would then say nothing about it.
    ASSERT_FALSE(sim().linked_names.empty() || sim().refreshed_tokens.empty() ||
                 sim().events.empty() || sim().element_list_calls.empty());
    // The set reduces the recorded words to the distinct ones, so a single call made in another
    // mode adds a second member and fails the comparison.
    const std::set<uint16_t> words(sim().host_call_control_words.begin(),
                                   sim().host_call_control_words.end());
    EXPECT_EQ(words, std::set<uint16_t>{x87::kModuleControlWord});
  }
}

}  // namespace
