/*
 * Checks a loaded module's records against what a host expects and returns the problems found as
 * lines of text. Reading the records comes first and may already note problems; the checks then
 * append to that same list, going from the module-wide records to each gauge, its elements and its
 * mouse table. The checks report and carry on, so one run can show many problems. Within a gauge
 * the background picture is looked up before the elements and mouse regions that are measured
 * against it.
 */
#include "check.h"

#include <cmath>
#include <set>
#include <sstream>

#include "bench/host/element_access.h"
#include "module_records.h"
#include "pictures.h"

using host::Axis;

namespace inspect {

namespace {

constexpr uint32_t kMaxIconPictures = 16;
constexpr double kCentreTolerance = 1.0;  // pixels between a sprite's window centre and pivot

std::string hex(uint64_t value) {
  std::ostringstream s;
  s << "0x" << std::hex << value;
  return s.str();
}

std::string point(int32_t x, int32_t y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// Serves for one run over one module. It keeps references to the caller's view and memory, which
// must outlive it, and problems_ refers into its own records_, so a copied Checker would still
// write to the original's list.
class Checker {
 public:
  explicit Checker(const ModuleView& view)
      : view_(view),
        memory_(view.memory),
        records_(read_module_records(view.module->linkage(), view.memory)),
        problems_(records_.problems) {}

  std::vector<std::string> run() {
    module_records();
    std::set<std::string> names;
    for (const GaugeRecords& gauge : records_.gauges) {
      // insert reports false for a name already seen. The second gauge is still checked in full,
      // and its problems carry the same label as the first one's.
      if (!names.insert(gauge.label).second) {
        problem(gauge.label, "a second gauge of this name");
      }
      this->gauge(gauge);
    }
    return problems_;
  }

 private:
  void problem(const std::string& where, const std::string& what) {
    problems_.push_back(where + ": " + what);
  }

  // A template because callbacks, routines and handlers have different function pointer types;
  // each is reduced to a plain address for the range test. Null is a problem only where `required`
  // is set, since an element may lack an update callback and a mouse action a handler.
  template <typename Routine>
  void code(const std::string& where, const std::string& what, Routine routine, bool required) {
    const auto* address = reinterpret_cast<const void*>(routine);
    if (address == nullptr) {
      if (required) problem(where, what + " is null");
      return;
    }
    if (!memory_.is_code(address)) {
      problem(where, what + " at " + memory_.offset_text(address) + " is not in the module's code");
    }
  }

  void module_records() {
    const struct Linkage* linkage = view_.module->linkage();
    // The fields are read only when the whole record lies in the module's memory; a bad pointer
    // must not be followed.
    if (memory_.holds(linkage, sizeof *linkage)) {
      if (linkage->module_id != kModuleId) {
        problem("Linkage",
                "module_id is " + hex(linkage->module_id) + ", a host expects " + hex(kModuleId));
      }
      code("Linkage", "module_start", linkage->module_start, true);
      code("Linkage", "module_end", linkage->module_end, true);
      if (records_.gauges.empty()) problem("Linkage", "lists no gauge");
    }
    const struct ImportTable* imports = view_.module->import_table();
    if (!memory_.holds(imports, sizeof *imports)) {
      problem("ImportTable", "lies outside the module at " + memory_.offset_text(imports));
    } else if (imports->import_id != kImportId) {
      problem("ImportTable",
              "import_id is " + hex(imports->import_id) + ", a host expects " + hex(kImportId));
    }
  }

  void gauge(const GaugeRecords& gauge) {
    const GaugeHeader& h = *gauge.header;
    const std::string& where = gauge.label;
    if (h.version != kGaugeVersion) {
      problem(where, "version is " + std::to_string(h.version) + ", a host expects " +
                         std::to_string(kGaugeVersion));
    }
    code(where, "service callback", h.service, true);
    code(where, "routine_1", h.routine_1, true);
    code(where, "routine_2", h.routine_2, true);
    code(where, "routine_3", h.routine_3, true);
    code(where, "routine_4", h.routine_4, true);
    code(where, "routine_5", h.routine_5, true);
    code(where, "routine_6", h.routine_6, true);
    code(where, "routine_7", h.routine_7, true);

    // Cleared for each gauge, so that one without elements or without a usable background is not
    // measured against the previous gauge's picture.
    face_ = Picture{};
    if (!gauge.elements.empty()) {
      const ElementHeader* root = gauge.elements.front().element;
      // Looked up without reporting: the root is also in the element list below, where a missing
      // or unreadable picture is noted once.
      face_ = find_picture(view_.module->instance_handle(), root->resource_id);
      if (face_.found() && static_cast<uint32_t>(face_.width) != h.size_x) {
        problem(where, "size_x is " + std::to_string(h.size_x) + " but the background picture " +
                           hex(root->resource_id) + " is " + std::to_string(face_.width) + " wide");
      }
    }
    for (const ElementSite& site : gauge.elements) element(where + " " + site.path, *site.element);
    mouse_table(gauge);
  }

  // The picture, or a problem saying why it cannot be used; `what` names it, with its id.
  Picture picture(const std::string& where, const std::string& what, uint32_t id) {
    // The result is returned even when a problem was noted, so callers must ask found() before
    // using its size.
    const Picture p = find_picture(view_.module->instance_handle(), id);
    if (p.status == Picture::Status::kMissing) {
      problem(where, what + " is not among the module's bitmaps");
    } else if (p.status == Picture::Status::kUnreadable) {
      problem(where, what + " has no readable bitmap header");
    }
    return p;
  }

  // Runs the checks common to all elements, then those of its kind. The kind decides which larger
  // record the header belongs to, so the casts below are valid only under their own case.
  void element(const std::string& where, const ElementHeader& e) {
    const std::string kind = host::element_kind_name(e.kind);
    picture(where, kind + " picture " + hex(e.resource_id), e.resource_id);
    // A null list means the element has none, which is no problem.
    if (e.failures != nullptr) read_failure_list(e.failures, memory_, where, problems_);
    for (Axis axis : host::axes_of(e.kind)) {
      code(where, std::string(axis_name(axis)) + " update callback", update_callback(&e, axis),
           false);
    }
    switch (e.kind) {
      case kKindIcon: icon(where, reinterpret_cast<const IconElement&>(e)); break;
      case kKindMovingImage: window(where, e, false); break;
      case kKindSprite: window(where, e, true); break;
      case kKindNeedle: nonlinearity(where, reinterpret_cast<const NeedleElement&>(e)); break;
      default: break;
    }
  }

  void icon(const std::string& where, const IconElement& icon) {
    const uint32_t count = icon.image_count;
    // Stops here on a count out of range, so a garbage count cannot send the loop below through a
    // huge run of picture ids.
    if (count == 0 || count > kMaxIconPictures) {
      problem(where, "icon with " + std::to_string(count) + " pictures, 1 to " +
                         std::to_string(kMaxIconPictures) + " expected");
      return;
    }
    const Picture first = find_picture(view_.module->instance_handle(), icon.header.resource_id);
    // An icon's pictures have consecutive ids: with resource_id 0x20 and a count of 3, this looks
    // up 0x21 and 0x22. Picture 0 was already reported on by element(), hence the start at 1 and
    // the silent lookup of the first.
    for (uint32_t k = 1; k < count; ++k) {
      const uint32_t id = icon.header.resource_id + k;
      const Picture p = picture(where,
                                "icon picture " + hex(id) + " (" + std::to_string(k + 1) + " of " +
                                    std::to_string(count) + ")",
                                id);
      if (p.found() && first.found() && (p.width != first.width || p.height != first.height)) {
        problem(where, "icon picture " + hex(id) + " is " + p.size_text() + ", the first " +
                           hex(icon.header.resource_id) + " is " + first.size_text() +
                           ": an icon's pictures replace one another in place");
      }
    }
  }

  // The window is the picture whose id follows the element's own. It must fit in the background,
  // and a sprite's must also be centred on its pivot.
  void window(const std::string& where, const ElementHeader& e, bool centred_on_pivot) {
    const Picture w = picture(where, "window picture " + hex(e.resource_id + 1), e.resource_id + 1);
    if (!w.found()) return;
    if (centred_on_pivot) {
      // Dividing by 2.0 keeps the half pixel of an odd width: at position 10, a width of 41 gives
      // a centre of 30.5, which suits a pivot of 30 but not one of 32.
      const double centre_x = e.position_x + w.width / 2.0;
      const double centre_y = e.position_y + w.height / 2.0;
      if (std::abs(centre_x - e.pivot_x) > kCentreTolerance ||
          std::abs(centre_y - e.pivot_y) > kCentreTolerance) {
        std::ostringstream centre;
        centre << "(" << centre_x << "," << centre_y << ")";
        problem(where, "window " + hex(e.resource_id + 1) + " of " + w.size_text() + " at " +
                           point(e.position_x, e.position_y) + " is centred on " + centre.str() +
                           ", not within a pixel of the pivot " + point(e.pivot_x, e.pivot_y));
      }
    }
    // Touching the edge is allowed: position 60 with width 40 just fits a background 100 wide.
    // Without a background there is nothing to compare with.
    if (face_.found() &&
        (e.position_x < 0 || e.position_y < 0 || e.position_x + w.width > face_.width ||
         e.position_y + w.height > face_.height)) {
      problem(where, "window " + hex(e.resource_id + 1) + " of " + w.size_text() + " at " +
                         point(e.position_x, e.position_y) + " reaches outside the " +
                         face_.size_text() + " background picture");
    }
  }

  void nonlinearity(const std::string& where, const NeedleElement& needle) {
    const std::vector<NonlinearityPoint> points =
        read_nonlinearity(needle, memory_, where, problems_);
    for (size_t i = 1; i < points.size(); ++i) {
      // Requires a strict increase, so equal neighbours are reported too. The message counts
      // points from 1: for values 0, 10, 10 it names points 2 and 3.
      if (!(points[i].value > points[i - 1].value)) {
        std::ostringstream values;
        values << points[i - 1].value << " then " << points[i].value;
        problem(where, "non-linearity points " + std::to_string(i) + " and " +
                           std::to_string(i + 1) + " are not in increasing order of value (" +
                           values.str() + ")");
      }
    }
  }

  // A region begun but not yet ended, with the size its actions must fit.
  struct OpenRegion {
    int index;  // entry number in the table
    int32_t width;
    int32_t height;
  };

  // Walks the table with a stack of open regions: a region entry pushes, an end of region pops,
  // and an action is judged against the top. An empty table is accepted, as a gauge need not have
  // one.
  void mouse_table(const GaugeRecords& gauge) {
    const std::string where = gauge.label + " mouse table";
    const std::vector<const MouseRect*>& table = gauge.mouse_table;
    if (table.empty()) return;
    const MouseRect& first = *table.front();
    if (first.rect_type != kMouseRegion || first.x != 0 || first.y != 0 || first.width != 0 ||
        first.height != 0 || first.help_id != 0) {
      problem(where, "does not open with the outermost region (0,0) 0x0, help 0");
    }
    std::vector<OpenRegion> open;
    for (size_t i = 0; i < table.size(); ++i) {
      const MouseRect& r = *table[i];
      const std::string entry = where + " entry " + std::to_string(i);
      switch (r.rect_type) {
        // Only an empty box with no region open takes the background's size. A nested empty box
        // stays 0x0, so any action directly inside it is reported.
        case kMouseRegion: {
          // The outermost region's empty box stands for the whole gauge.
          const bool whole_gauge = r.width == 0 && r.height == 0 && open.empty();
          open.push_back({static_cast<int>(i), whole_gauge ? face_.width : r.width,
                          whole_gauge ? face_.height : r.height});
          break;
        }
        case kMouseEndOfRegion:
          if (open.empty()) {
            problem(entry, "ends a region when none is open");
          } else {
            open.pop_back();
          }
          break;
        case kMouseAction: action(entry, r, open); break;
        case kMouseEndOfTable:
          // Whatever is left on the stack was never ended; each such region is named by its entry
          // number, outermost first.
          for (const OpenRegion& region : open) {
            problem(where, "region of entry " + std::to_string(region.index) +
                               " is still open at the end of the table");
          }
          break;
        default: problem(entry, "has unknown type " + std::to_string(r.rect_type)); break;
      }
    }
  }

  void action(const std::string& where, const MouseRect& r, const std::vector<OpenRegion>& open) {
    code(where, "handler", r.handler, false);
    if (open.empty()) {
      problem(where, "action outside every region");
      return;
    }
    const OpenRegion& region = open.back();
    // The box is measured from its region's corner, not the gauge's: in a 50x20 region, x 40 with
    // width 10 ends at 50 and fits, while x 41 ends at 51 and is reported.
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > region.width ||
        r.y + r.height > region.height) {
      problem(where, "action box " + point(r.x, r.y) + " " + std::to_string(r.width) + "x" +
                         std::to_string(r.height) + " does not lie inside the " +
                         std::to_string(region.width) + "x" + std::to_string(region.height) +
                         " box of its region (entry " + std::to_string(region.index) + ")");
    }
  }

  const ModuleView& view_;
  const ModuleMemory& memory_;
  // Must stay declared before problems_, which is bound to a member of it; members are initialised
  // in order of declaration.
  ModuleRecords records_;
  std::vector<std::string>& problems_;
  Picture face_;  // the current gauge's background picture
};

}  // namespace

// The Checker is a temporary, gone when this returns; run() hands back a copy of the list, so the
// result does not depend on it.
std::vector<std::string> check_module(const ModuleView& view) { return Checker(view).run(); }

}  // namespace inspect
