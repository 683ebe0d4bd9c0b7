/*
 * Finds and describes the module's in-memory records for the host. One static table gives each
 * element kind its record size, the place of each axis's variable and callback, and the bytes that
 * belong to the host; the lookups by kind and the module-owned copy all read it. A kind missing
 * from the table yields zero, null, an empty list, "unknown" or a header-only copy, not an error.
 * Gauges and elements are found by walking the pointer arrays in the records themselves, and the
 * pointers handed out lead into those records, so writing through one changes the module's data.
 */
#include "element_access.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace host {

namespace {

// Offsets count from the start of the element record, so they hold only for the kind they are
// listed under.
struct AxisLayout {
  Axis axis;
  size_t variable_offset;  // of the embedded ModuleVar
  size_t update_offset;    // of the UpdateCallback; 0 when the kind has none on this axis
};

// The host ranges leave out the header and the embedded variables, because module_owned_bytes
// clears those separately.
struct KindLayout {
  uint32_t kind;
  const char* name;
  size_t size;
  std::vector<AxisLayout> axes;
  // Byte ranges after the header that are the host's, as [begin, end).
  std::vector<std::pair<size_t, size_t>> host_ranges;
};

// Built on the first call and kept for the life of the program, so pointers into it stay valid. A
// range must end within its kind's record size: the clearing code writes without checking.
const std::vector<KindLayout>& kind_layouts() {
  // clang-format off
  static const std::vector<KindLayout> layouts = {
      {kKindStaticImage, "static", sizeof(StaticImageElement), {}, {{60, 96}}},
      {kKindNeedle, "needle", sizeof(NeedleElement),
       {{Axis::kValue, offsetof(NeedleElement, variable), offsetof(NeedleElement, update)}},
       {{88, 112}, {124, 224}, {228, 236}}},
      {kKindSlider, "slider", sizeof(SliderElement),
       {{Axis::kX, offsetof(SliderElement, variable_x), 0}},
       {{88, 92}}},
      {kKindIcon, "icon", sizeof(IconElement),
       {{Axis::kValue, offsetof(IconElement, variable), offsetof(IconElement, update)}},
       {{88, 112}, {116, 132}}},
      {kKindMovingImage, "moving", sizeof(MovingImageElement),
       {{Axis::kX, offsetof(MovingImageElement, variable_x), offsetof(MovingImageElement, update_x)},
        {Axis::kY, offsetof(MovingImageElement, variable_y), offsetof(MovingImageElement, update_y)}},
       {{88, 92}, {108, 112}, {140, 144}, {160, 244}, {252, 268}}},
      {kKindSprite, "sprite", sizeof(SpriteElement),
       {{Axis::kX, offsetof(SpriteElement, variable_x), offsetof(SpriteElement, update_x)},
        {Axis::kY, offsetof(SpriteElement, variable_y), offsetof(SpriteElement, update_y)},
        {Axis::kRotation, offsetof(SpriteElement, variable_rotation),
         offsetof(SpriteElement, update_rotation)}},
       {{88, 92}, {128, 132}, {168, 172}, {188, 316}, {328, 352}}},
  };
  // clang-format on
  return layouts;
}

const KindLayout* layout_of(uint32_t kind) {
  for (const KindLayout& layout : kind_layouts()) {
    if (layout.kind == kind) return &layout;
  }
  return nullptr;
}

// Null both for an unknown kind and for a known kind without that axis.
const AxisLayout* axis_layout(uint32_t kind, Axis axis) {
  const KindLayout* layout = layout_of(kind);
  if (!layout) return nullptr;
  for (const AxisLayout& a : layout->axes) {
    if (a.axis == axis) return &a;
  }
  return nullptr;
}

// Adds the element before its children. A root with two children, the first of which has one
// child, gives R, R.0, R.0.0, R.1 at depths 0, 1, 2, 1. A leaf may have a null children pointer;
// otherwise a null entry ends the list.
void collect(ElementHeader* element, const std::string& path, int depth,
             std::vector<PlacedElement>& out) {
  out.push_back({path, depth, element});
  if (!element->children) return;
  for (int i = 0; element->children[i]; ++i) {
    collect(element->children[i], path + "." + std::to_string(i), depth + 1, out);
  }
}

}  // namespace

GaugeHeader* find_gauge(const struct Linkage& linkage, std::string_view name) {
  for (GaugeHeader* gauge : gauges_of(linkage)) {
    if (name == gauge->name) return gauge;
  }
  return nullptr;
}

// The first null entry ends the list, so a gauge placed after a gap is not seen. An array with no
// null is read to its last entry.
std::vector<GaugeHeader*> gauges_of(const struct Linkage& linkage) {
  std::vector<GaugeHeader*> gauges;
  for (GaugeHeader* gauge : linkage.gauges) {
    if (!gauge) break;
    gauges.push_back(gauge);
  }
  return gauges;
}

// Takes one ".<index>" per round and steps down to that child. "R.1.2" goes from the root to its
// second child, then to that one's third; "R" alone skips the loop and returns the root.
ElementHeader* element_at_path(const GaugeHeader* gauge, std::string_view path) {
  const auto bad = [&](const char* why) {
    return std::invalid_argument("element path \"" + std::string(path) + "\": " + why);
  };
  if (path.empty() || path[0] != 'R') throw bad("must start with R");
  ElementHeader* element = *gauge->elements;
  size_t at = 1;
  while (at < path.size()) {
    if (path[at] != '.' || at + 1 >= path.size()) throw bad("expected .<index>");
    size_t end = at + 1;
    int index = 0;
    while (end < path.size() && path[end] >= '0' && path[end] <= '9') {
      index = index * 10 + (path[end] - '0');
      ++end;
    }
    if (end == at + 1) throw bad("expected a child index");
    // The child list stores no length, so it is counted up to its null. With three children,
    // indices 0 to 2 pass and 3 throws instead of returning the terminator.
    int count = 0;
    while (element->children && element->children[count]) ++count;
    if (index >= count) throw bad("no such child");
    element = element->children[index];
    // The next round checks whatever stopped the digits, so "R.1x" is refused there for lacking a
    // dot.
    at = end;
  }
  return element;
}

std::vector<PlacedElement> tree_in_order(const GaugeHeader* gauge) {
  std::vector<PlacedElement> out;
  collect(*gauge->elements, "R", 0, out);
  return out;
}

size_t element_record_size(uint32_t kind) {
  const KindLayout* layout = layout_of(kind);
  return layout ? layout->size : 0;
}

const char* element_kind_name(uint32_t kind) {
  const KindLayout* layout = layout_of(kind);
  return layout ? layout->name : "unknown";
}

const char* axis_name(Axis axis) {
  switch (axis) {
    case Axis::kValue: return "value";
    case Axis::kX: return "x";
    case Axis::kY: return "y";
    case Axis::kRotation: return "rotation";
  }
  return "?";
}

ModuleVar* embedded_variable(ElementHeader* element, Axis axis) {
  const AxisLayout* a = axis_layout(element->kind, axis);
  if (!a) return nullptr;
  return reinterpret_cast<ModuleVar*>(reinterpret_cast<uint8_t*>(element) + a->variable_offset);
}

UpdateCallback update_callback(const ElementHeader* element, Axis axis) {
  const AxisLayout* a = axis_layout(element->kind, axis);
  // Offset 0 can mark "no callback" because the header occupies the start of each record. The
  // slider's x axis is such a case: it has a variable but gives null here.
  if (!a || a->update_offset == 0) return nullptr;
  UpdateCallback callback;
  std::memcpy(&callback, reinterpret_cast<const uint8_t*>(element) + a->update_offset,
              sizeof callback);
  return callback;
}

std::vector<Axis> axes_of(uint32_t kind) {
  std::vector<Axis> axes;
  if (const KindLayout* layout = layout_of(kind)) {
    for (const AxisLayout& a : layout->axes) axes.push_back(a.axis);
  }
  return axes;
}

// Works on a copy, so the element itself keeps its host fields and its hidden bit.
std::vector<uint8_t> module_owned_bytes(const ElementHeader* element) {
  const KindLayout* layout = layout_of(element->kind);
  // Every record is at least its header; saying so also tells the compiler the clears below
  // stay inside the copy.
  const size_t size = std::max(layout ? layout->size : 0, sizeof(ElementHeader));
  const auto* bytes = reinterpret_cast<const uint8_t*>(element);
  std::vector<uint8_t> owned(bytes, bytes + size);
  const auto clear = [&](size_t begin, size_t end) {
    std::memset(owned.data() + begin, 0, end - begin);
  };
  // Each run starts at a host field and stops just before the next field to keep, so a header
  // field added inside a run would be zeroed with it.
  clear(offsetof(ElementHeader, host_16), offsetof(ElementHeader, pivot_x));
  clear(offsetof(ElementHeader, host_36), offsetof(ElementHeader, children));
  clear(offsetof(ElementHeader, host_52), sizeof(ElementHeader));
  uint32_t flags = element->image_flags & ~kHidden;
  std::memcpy(owned.data() + offsetof(ElementHeader, image_flags), &flags, sizeof flags);
  if (layout) {
    // Ends are exclusive: the static image's {60, 96} zeroes bytes 60 to 95, 36 in all.
    for (const auto& [begin, end] : layout->host_ranges) clear(begin, end);
    for (const AxisLayout& a : layout->axes) {
      clear(a.variable_offset + offsetof(ModuleVar, host_word),
            a.variable_offset + sizeof(ModuleVar));
    }
  }
  return owned;
}

}  // namespace host
