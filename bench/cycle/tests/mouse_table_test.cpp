// Where a click lands: the HSI's knob quarters through the module's own table, and the
// host's rules for nested regions and overlapping actions on a handmade table.
#include <gtest/gtest.h>

#include "bench/cycle/mouse_table.h"
#include "bench/host/host_session.h"
#include "bench/host/sim_state.h"
#include "module/element_builders.h"

using host::HostSession;
using host::SentEvent;

namespace cycle {
namespace {

TEST(MouseTable, TheHsiKnobQuartersStepCourseAndBugAndOtherRegionsOnlyOfferHelp) {
  HostSession host(host::load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH));
  const MouseRect* table = host.gauge("hsi1")->mouse_table;
  // clang-format off
  const struct {
    int x, y;
    uint32_t event;  // 0: no event
    int32_t value;
    uint32_t help_id;
  } cases[] = {
      {35, 305, 0x100b4, 90, 0xAB73},   // course knob, upper left: down 10
      {56, 326, 0x100b4, 90, 0xAB73},   // last pixel of that quarter
      {57, 305, 0x100b4, 110, 0xAB73},  // upper right: up 10
      {35, 327, 0x100b4, 99, 0xAB73},   // lower left: down 1
      {78, 348, 0x100b4, 101, 0xAB73},  // lower right: up 1
      {79, 348, 0, 0, 0xAB36},          // just outside the knob, inside the card area
      {241, 316, 0x101fa, 350, 0xAB33}, // heading knob, upper left: bug 0 down 10
      {263, 338, 0x101fa, 1, 0xAB33},   // lower right: up 1
      {150, 150, 0, 0, 0xAB36},         // the card: help only
      {300, 200, 0, 0, 0xAB32},         // the glideslope scale
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at (" << c.x << "," << c.y << ")");
    host.state().set_token(45, 100);
    host.state().set_token(107, 0);
    host.state().clear_logs();
    const MouseHit hit = hit_mouse_table(table, c.x, c.y);
    EXPECT_EQ(hit.help_id, c.help_id);
    EXPECT_EQ(perform_click(host, hit), c.event != 0);
    if (c.event == 0) {
      EXPECT_TRUE(host.state().events.empty());
    } else {
      ASSERT_EQ(host.state().events.size(), 1u);
      EXPECT_EQ(host.state().events[0], (SentEvent{c.event, c.value}));
    }
  }
}

int handler_calls = 0;
int32_t CORVANE_STDCALL first_handler(uint32_t, uint32_t) { return ++handler_calls, 0; }
int32_t CORVANE_STDCALL second_handler(uint32_t, uint32_t) { return ++handler_calls, 0; }

TEST(MouseTable, ActionsAreRelativeToTheirRegionAndTheLastListedWinsWhereTheyOverlap) {
  // clang-format off
  const MouseRect table[] = {
      kMouseOutermostRegion,
      mouse_region(100, 100, 50, 50, 7),
      mouse_action(0, 0, 40, 40, 0, nullptr),          // a large area without a handler
      mouse_action(30, 30, 20, 20, 5, first_handler),  // overlaps its lower right corner
      mouse_action(45, 45, 5, 5, 5, second_handler),
      kMouseRegionEnd,
      mouse_action(0, 0, 10, 10, 5, second_handler),   // in the outermost region: at (0,0)
      kMouseRegionEnd,
      kMouseTableEnd,
  };
  // clang-format on
  // clang-format off
  const struct {
    int x, y;
    int action;  // index into table, -1 none
    uint32_t help;
  } cases[] = {
      {100, 100, 2, 7}, {129, 129, 2, 7}, {130, 130, 3, 7}, {139, 139, 3, 7},
      {146, 146, 4, 7}, {150, 150, -1, 0}, {5, 5, 6, 0},    {20, 20, -1, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    const MouseHit hit = hit_mouse_table(table, c.x, c.y);
    EXPECT_EQ(hit.action, c.action < 0 ? nullptr : &table[c.action]) << c.x << "," << c.y;
    EXPECT_EQ(hit.help_id, c.help) << c.x << "," << c.y;
  }
  HostSession host(host::load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH));
  EXPECT_FALSE(perform_click(host, hit_mouse_table(table, 100, 100))) << "no handler to call";
}

// Only an action that asks for a left click is performed by one: an action whose mouse flags
// lack kActionMouseFlags keeps its handler uncalled.
TEST(MouseTable, AClickReachesOnlyTheHandlerOfAnActionThatTakesALeftClick) {
  MouseRect action = mouse_action(0, 0, 10, 10, 5, first_handler);
  const struct {
    uint32_t flags;
    bool performed;
  } cases[] = {{kActionMouseFlags, true}, {0, false}, {~kActionMouseFlags, false}};
  HostSession host(host::load_elf_module(CORVANE_ELF_PATH, CORVANE_GAU_PATH));
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "flags 0x" << c.flags);
    action.mouse_flags = c.flags;
    const MouseRect table[] = {kMouseOutermostRegion, action, kMouseRegionEnd, kMouseTableEnd};
    handler_calls = 0;
    EXPECT_EQ(perform_click(host, hit_mouse_table(table, 5, 5)), c.performed);
    EXPECT_EQ(handler_calls, c.performed ? 1 : 0);
  }
}

TEST(MouseTable, ATableWithoutItsEndOrWithAStrayEndIsReadNoFurther) {
  const MouseRect stray_end[] = {kMouseRegionEnd, mouse_action(0, 0, 9, 9, 5, first_handler),
                                 kMouseTableEnd};
  EXPECT_EQ(hit_mouse_table(stray_end, 1, 1).action, nullptr);
  EXPECT_EQ(hit_mouse_table(nullptr, 1, 1).action, nullptr);
}

}  // namespace
}  // namespace cycle
