// Trace of the records as the host reads them before any call: every field that is not an
// address, and for addresses only what they point at (own tree, shared record, callback set).
// Under a Windows loader this shows the relocations and the data section arrived intact.
#include <cstring>

#include "panel_trace.h"

using host::HostSession;
using host::PlacedElement;

namespace {

// Limit on the walk in failure_list, so that a list with no zero key ends in a visible mark
// instead of running on through memory.
constexpr int kMaxFailures = 64;

std::string point(int32_t x, int32_t y) { return dec(x) + "," + dec(y); }
std::string callback_set(UpdateCallback callback) { return callback ? "callback" : "none"; }

// Which gauge listed earlier (or this one) owns a shared record, by the first header using it.
template <typename Field>
std::string first_user(const std::vector<GaugeHeader*>& gauges, size_t index, Field field) {
  // Only earlier gauges are searched, so the first user of a record reads "own" and each later one
  // names that first user. If gauges 0 and 2 share a mouse table, gauge 2 reads "same as" gauge 0.
  // Two null pointers also count as the same record.
  for (size_t i = 0; i < index; ++i) {
    if (field(gauges[i]) == field(gauges[index])) return std::string("same as ") + gauges[i]->name;
  }
  return "own";
}

// A zero key ends the list. The ending record is printed too, so stray values beside the zero key
// show: a list of one entry may read "(0x2,1,0)(0x0,0,0)".
std::string failure_list(const FailureRecord* failures) {
  if (!failures) return "none";
  std::string text;
  for (int i = 0; i < kMaxFailures; ++i) {
    text += "(" + hex(failures[i].failure_key) + "," + dec(failures[i].failure_action) + "," +
            dec(failures[i].reserved) + ")";
    if (failures[i].failure_key == 0) return text;
  }
  // Reached only when all 64 records had a non-zero key.
  return text + "...unended";
}

// The children are an array of pointers ended by a null one; a null array counts as no children.
// Nothing else bounds the walk, so the ending null must be there.
int child_count(const ElementHeader* element) {
  int count = 0;
  while (element->children && element->children[count]) ++count;
  return count;
}

// The record with its hidden bit cleared equals the module-owned view exactly when every
// host's field and every embedded value is still zero.
bool host_fields_zero(const ElementHeader* element) {
  const std::vector<uint8_t> owned = host::module_owned_bytes(element);
  // The owned view's length decides how much of the element is copied, so the final comparison
  // depends on the bytes alone and not on a difference in size.
  std::vector<uint8_t> raw(owned.size());
  std::memcpy(raw.data(), element, raw.size());
  // The bit is cleared in the copy only; the element itself stays as the host reads it.
  const uint32_t flags = element->image_flags & ~kHidden;
  std::memcpy(raw.data() + offsetof(ElementHeader, image_flags), &flags, sizeof flags);
  return raw == owned;
}

std::string variable(const ModuleVar* v) {
  return "token " + dec(v->token) + (v->value_ptr ? " linked" : "");
}

// The kind alone decides which record the header is cast to, so it must match the memory that
// really follows the header. The text holds only what the kind adds; trace_tree has already
// written the common fields.
std::string kind_fields(ElementHeader* e) {
  switch (e->kind) {
    case kKindNeedle: {
      const auto& n = *reinterpret_cast<NeedleElement*>(e);
      std::string text = variable(&n.variable) + " param " + dec(n.needle_param) + " points " +
                         dec(n.nonlinearity_count);
      // The count is written before the table is looked at, so a count of 3 with a null table
      // reads "points 3 table none" and no point is read through the null pointer.
      if (n.nonlinearity) {
        for (uint32_t i = 0; i < n.nonlinearity_count; ++i) {
          const NonlinearityPoint& p = n.nonlinearity[i];
          text += " (" + point(p.x, p.y) + " " + num(p.value) + " " + num(p.host_value) + ")";
        }
      } else {
        text += " table none";
      }
      return text + " update " + callback_set(n.update);
    }
    case kKindSlider: {
      const auto& s = *reinterpret_cast<SliderElement*>(e);
      return "x " + variable(&s.variable_x) + " scale " + num(s.scale_x);
    }
    case kKindIcon: {
      const auto& i = *reinterpret_cast<IconElement*>(e);
      return variable(&i.variable) + " pictures " + dec(i.image_count) + " update " +
             callback_set(i.update);
    }
    case kKindMovingImage: {
      const auto& m = *reinterpret_cast<MovingImageElement*>(e);
      return "x " + variable(&m.variable_x) + " " + num(m.x_min) + ".." + num(m.x_max) + " " +
             callback_set(m.update_x) + "; y " + variable(&m.variable_y) + " " + num(m.y_min) +
             ".." + num(m.y_max) + " " + callback_set(m.update_y);
    }
    case kKindSprite: {
      const auto& s = *reinterpret_cast<SpriteElement*>(e);
      return "x " + variable(&s.variable_x) + " scale " + num(s.scale_x) + " " +
             callback_set(s.update_x) + "; y " + variable(&s.variable_y) + " scale " +
             num(s.scale_y) + " " + callback_set(s.update_y) + "; rotation " +
             variable(&s.variable_rotation) + " scale " + num(s.scale_rotation) + " " +
             callback_set(s.update_rotation) + "; factors " + num(s.factor_x) + "," +
             num(s.factor_y);
    }
    // trace_tree does not ask for static images. Another kind without a case gives empty text,
    // which leaves a line of four spaces in the trace.
    default: return "";
  }
}

// Elements are indented by two spaces and their kind's fields by four, under the unindented gauge
// line. first_difference finds the enclosing element and gauge by this indentation, so a change to
// it also changes the context shown for a difference.
void trace_tree(GaugeHeader* g, TraceLines& out) {
  for (const PlacedElement& placed : host::tree_in_order(g)) {
    ElementHeader* e = placed.element;
    out.add("  element " + placed.path + " " + host::element_kind_name(e->kind) + " picture " +
            hex(e->resource_id) + " at " + point(e->position_x, e->position_y) + " pivot " +
            point(e->pivot_x, e->pivot_y) + " flags " + hex(e->image_flags) + " children " +
            dec(child_count(e)) + " failures " + failure_list(e->failures) + " own gauge " +
            yes_no(e->gauge == g) + " host fields zero " + yes_no(host_fields_zero(e)));
    if (e->kind != kKindStaticImage) out.add("    " + kind_fields(e));
  }
}

void trace_mouse_table(const MouseRect* table, TraceLines& out) {
  for (int i = 0; i < host::kMaxMouseEntries; ++i) {
    const MouseRect& r = table[i];
    out.add("  mouse " + dec(i) + " type " + dec(r.rect_type) + " box " + point(r.x, r.y) + " " +
            dec(r.width) + "x" + dec(r.height) + " cursor " + dec(r.cursor) + " help " +
            hex(r.help_id) + " flags " + hex(r.mouse_flags) + " handler " +
            (r.handler ? "set" : "none") + " reserved " + dec(r.reserved_32) + "," +
            dec(r.reserved_40));
    // Checked after the line is written, so the fields of the end entry are traced as well.
    if (r.rect_type == kMouseEndOfTable) return;
  }
  out.add("  mouse table has no end entry");
}

bool all_zero(const uint32_t* words, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (words[i] != 0) return false;
  }
  return true;
}

}  // namespace

// Writes the two module records first, then for each gauge its header, its tree and its mouse
// table. The order is part of the trace: moving a line makes every comparison with a stored trace
// fail.
void trace_records(HostSession& host, TraceLines& out) {
  const struct Linkage& linkage = host.linkage();
  const std::vector<GaugeHeader*> gauges = host::gauges_of(linkage);
  std::string names;
  // The names keep the order of the linkage's gauges, so a gauge added, lost or moved already
  // shows on this first line.
  for (GaugeHeader* g : gauges) names += std::string(" ") + g->name;
  out.add("linkage module_id " + hex(linkage.module_id) + " start " +
          yes_no(linkage.module_start != nullptr) + " end " +
          yes_no(linkage.module_end != nullptr) + " reserved zero " +
          yes_no(all_zero(linkage.reserved_12, 3)) + " gauges" + names);
  const struct ImportTable& imports = *host.module().import_table();
  out.add("import_table import_id " + hex(imports.import_id) + " reserved zero " +
          yes_no(all_zero(imports.reserved_8, 2)));

  for (size_t i = 0; i < gauges.size(); ++i) {
    GaugeHeader* g = gauges[i];
    // Compares the whole block from routine_1 up to reserved_40 with the first gauge's, so a field
    // placed between them would be compared too. The first gauge is compared with itself and reads
    // "yes".
    const bool routines_shared =
        std::memcmp(&g->routine_1, &gauges[0]->routine_1,
                    offsetof(GaugeHeader, reserved_40) - offsetof(GaugeHeader, routine_1)) == 0;
    // Traced apart from "shared", which would also read "yes" if the gauges all had the same null
    // routines.
    const bool routines_set = g->routine_1 && g->routine_2 && g->routine_3 && g->routine_4 &&
                              g->routine_5 && g->routine_6 && g->routine_7;
    out.add(
        std::string("gauge ") + g->name + " version " + dec(g->version) + " size_x " +
        dec(g->size_x) + " routines set " + yes_no(routines_set) + " shared " +
        yes_no(routines_shared) + " service " +
        first_user(gauges, i, [](GaugeHeader* h) { return h->service; }) + " mouse table " +
        first_user(gauges, i, [](GaugeHeader* h) { return h->mouse_table; }) + " reserved zero " +
        yes_no(g->reserved_40 == 0 && all_zero(g->reserved_48, 8) && all_zero(g->reserved_88, 7)));
    trace_tree(g, out);
    trace_mouse_table(g->mouse_table, out);
  }
}
