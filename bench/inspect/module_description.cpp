/*
 * Builds the JSON description of a module from its loaded records. Describer reads the records
 * once in its constructor, then describe() assembles the sections from them and from the view.
 * Describing the gauges also collects the failure lists, non-linearity tables and mouse tables
 * that elements and headers point to, giving shared ones a label at first use. The sections for
 * those tables are therefore built after the gauges, and the problems, which reading the tables
 * can add to, come last.
 */
#include "module_description.h"

#include <algorithm>
#include <map>

#include "bench/host/element_access.h"
#include "module_records.h"
#include "pictures.h"

namespace inspect {

using nlohmann::json;

namespace {

// Limits the resource lookups an unreasonable image_count could cause; the count itself is still
// reported in full.
constexpr uint32_t kMaxIconPictures = 16;  // icons listing more pictures are shown this far

// Shared tables named in order of first use: "F1", "F2", ... and "N1", ...
template <typename Table>
class TableNames {
 public:
  explicit TableNames(std::string prefix) : prefix_(std::move(prefix)) {}
  // The table's label; `user` ("adi1 R.0") is recorded as one of its users.
  std::string name(const Table* table, const std::string& user) {
    // The label is built before the insertion, so size() + 1 is 1 for the first table. For a table
    // already known the new text is dropped and the old label returned.
    auto [entry, added] = labels_.try_emplace(table, prefix_ + std::to_string(labels_.size() + 1));
    // The map is sorted by address, so the order of first use has to be kept apart; without it the
    // output would list F2 before F1 whenever its address is lower.
    if (added) order_.push_back(table);
    users_[table].push_back(user);
    return entry->second;
  }
  const std::vector<const Table*>& in_order() const { return order_; }
  const std::string& label(const Table* table) const { return labels_.at(table); }
  const std::vector<std::string>& users(const Table* table) const { return users_.at(table); }

 private:
  std::string prefix_;
  std::map<const Table*, std::string> labels_;
  std::map<const Table*, std::vector<std::string>> users_;
  std::vector<const Table*> order_;
};

class Describer {
 public:
  // problems_ refers into records_, and members are initialised in the order of their declaration,
  // so records_ must stay declared before problems_.
  explicit Describer(const ModuleView& view)
      : view_(view),
        memory_(view.memory),
        records_(read_module_records(view.module->linkage(), view.memory)),
        problems_(records_.problems) {}

  json describe() {
    json out;
    out["module"] = view_.module->description();
    out["exports"] = exports();
    out["imports"] = imports();
    out["linkage"] = linkage();
    out["import_table"] = import_table();
    out["gauges"] = json::array();
    // The loop variable hides the method of the same name, hence this->. The call has side
    // effects: it fills the name tables that the sections below are made from.
    for (const GaugeRecords& gauge : records_.gauges) out["gauges"].push_back(this->gauge(gauge));
    out["failure_lists"] = failure_lists();
    out["nonlinearity_tables"] = nonlinearity_tables();
    // Copied into the JSON at this point, so anything added to problems_ later would not show.
    out["problems"] = problems_;
    return out;
  }

 private:
  // Null stays a JSON null, so readers can tell an unset pointer from an address without comparing
  // text.
  json address(const void* pointer) const {
    return pointer == nullptr ? json(nullptr) : json(memory_.offset_text(pointer));
  }
  template <typename Routine>
  json routine(Routine routine) const {
    return address(reinterpret_cast<const void*>(routine));
  }

  json exports() const {
    json out = json::array();
    for (const ModuleExport& e : view_.exports) {
      out.push_back({{"name", e.name}, {"offset", offset_text(e.offset)}, {"data", e.is_data}});
    }
    return out;
  }

  json imports() const {
    json out = json::array();
    for (const ModuleImport& i : view_.imports) {
      out.push_back({{"library", i.library}, {"name", i.name}});
    }
    return out;
  }

  json linkage() const {
    const struct Linkage* l = view_.module->linkage();
    // The record is read only once it is known to lie whole in the module's memory; otherwise the
    // section is null. gauge_count is the number of gauges whose records were read.
    if (!memory_.holds(l, sizeof *l)) return nullptr;
    return {{"offset", address(l)},
            {"module_id", l->module_id},
            {"module_start", routine(l->module_start)},
            {"module_end", routine(l->module_end)},
            {"gauge_count", records_.gauges.size()}};
  }

  json import_table() const {
    const struct ImportTable* t = view_.module->import_table();
    if (!memory_.holds(t, sizeof *t)) return nullptr;
    return {{"offset", address(t)}, {"import_id", t->import_id}, {"panel", address(t->panel)}};
  }

  json gauge(const GaugeRecords& gauge) {
    const GaugeHeader& h = *gauge.header;
    // Gathers all reserved words into one flag: a single word that is not zero makes it false,
    // without telling which one.
    bool reserved_zero = h.reserved_40 == 0;
    for (uint32_t word : h.reserved_48) reserved_zero = reserved_zero && word == 0;
    for (uint32_t word : h.reserved_88) reserved_zero = reserved_zero && word == 0;
    json header = {
        {"offset", address(&h)},
        {"version", h.version},
        {"name", gauge.label},
        {"elements_cell", address(h.elements)},
        {"root", gauge.elements.empty() ? json(nullptr) : address(gauge.elements[0].element)},
        {"routines",
         {routine(h.routine_1), routine(h.routine_2), routine(h.routine_3), routine(h.routine_4),
          routine(h.routine_5), routine(h.routine_6), routine(h.routine_7)}},
        {"size_x", h.size_x},
        {"mouse_table", address(h.mouse_table)},
        {"service", routine(h.service)},
        {"other_words_zero", reserved_zero},
    };
    json elements = json::array();
    for (const ElementSite& site : gauge.elements) elements.push_back(element(gauge, site));
    return {{"name", gauge.label},
            {"header", header},
            {"elements", elements},
            {"mouse_table", mouse_table(gauge)}};
  }

  // The result always has the id, then either the three dimensions or one of the marks "missing"
  // and "unreadable". Readers test for the marks before asking for a size.
  json picture(uint32_t id) const {
    const Picture p = find_picture(view_.module->instance_handle(), id);
    json out = {{"id", id}};
    switch (p.status) {
      case Picture::Status::kFound:
        out["width"] = p.width;
        out["height"] = p.height;
        out["bits"] = p.bits;
        break;
      case Picture::Status::kMissing: out["missing"] = true; break;
      case Picture::Status::kUnreadable: out["unreadable"] = true; break;
    }
    return out;
  }

  static json variable(const char* axis, const ModuleVar& v) {
    return {{"axis", axis}, {"token", v.token}};
  }

  // Writes the fields common to every kind, then adds those of the kind at hand. It is not const,
  // because naming a shared table records this element as a user. `where`, such as "adi1 R.0",
  // identifies the element both there and in problems.
  json element(const GaugeRecords& gauge, const ElementSite& site) {
    const ElementHeader* e = site.element;
    const std::string where = gauge.label + " " + site.path;
    json out = {
        {"path", site.path},
        {"depth", site.depth},
        {"offset", address(e)},
        {"kind", host::element_kind_name(e->kind)},
        {"picture", picture(e->resource_id)},
        {"position", {{"x", e->position_x}, {"y", e->position_y}}},
        {"pivot", {{"x", e->pivot_x}, {"y", e->pivot_y}}},
        {"flags", e->image_flags},
        {"hidden", (e->image_flags & kHidden) != 0},
        {"failures", nullptr},
    };
    if (e->failures != nullptr) {
      out["failures"] = failure_names_.name(e->failures, where);
      // The list is read before try_emplace looks at the map, so every element that uses a shared
      // list reads it with its own `where`. Only the first result is kept.
      failure_records_.try_emplace(e->failures,
                                   read_failure_list(e->failures, memory_, where, problems_));
    }
    // Both start as empty containers and not as null, so an element of a kind without variables or
    // callbacks still gives readers something to iterate over.
    json variables = json::array();
    json callbacks = json::object();
    // The kind decides which structure the header is cast to, so each case may read only the
    // fields of its own type. A kind not listed keeps just the common fields.
    switch (e->kind) {
      case kKindNeedle: {
        const auto& n = *reinterpret_cast<const NeedleElement*>(e);
        variables.push_back(variable("value", n.variable));
        callbacks["update"] = routine(n.update);
        out["needle_param"] = n.needle_param;
        // Set to null first, so each needle has the key whether or not it has a table.
        out["nonlinearity"] = nullptr;
        if (n.nonlinearity != nullptr) {
          out["nonlinearity"] = table_names_.name(n.nonlinearity, where);
          table_points_.try_emplace(n.nonlinearity,
                                    read_nonlinearity(n, memory_, where, problems_));
        }
        break;
      }
      case kKindSlider: {
        const auto& s = *reinterpret_cast<const SliderElement*>(e);
        json x = variable("x", s.variable_x);
        x["scale"] = s.scale_x;
        variables.push_back(x);
        break;
      }
      case kKindIcon: {
        const auto& i = *reinterpret_cast<const IconElement*>(e);
        variables.push_back(variable("value", i.variable));
        callbacks["update"] = routine(i.update);
        out["image_count"] = i.image_count;
        json pictures = json::array();
        // The pictures of an icon have consecutive ids from resource_id on. With resource_id 100
        // and image_count 3 these are 100, 101 and 102; with image_count 40 the list stops after
        // 115.
        for (uint32_t k = 0; k < std::min(i.image_count, kMaxIconPictures); ++k) {
          pictures.push_back(picture(e->resource_id + k));
        }
        out["pictures"] = pictures;
        break;
      }
      case kKindMovingImage: {
        const auto& m = *reinterpret_cast<const MovingImageElement*>(e);
        json x = variable("x", m.variable_x);
        x["min"] = m.x_min;
        x["max"] = m.x_max;
        json y = variable("y", m.variable_y);
        y["min"] = m.y_min;
        y["max"] = m.y_max;
        // A braced list of JSON objects becomes an array, here replacing the empty one, in the
        // order in which the axes are printed.
        variables = {x, y};
        callbacks["update_x"] = routine(m.update_x);
        callbacks["update_y"] = routine(m.update_y);
        // The window picture has the id right after the element's own, for moving images and for
        // sprites alike.
        out["window"] = picture(e->resource_id + 1);
        break;
      }
      case kKindSprite: {
        const auto& s = *reinterpret_cast<const SpriteElement*>(e);
        json x = variable("x", s.variable_x);
        x["scale"] = s.scale_x;
        json y = variable("y", s.variable_y);
        y["scale"] = s.scale_y;
        json r = variable("rotation", s.variable_rotation);
        r["scale"] = s.scale_rotation;
        variables = {x, y, r};
        callbacks["update_x"] = routine(s.update_x);
        callbacks["update_y"] = routine(s.update_y);
        callbacks["update_rotation"] = routine(s.update_rotation);
        out["factors"] = {{"x", s.factor_x}, {"y", s.factor_y}};
        out["window"] = picture(e->resource_id + 1);
        break;
      }
      default: break;
    }
    out["variables"] = variables;
    out["callbacks"] = callbacks;
    return out;
  }

  // Turns the flat run of mouse records into nested regions with a stack. For region A, action,
  // region B, end, end, the stack is 1 deep at first, then 2, 2, 3, 2 and 1: B is put into A's
  // entries when it closes, and A then goes into the table's.
  json mouse_table(const GaugeRecords& gauge) {
    json out = {{"offset", address(gauge.header->mouse_table)}, {"shared_with", nullptr}};
    // The first gauge to name a table address owns it; a later gauge with the same address gets
    // that gauge's label in "shared_with", and its entries are still written out.
    auto [first, added] = mouse_tables_.try_emplace(gauge.header->mouse_table, gauge.label);
    if (!added) out["shared_with"] = first->second;

    // Open regions, innermost last, below the table itself; each gathers its entries.
    std::vector<json> open(1, {{"entries", json::array()}});
    for (const MouseRect* r : gauge.mouse_table) {
      json entry = {{"box", {{"x", r->x}, {"y", r->y}, {"width", r->width}, {"height", r->height}}},
                    {"cursor", r->cursor},
                    {"help_id", r->help_id},
                    {"flags", r->mouse_flags},
                    {"handler", routine(r->handler)}};
      switch (r->rect_type) {
        case kMouseRegion:
          entry["type"] = "region";
          entry["closed"] = false;
          entry["entries"] = json::array();
          open.push_back(std::move(entry));
          // A region joins its parent only when it closes, since its own entries are still to
          // come. This continue, like those below, goes on with the next record and skips the push
          // after the switch.
          continue;
        case kMouseEndOfRegion:
          // The bottom of the stack is the table itself and is never popped, so an end entry with
          // no open region is kept as an unmatched entry.
          if (open.size() > 1) {
            // The region is moved out before the pop destroys its slot; after the pop, back() is
            // its parent.
            json region = std::move(open.back());
            open.pop_back();
            region["closed"] = true;
            open.back()["entries"].push_back(std::move(region));
            continue;
          }
          entry = {{"type", "end of region"}, {"unmatched", true}};
          break;
        case kMouseAction: entry["type"] = "action"; break;
        // Adds no entry; whether the table was ended is reported by "ends" below.
        case kMouseEndOfTable: continue;
        default: entry["type"] = "unknown type " + std::to_string(r->rect_type); break;
      }
      open.back()["entries"].push_back(std::move(entry));
    }
    // Regions left open still show, inside out.
    while (open.size() > 1) {
      // These keep "closed" false. With two regions left open, the inner one goes into the outer
      // one first, then the outer one into the table.
      json region = std::move(open.back());
      open.pop_back();
      open.back()["entries"].push_back(std::move(region));
    }
    out["entries"] = std::move(open.front()["entries"]);
    out["ends"] = gauge.mouse_table_ends;
    return out;
  }

  // Writes the lists collected by element(), in label order. at() finds each one because a list is
  // named and its records stored in the same step there.
  json failure_lists() const {
    json out = json::array();
    for (const FailureRecord* list : failure_names_.in_order()) {
      json records = json::array();
      for (const FailureRecord& r : failure_records_.at(list)) {
        records.push_back({{"key", r.failure_key}, {"action", r.failure_action}});
      }
      out.push_back({{"label", failure_names_.label(list)},
                     {"offset", address(list)},
                     {"records", records},
                     {"used_by", failure_names_.users(list)}});
    }
    return out;
  }

  // The counterpart of failure_lists for the tables of needles, and likewise empty until the
  // gauges have been described.
  json nonlinearity_tables() const {
    json out = json::array();
    for (const NonlinearityPoint* table : table_names_.in_order()) {
      json points = json::array();
      for (const NonlinearityPoint& p : table_points_.at(table)) {
        points.push_back({{"x", p.x}, {"y", p.y}, {"value", p.value}});
      }
      out.push_back({{"label", table_names_.label(table)},
                     {"offset", address(table)},
                     {"points", points},
                     {"used_by", table_names_.users(table)}});
    }
    return out;
  }

  // References to the caller's view, which must outlive this object.
  const ModuleView& view_;
  const ModuleMemory& memory_;
  ModuleRecords records_;
  std::vector<std::string>& problems_;
  TableNames<FailureRecord> failure_names_{"F"};
  std::map<const FailureRecord*, std::vector<FailureRecord>> failure_records_;
  TableNames<NonlinearityPoint> table_names_{"N"};
  std::map<const NonlinearityPoint*, std::vector<NonlinearityPoint>> table_points_;
  std::map<const MouseRect*, std::string> mouse_tables_;  // first gauge naming each table
};

}  // namespace

// Each call uses a new Describer, so labels start again at F1 and N1. A second describe() on the
// same object would record every user twice and show each mouse table as shared.
json describe_module(const ModuleView& view) { return Describer(view).describe(); }

}  // namespace inspect
