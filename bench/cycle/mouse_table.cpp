/*
 * Finds what lies under a point by reading a mouse table once from front to back with a stack of
 * open regions, then calls the handler found. Later matches overwrite earlier ones. The hit points
 * into the table, so the table must outlive it.
 */
#include "mouse_table.h"

#include <vector>

#include "bench/host/element_access.h"

using host::HostSession;

namespace cycle {

namespace {

struct Box {
  int x, y, width, height;
  // The right and bottom edges lie outside: x 100 with width 50 holds 100 to 149.
  bool holds(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};
}  // namespace

MouseHit hit_mouse_table(const MouseRect* table, int x, int y) {
  MouseHit hit;
  if (!table) return hit;
  std::vector<Box> regions;
  // The limit ends the reading of a table that has no end entry.
  for (int i = 0; i < host::kMaxMouseEntries; ++i) {
    const MouseRect& entry = table[i];
    switch (entry.rect_type) {
      case kMouseEndOfTable: return hit;
      case kMouseRegion: {
        const Box box{entry.x, entry.y, entry.width, entry.height};
        if (box.holds(x, y)) hit.help_id = entry.help_id;
        regions.push_back(box);
        break;
      }
      case kMouseAction: {
        const Box region = regions.empty() ? Box{0, 0, 0, 0} : regions.back();
        // An action at 30 in a region at 100 starts at 130.
        const Box box{region.x + entry.x, region.y + entry.y, entry.width, entry.height};
        if (box.holds(x, y)) hit.action = &entry;
        break;
      }
      case kMouseEndOfRegion:
        if (regions.empty()) return hit;
        regions.pop_back();
        break;
      default: return hit;  // not a mouse table entry: stop reading
    }
  }
  return hit;
}

bool perform_click(HostSession& host, const MouseHit& hit) {
  if (!hit.action || !(hit.action->mouse_flags & kActionMouseFlags) || !hit.action->handler) {
    return false;
  }
  host.click(hit.action->handler, 0, hit.action->mouse_flags);
  return true;
}

}  // namespace cycle
