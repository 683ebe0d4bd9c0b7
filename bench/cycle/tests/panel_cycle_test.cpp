// The host cycle, on a made-up module whose routines write down every call they get: which
// service codes come when, and in which order the elements' callbacks run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/cycle/panel_cycle.h"
#include "bench/host/sim_state.h"
#include "module/element_builders.h"
#include "module/service_codes.h"

using host::HostSession;
using host::LoadedModule;

namespace cycle {
namespace {

// The callbacks are plain functions with no context of their own, so they share this one log; a
// test clears it to drop the calls of an earlier phase.
std::vector<std::string> calls;

std::string gauge_name(const GaugeHeader* g) { return g->name; }

// Only install's extra goes into the log, where the tests look for the instance handle; for other
// codes it is left out, so their expected lines name the code alone.
void CORVANE_STDCALL service(GaugeHeader* gauge, uint32_t code, uint32_t extra) {
  calls.push_back(gauge_name(gauge) + " service " + std::to_string(code) +
                  (code == kServiceInstall ? " extra " + std::to_string(extra) : ""));
}

// Callbacks name themselves and report the embedded value they found, so the log shows
// that the host filled the variables first. Each returns a value of its own.
double CORVANE_STDCALL needle_value(ElementHeader* e) {
  // The callback is handed the header alone; the cast back relies on the header lying at the start
  // of its element.
  const double seen = reinterpret_cast<NeedleElement*>(e)->variable.value;
  calls.push_back(gauge_name(e->gauge) + " needle saw " + std::to_string(int(seen)));
  // The offset tells the callback's result from the token's own value: token 90 comes out as 1090.
  return seen + 1000;
}
double CORVANE_STDCALL sprite_x(ElementHeader* e) {
  calls.push_back(gauge_name(e->gauge) + " sprite x");
  return 1.5;
}
double CORVANE_STDCALL sprite_y(ElementHeader* e) {
  // The log shows the token's value as it stands, -5, although the fixture gives this variable a
  // 2.0 as well.
  const double seen = reinterpret_cast<SpriteElement*>(e)->variable_y.value;
  calls.push_back(gauge_name(e->gauge) + " sprite y saw " + std::to_string(int(seen)));
  return 2.5;
}
double CORVANE_STDCALL sprite_rotation(ElementHeader* e) {
  calls.push_back(gauge_name(e->gauge) + " sprite rotation");
  return 3.5;
}
double CORVANE_STDCALL moving_y(ElementHeader* e) {
  calls.push_back(gauge_name(e->gauge) + " moving y");
  return 4.5;
}

constexpr uint32_t kHeadingToken = 84;
constexpr uint32_t kPitchToken = 78;
constexpr uint32_t kCourseToken = 45;

ElementRow row(uint32_t flags) { return {0x100, {0, 0}, kNoPivot, flags, nullptr}; }

// One gauge: root static; below it a hidden needle, then a sprite whose child is a moving
// image with an x token but only a y callback.
struct FakeGauge {
  // The tree is wired with pointers into this same object (the header, the elements, the child
  // lists), so a FakeGauge must stay at the address where it was built; a copy would still point
  // into the original.
  explicit FakeGauge(const char* name) {
    header.name = name;
    header.elements = root_cell;
    header.service = service;
    GaugeHeader* g = &header;
    root = static_image(row(0x1), {g, root_children});
    // Clearing kHidden in these flags later is enough to bring the needle into view, as two tests
    // do.
    hidden_needle =
        needle(row(0x40000003), {g, nullptr}, {kHeadingToken, needle_value, nullptr, 0, 0});
    ball = sprite(row(0x3), {g, ball_children}, {0, 1.0, sprite_x}, {kPitchToken, 2.0, sprite_y},
                  {0, -1.0, sprite_rotation});
    // The null x callback leaves the token's value to be shown on that axis, while y has a
    // callback and token 0.
    strip = moving_image(row(0x3), {g, nullptr}, {kCourseToken, 0.0, 10.0, nullptr},
                         {0, 0.0, 10.0, moving_y});
  }
  GaugeHeader header{};
  StaticImageElement root;
  NeedleElement hidden_needle;
  SpriteElement ball;
  MovingImageElement strip;
  // The cell holds the root alone, while the child lists below end with a null pointer. Only
  // addresses are taken here, so the elements may be filled in later by the constructor.
  ElementHeader* const root_cell[1] = {&root.header};
  ElementHeader* const root_children[3] = {&hidden_needle.header, &ball.header, nullptr};
  ElementHeader* const ball_children[2] = {&strip.header, nullptr};
};

// A made-up handle, only compared as a number. It fits in 32 bits, so it passes through the
// service call's extra unchanged and is logged as 268435456.
constexpr uintptr_t kInstance = 0x10000000;

// Lists gauge "one" before "two" in its linkage, so a test that places them the other way round
// can tell panel order from module order. The records registered are members, which must live as
// long as the module does.
class FakeModule : public LoadedModule {
 public:
  FakeModule() {
    linkage_.gauges[0] = &first_.header;
    linkage_.gauges[1] = &second_.header;
    set_records(&linkage_, &import_table_);
  }
  void* instance_handle() const override { return reinterpret_cast<void*>(kInstance); }
  std::string description() const override { return "fake module"; }

 private:
  FakeGauge first_{"one"};
  FakeGauge second_{"two"};
  struct Linkage linkage_ {};
  struct ImportTable import_table_ {};
};

// Each test gets its own session and module, so a flag changed in one does not reach the next;
// only the global log needs clearing. The three tokens get different values, so a variable filled
// from the wrong one shows.
class PanelCycleTest : public testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    session_.state().set_token(kHeadingToken, 90);
    session_.state().set_token(kPitchToken, -5);
    session_.state().set_token(kCourseToken, 7);
  }
  HostSession session_{std::make_unique<FakeModule>()};
};

// The panel order is the reverse of the module's. Each gauge gets both its install (2) and its
// link (4) before the next gauge gets any call, and closing sends 12 in the same panel order.
TEST_F(PanelCycleTest, OpeningSendsInstallWithTheInstanceHandleThenLinkGaugeByGaugeInPanelOrder) {
  PanelCycle cycle(session_, {"two", "one"});
  cycle.open();
  const std::string extra = " extra " + std::to_string(kInstance);
  EXPECT_EQ(calls, (std::vector<std::string>{"two service 2" + extra, "two service 4",
                                             "one service 2" + extra, "one service 4"}));
  calls.clear();
  cycle.close();
  EXPECT_EQ(calls, (std::vector<std::string>{"two service 12", "one service 12"}));
}

TEST_F(PanelCycleTest, EachFrameUpdatesTheElementsInViewInTreeOrderAxesXYRotation) {
  PanelCycle cycle(session_, {"one", "two"});
  cycle.open();
  calls.clear();
  cycle.frame();
  // The static root has no callback and leaves no line. The sprite's child comes after all three
  // of the sprite's own axes, and gauge "one" is finished before "two" begins.
  const std::vector<std::string> one_gauge = {" service 6", " sprite x", " sprite y saw -5",
                                              " sprite rotation", " moving y"};
  std::vector<std::string> expected;
  for (const char* name : {"one", "two"}) {
    for (const std::string& call : one_gauge) expected.push_back(name + call);
  }
  EXPECT_EQ(calls, expected) << "the hidden needle gets no callback";

  // "R.0" is the root's first child, the needle.
  ElementHeader* needle = session_.element("one", "R.0");
  needle->image_flags &= ~kHidden;
  calls.clear();
  cycle.frame();
  // Entry 0 is the gauge's service call 6, so the needle, first below the root, comes at 1.
  EXPECT_EQ(calls[1], "one needle saw 90") << "in view, it is updated in its place in tree order";
}

TEST_F(PanelCycleTest, AnAxisShowsItsCallbacksResultOrWithoutOneItsTokensValue) {
  PanelCycle cycle(session_, {"one"});
  cycle.open();
  session_.element("one", "R.0")->image_flags &= ~kHidden;
  const GaugeFrame& frame = cycle.frame()[0];
  // Elements are indexed in tree order: root 0, needle 1, sprite 2, moving image 3.
  ASSERT_EQ(frame.elements.size(), 4u);
  EXPECT_EQ(frame.elements[1].value, 1090.0);  // the needle's callback
  EXPECT_EQ(frame.elements[2].x, 1.5);
  EXPECT_EQ(frame.elements[2].y, 2.5);
  EXPECT_EQ(frame.elements[2].rotation, 3.5);
  EXPECT_EQ(frame.elements[3].x, 7.0);  // no x callback: token 45 as it stands
  EXPECT_EQ(frame.elements[3].y, 4.5);

  session_.state().set_token(kCourseToken, -2);
  EXPECT_EQ(cycle.frame()[0].elements[3].x, -2.0) << "tokens are read afresh every frame";
}

// The inner block ends the cycle's life without a call to close(); since the log is cleared after
// open(), the one line left comes from the destructor.
TEST_F(PanelCycleTest, AFrameBeforeOpeningIsRefusedAndClosingHappensOnDestruction) {
  {
    PanelCycle cycle(session_, {"one"});
    EXPECT_THROW(cycle.frame(), std::logic_error);
    cycle.open();
    calls.clear();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"one service 12"}));
}

// The constructor itself throws, before any open(): "three" is not in the module, and the second
// "one" is found although "two" stands between.
TEST_F(PanelCycleTest, AnUnknownOrTwicePlacedGaugeIsRefused) {
  EXPECT_THROW(PanelCycle(session_, {"one", "three"}), std::invalid_argument);
  EXPECT_THROW(PanelCycle(session_, {"one", "two", "one"}), std::invalid_argument);
}

}  // namespace
}  // namespace cycle
