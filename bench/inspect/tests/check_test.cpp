// `check` on the shipped module, on copies of corvane.gau with one picture damaged, and on
// loaded modules whose records a test has damaged in memory: every damage is reported once
// for every element it touches, naming the element, the id or entry and what is wrong.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/inspect/check.h"
#include "bench/host/element_access.h"
#include "bench/inspect/module_records.h"
#include "bench/tests/support/damaged_gau.h"

namespace inspect {
namespace {

using Problems = std::vector<std::string>;

std::unique_ptr<ModuleView> open_view(const std::string& path) { return open_module_view(path); }

class CheckBuildTest : public testing::TestWithParam<std::string> {};
// The third argument names each instance. GoogleTest takes only letters, digits and underscores in
// such a name, so the path itself, with its slashes and dots, cannot serve.
INSTANTIATE_TEST_SUITE_P(Builds, CheckBuildTest,
                         testing::Values(CORVANE_ELF_PATH, CORVANE_GAU_PATH),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param == CORVANE_GAU_PATH ? "gau" : "elf";
                         });

TEST_P(CheckBuildTest, TheShippedRecordsAndPicturesHaveNoProblem) {
  const auto view = open_view(GetParam());
  // The damage tests below rest on this result. They compare whole lists, so a problem in the
  // undamaged module would show up in their cases too.
  EXPECT_EQ(check_module(*view), Problems{});
}

// One case for a copy of the file: `damage` edits the copy before it is written and opened, and
// `problems` is the full result expected. The lists are compared as vectors, so order and number
// count as well as wording.
struct PictureDamage {
  const char* what;
  std::function<void(DamagedGau&)> damage;
  Problems problems;
};

// The adi and coord cases expect each line twice because both gauges of a pair name the same
// pictures. In the pivot case a window 100 wide at x 31 has its centre at 31 + 50 = 81, eight
// pixels from the pivot's 89; at 117 wide the centre is 89.5, within the pixel allowed. In the
// face case 54 + 130 = 184 passes the right edge at 179, while 158 + 12 = 170 stays within the
// height of 202.
const PictureDamage kPictureDamages[] = {
    {"the ball's window is missing",
     [](DamagedGau& g) { g.rename_bitmap(0x1101, 0x11FF); },
     {"adi1 R.3: window picture 0x1101 is not among the module's bitmaps",
      "adi1 R.5: window picture 0x1101 is not among the module's bitmaps",
      "adi2 R.3: window picture 0x1101 is not among the module's bitmaps",
      "adi2 R.5: window picture 0x1101 is not among the module's bitmaps"}},
    {"a knob's second picture is missing",
     [](DamagedGau& g) { g.rename_bitmap(0x6401, 0x64FF); },
     {"rmi R.0: icon picture 0x6401 (2 of 2) is not among the module's bitmaps"}},
    {"the day face is missing",
     [](DamagedGau& g) { g.rename_bitmap(0x1000, 0x10FF); },
     {"adi1 R: static picture 0x1000 is not among the module's bitmaps",
      "adi1 R.2: static picture 0x1000 is not among the module's bitmaps",
      "adi2 R: static picture 0x1000 is not among the module's bitmaps",
      "adi2 R.2: static picture 0x1000 is not among the module's bitmaps"}},
    {"a needle picture is missing",
     [](DamagedGau& g) { g.rename_bitmap(0x5100, 0x51FF); },
     {"coord1 R.1.0: needle picture 0x5100 is not among the module's bitmaps",
      "coord1 R.2: needle picture 0x5100 is not among the module's bitmaps",
      "coord2 R.1.0: needle picture 0x5100 is not among the module's bitmaps",
      "coord2 R.2: needle picture 0x5100 is not among the module's bitmaps"}},
    {"a knob's pictures differ in size",
     [](DamagedGau& g) { g.set_bitmap_width(0x6401, 59); },
     {"rmi R.0: icon picture 0x6401 is 59x60, the first 0x6400 is 60x60: an icon's pictures "
      "replace one another in place"}},
    {"the ball's window is off its pivot",
     [](DamagedGau& g) { g.set_bitmap_width(0x1101, 100); },
     {"adi1 R.3: window 0x1101 of 100x117 at (31,38) is centred on (81,96.5), not within a "
      "pixel of the pivot (89,96)",
      "adi1 R.5: window 0x1101 of 100x117 at (31,38) is centred on (81,96.5), not within a "
      "pixel of the pivot (89,96)",
      "adi2 R.3: window 0x1101 of 100x117 at (31,38) is centred on (81,96.5), not within a "
      "pixel of the pivot (89,96)",
      "adi2 R.5: window 0x1101 of 100x117 at (31,38) is centred on (81,96.5), not within a "
      "pixel of the pivot (89,96)"}},
    {"a window reaches beyond the face",
     [](DamagedGau& g) { g.set_bitmap_width(0x1301, 130); },
     {"adi1 R.0.0.0: window 0x1301 of 130x12 at (54,158) reaches outside the 179x202 "
      "background picture",
      "adi1 R.2.0.0: window 0x1301 of 130x12 at (54,158) reaches outside the 179x202 "
      "background picture",
      "adi2 R.0.0.0: window 0x1301 of 130x12 at (54,158) reaches outside the 179x202 "
      "background picture",
      "adi2 R.2.0.0: window 0x1301 of 130x12 at (54,158) reaches outside the 179x202 "
      "background picture"}},
    {"the face is wider than the header says",
     [](DamagedGau& g) { g.set_bitmap_width(0x5000, 303); },
     {"coord1: size_x is 302 but the background picture 0x5000 is 303 wide",
      "coord2: size_x is 302 but the background picture 0x5000 is 303 wide"}},
    {"a bitmap header cannot be read",
     [](DamagedGau& g) { g.set_bitmap_header_size(0x6100, 7); },
     {"rmi R.2: needle picture 0x6100 has no readable bitmap header",
      "rmi R.6: needle picture 0x6100 has no readable bitmap header"}},
};

TEST(CheckPicturesTest, EachDamagedPictureIsReportedByIdForEveryElementThatNamesIt) {
  for (const PictureDamage& d : kPictureDamages) {
    // All cases run in one test, so this text is what tells a failing case from the others.
    SCOPED_TRACE(d.what);
    // A new copy for each case keeps one damage from adding to the next. It is declared before the
    // view, so the view is destroyed first.
    DamagedGau gau;
    d.damage(gau);
    const auto view = open_view(gau.write());
    EXPECT_EQ(check_module(*view), d.problems);
  }
}

// Memory of the test's own that a damaged record points at; cases that want it readable as
// part of the module add it to the view's memory.
struct TestRecords {
  // One leaf more than the limit, so that an array without a null can fill the whole limit with
  // entries that differ. The same leaf used twice would break the tree rule as well and add a
  // problem of its own.
  StaticImageElement leaves[kMaxChildren + 1]{};
  ElementHeader* children[kMaxChildren + 1]{};
  FailureRecord failures[kMaxFailureRecords + 1]{};
  // Exactly the limit, with nothing to spare: when all of it is readable, the check has to stop on
  // the count and not on the end of the memory.
  MouseRect mouse[host::kMaxMouseEntries]{};
  NonlinearityPoint points[4]{};
};

// The children arrays hold const pointers, so replacing an entry in the loaded module means
// casting the const away. The write lands in the module's own array, where check_module then reads
// it.
template <typename T>
T* writable(const T* record) {
  return const_cast<T*>(record);
}

// A table has to open with this entry. Its 0x0 box sets no bounds: the cases below put regions of
// 20x20 and 44x44 inside it and expect no complaint about their boxes.
constexpr MouseRect kOuter = {kMouseRegion, 0, 0, 0, 0, kNoCursor, 0, 0, 0, nullptr, 0};
constexpr MouseRect kEnd = {kMouseEndOfRegion, 0, 0, 0, 0, kNoCursor, 0, 0, 0, nullptr, 0};
constexpr MouseRect kTableEnd = {kMouseEndOfTable, 0, 0, 0, 0, kNoCursor, 0, 0, 0, nullptr, 0};
constexpr MouseRect region(int32_t x, int32_t y, int32_t width, int32_t height) {
  return {kMouseRegion, x, y, width, height, kNoCursor, 0xAB00, 0, 0, nullptr, 0};
}
// The box is relative to the region that holds the action, not to the gauge. The handler stays
// null, which the cases below show is not reported; a case about handlers has to set one.
constexpr MouseRect action(int32_t x, int32_t y, int32_t width, int32_t height) {
  return {kMouseAction, x, y, width, height, 2, 0, kActionMouseFlags, 0, nullptr, 0};
}

// Public, for the table of damages below to reach the records.
class CheckRecordsTest : public testing::TestWithParam<std::string> {
 public:
  // GoogleTest calls this once before the test body, and the body calls it again for each case to
  // get a newly opened view. Pointers taken from the earlier view must not be kept across that
  // call.
  void SetUp() override { view_ = open_view(GetParam()); }

  ModuleView& view() { return *view_; }
  GaugeHeader* gauge(const char* name) { return host::find_gauge(*view_->module->linkage(), name); }
  ElementHeader* element(const char* gauge_name, const char* path) {
    return host::element_at_path(gauge(gauge_name), path);
  }
  // Expected texts with an address in them go through the view's own formatting, since the address
  // is known only once the module is loaded.
  std::string offset(const void* address) { return view_->memory.offset_text(address); }
  template <typename T, size_t N>
  void readable(T (&records)[N], size_t count = N) {
    // A `count` below N ends the readable memory in the middle of the array. That is how a case
    // makes a list leave the module, whatever the array holds after that point.
    view_->memory.add(records, count * sizeof(T), false);
  }
  // Points adi1's header at a mouse table of the test's, readable as far as `entries`.
  void adi1_mouse_table(std::initializer_list<MouseRect> entries) {
    // Nothing here checks the length, so a caller may pass at most host::kMaxMouseEntries entries.
    std::copy(entries.begin(), entries.end(), records_.mouse);
    // Only the entries passed become readable, so a list without kTableEnd runs off the end of the
    // memory and not into the zeroed rest of the array.
    view_->memory.add(records_.mouse, entries.size() * sizeof(MouseRect), false);
    // Only adi1's header is redirected. adi2 keeps its pointer to the shipped table, so the
    // problems name adi1 alone.
    gauge("adi1")->mouse_table = records_.mouse;
  }

  // Declared before view_ and so destroyed after it: damaged records in the module may point in
  // here for as long as the view exists.
  TestRecords records_;

 private:
  std::unique_ptr<ModuleView> view_;
};
INSTANTIATE_TEST_SUITE_P(Builds, CheckRecordsTest,
                         testing::Values(CORVANE_ELF_PATH, CORVANE_GAU_PATH),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param == CORVANE_GAU_PATH ? "gau" : "elf";
                         });

// The cases use only the addresses of these two functions, which belong to the test program and
// not to the module under check.
int32_t CORVANE_STDCALL handler_of_the_test(uint32_t, uint32_t) { return 0; }
double CORVANE_STDCALL callback_of_the_test(ElementHeader*) { return 0; }

// Unlike a picture case, the expected problems are returned by the function, because some of them
// contain offsets that exist only after the module is loaded.
struct RecordDamage {
  const char* what;
  // Damages the loaded records and returns the problems check must report.
  std::function<Problems(CheckRecordsTest&)> damage;
};

const RecordDamage kRecordDamages[] = {
    {"a child that is its own ancestor",
     [](CheckRecordsTest& t) -> Problems {
       // Following this child would lead round for ever. One problem is expected, so the walk has
       // to stop at an element it has met before.
       writable(t.element("adi1", "R.3")->children)[0] = t.element("adi1", "R");
       return {"adi1 R.3.0: is R again: the elements do not form a tree"};
     }},
    {"an element in two children arrays",
     [](CheckRecordsTest& t) -> Problems {
       // R.0 comes before R.3 in the walk, so the second meeting, at R.3.0, is the one reported
       // and R.0 is the path it refers back to.
       writable(t.element("adi1", "R.3")->children)[0] = t.element("adi1", "R.0");
       return {"adi1 R.3.0: is R.0 again: the elements do not form a tree"};
     }},
    {"an element of another gauge",
     [](CheckRecordsTest& t) -> Problems {
       // adi1 is walked first, so the shared element is reported under adi2. Only the sharing is
       // expected, with no second problem about the element's gauge field.
       writable(t.element("adi2", "R.3")->children)[0] = t.element("adi1", "R.3.0");
       return {"adi2 R.3.0: is also adi1 R.3.0: each gauge needs records of its own"};
     }},
    {"an element pointing at another header",
     [](CheckRecordsTest& t) -> Problems {
       t.element("adi1", "R.0")->gauge = t.gauge("adi2");
       return {"adi1 R.0: its gauge field points at " + t.offset(t.gauge("adi2")) +
               ", not at its own header " + t.offset(t.gauge("adi1"))};
     }},
    {"a child outside the module",
     [](CheckRecordsTest& t) -> Problems {
       // The leaf is deliberately not passed to readable(), so its address alone must be enough to
       // reject it.
       writable(t.element("adi1", "R.3")->children)[0] = &t.records_.leaves[0].header;
       return {"adi1 R.3.0: element at " + t.offset(&t.records_.leaves[0]) +
               " lies outside the module"};
     }},
    {"an unknown element kind",
     [](CheckRecordsTest& t) -> Problems {
       t.element("adi1", "R.0.0")->kind = 2;
       return {"adi1 R.0.0: unknown element kind 2"};
     }},
    {"a children array without its null",
     [](CheckRecordsTest& t) -> Problems {
       // The loop runs to kMaxChildren inclusive, leaving no null anywhere in the array. Each leaf
       // is a static image with a picture the module has and adi1 as its gauge, so that only the
       // lost null is reported.
       for (int i = 0; i <= kMaxChildren; ++i) {
         t.records_.leaves[i].header = {kKindStaticImage, 0x1000, 0,       0,       {},  0, 0,
                                        t.gauge("adi1"),  0,      nullptr, nullptr, 0x3, {}};
         t.records_.children[i] = &t.records_.leaves[i].header;
       }
       t.readable(t.records_.leaves);
       t.readable(t.records_.children);
       // This is the last element of the chain below the ball and has no children of its own, so
       // nothing of the shipped tree is cut off by the new array.
       t.element("adi1", "R.3.0.0.0")->children = t.records_.children;
       return {"adi1 R.3.0.0.0: children array has no null within 64 entries"};
     }},
    {"a children array leaving the module",
     [](CheckRecordsTest& t) -> Problems {
       t.records_.leaves[0].header = {kKindStaticImage, 0x1000, 0,       0,       {},  0, 0,
                                      t.gauge("adi1"),  0,      nullptr, nullptr, 0x3, {}};
       t.records_.children[0] = &t.records_.leaves[0].header;
       t.readable(t.records_.leaves, 1);
       // Entry 1 is in fact null, but it lies past the readable memory. The check must stop there
       // without reading it, hence "after 1 entry".
       t.readable(t.records_.children, 1);
       t.element("adi1", "R.3.0.0.0")->children = t.records_.children;
       return {"adi1 R.3.0.0.0: children array leaves the module after 1 entry without its null"};
     }},
    {"a failure list without its end record",
     [](CheckRecordsTest& t) -> Problems {
       for (FailureRecord& r : t.records_.failures) r = {1, 0, 0};
       t.readable(t.records_.failures);
       t.element("adi1", "R.0.0")->failures = t.records_.failures;
       return {"adi1 R.0.0: failure list at " + t.offset(t.records_.failures) +
               " has no end record within 64 records"};
     }},
    {"a failure list leaving the module",
     [](CheckRecordsTest& t) -> Problems {
       for (FailureRecord& r : t.records_.failures) r = {1, 0, 0};
       t.readable(t.records_.failures, 2);
       t.element("adi1", "R.0.0")->failures = t.records_.failures;
       return {"adi1 R.0.0: failure list at " + t.offset(t.records_.failures) +
               " leaves the module after 2 records without its end record"};
     }},
    {"non-linearity points out of order",
     [](CheckRecordsTest& t) -> Problems {
       // The third number is the value: 0, -1, 2, 3. Only the first step goes down, so one problem
       // is expected, and the message counts points from 1 whereas mouse entries count from 0.
       const NonlinearityPoint points[4] = {
           {70, 50, 0, 0}, {114, 35, -1, 0}, {186, 35, 2, 0}, {230, 50, 3, 0}};
       std::copy(points, points + 4, t.records_.points);
       t.readable(t.records_.points);
       // The cast holds only because R.2 is a needle. Replacing its pointer, and not the points it
       // shares with other needles, keeps the report to this one element.
       reinterpret_cast<NeedleElement*>(t.element("coord1", "R.2"))->nonlinearity =
           t.records_.points;
       return {
           "coord1 R.2: non-linearity points 1 and 2 are not in increasing order of value "
           "(0 then -1)"};
     }},
    {"a callback outside the module's code",
     [](CheckRecordsTest& t) -> Problems {
       auto& pointer = *reinterpret_cast<MovingImageElement*>(t.element("adi1", "R.0.1.0"));
       pointer.update_y = callback_of_the_test;
       return {"adi1 R.0.1.0: y update callback at " +
               t.offset(reinterpret_cast<const void*>(callback_of_the_test)) +
               " is not in the module's code"};
     }},
    {"no service callback",
     [](CheckRecordsTest& t) -> Problems {
       t.gauge("adi1")->service = nullptr;
       return {"adi1: service callback is null"};
     }},
    {"a mouse table without its outermost region",
     [](CheckRecordsTest& t) -> Problems {
       // Two problems come from one entry: the table does not open as it must, and the action at
       // entry 0 has no region around it.
       t.adi1_mouse_table({action(0, 0, 10, 10), kTableEnd});
       return {"adi1 mouse table: does not open with the outermost region (0,0) 0x0, help 0",
               "adi1 mouse table entry 0: action outside every region"};
     }},
    {"a region never closed",
     [](CheckRecordsTest& t) -> Problems {
       // The single end closes the innermost region, entry 1, so it is entry 0 that is still open
       // when the table ends.
       t.adi1_mouse_table({kOuter, region(10, 10, 20, 20), kEnd, kTableEnd});
       return {"adi1 mouse table: region of entry 0 is still open at the end of the table"};
     }},
    {"an end with no region open",
     [](CheckRecordsTest& t) -> Problems {
       t.adi1_mouse_table({kOuter, kEnd, kEnd, kTableEnd});
       return {"adi1 mouse table entry 2: ends a region when none is open"};
     }},
    {"an action beyond its region's box",
     [](CheckRecordsTest& t) -> Problems {
       // Across, 22 + 23 = 45 exceeds 44; down, 22 + 22 = 44 just fits. Touching the edge is
       // allowed, and one pixel more is not.
       t.adi1_mouse_table(
           {kOuter, region(35, 305, 44, 44), action(22, 22, 23, 22), kEnd, kEnd, kTableEnd});
       return {
           "adi1 mouse table entry 2: action box (22,22) 23x22 does not lie inside the 44x44 "
           "box of its region (entry 1)"};
     }},
    {"an entry of unknown type",
     [](CheckRecordsTest& t) -> Problems {
       // An unknown entry neither opens nor closes a region, so the kEnd after it still matches
       // kOuter and no further problem follows.
       MouseRect odd = kEnd;
       odd.rect_type = 7;
       t.adi1_mouse_table({kOuter, odd, kEnd, kTableEnd});
       return {"adi1 mouse table entry 1: has unknown type 7"};
     }},
    {"a mouse table without its end entry",
     [](CheckRecordsTest& t) -> Problems {
       // Every entry opens a region, yet no open region is reported: that problem belongs to
       // reaching the end entry, which never happens here.
       for (MouseRect& r : t.records_.mouse) r = kOuter;
       t.readable(t.records_.mouse);
       t.gauge("adi1")->mouse_table = t.records_.mouse;
       return {"adi1 mouse table: has no end entry within 256 entries"};
     }},
    {"a mouse table leaving the module",
     [](CheckRecordsTest& t) -> Problems {
       t.adi1_mouse_table({kOuter, kEnd});
       return {"adi1 mouse table: leaves the module after 2 entries without its end entry"};
     }},
    {"a handler outside the module's code",
     [](CheckRecordsTest& t) -> Problems {
       MouseRect knob = action(0, 0, 22, 22);
       knob.handler = handler_of_the_test;
       t.adi1_mouse_table({kOuter, region(0, 0, 44, 44), knob, kEnd, kEnd, kTableEnd});
       return {"adi1 mouse table entry 2: handler at " +
               t.offset(reinterpret_cast<const void*>(handler_of_the_test)) +
               " is not in the module's code"};
     }},
};

TEST_P(CheckRecordsTest, EachDamagedRecordIsReportedWhereItIs) {
  for (const RecordDamage& d : kRecordDamages) {
    SCOPED_TRACE(d.what);
    // Clears what the case before left behind, so that entries a case does not set are zero or
    // null again.
    records_ = TestRecords{};
    SetUp();
    // The damage has to be done before check_module runs. As an argument of EXPECT_EQ it could be
    // evaluated after the check, because C++ leaves the order of arguments open.
    const Problems expected = d.damage(*this);
    EXPECT_EQ(check_module(view()), expected);
  }
}

}  // namespace
}  // namespace inspect
