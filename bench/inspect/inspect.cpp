/*
 * Turns the JSON description of a module into indented text. print_description writes the sections
 * in a fixed order and hands each gauge to print_gauge, which prints its header, its element table
 * and its nested mouse table. The small helpers above them each turn one JSON value into the text
 * of a cell and keep no state. Keys that depend on the kind of record are tested with contains
 * before use; the others must be present, because operator[] on a const json does not create a
 * missing key.
 */
#include "inspect.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace inspect {

using nlohmann::json;

namespace {

constexpr int kIndent = 2;        // per level of the tree and of the mouse table
constexpr size_t kColumnGap = 2;  // spaces between the columns of a table

// Rows of cells printed with every column as wide as its widest cell.
void print_table(const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
  // The widths need a full pass over the rows before the first line can be written. Rows may
  // differ in length; widths grows to the longest one.
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows) {
    std::string line = "  ";
    for (size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // The last cell of a row gets no padding, so lines carry no trailing blanks. In a column 6
      // wide, "ab" is followed by 6 - 2 + 2 = 6 spaces.
      if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + kColumnGap, ' ');
    }
    out << line << "\n";
  }
}

std::string hex(uint64_t value) {
  std::ostringstream s;
  s << "0x" << std::hex << value;
  return s.str();
}

// Ten significant digits without trailing zeros: 0.5 stays "0.5" and a third becomes
// "0.3333333333". Values with more digits are rounded in the text, while the JSON output does not
// pass through here.
std::string number(double value) {
  std::ostringstream s;
  s << std::setprecision(10) << value;
  return s.str();
}

// An address or null, as the description gives it.
std::string address(const json& value) {
  return value.is_null() ? "null" : value.get<std::string>();
}

std::string point(const json& p) {
  return "(" + std::to_string(p["x"].get<int>()) + "," + std::to_string(p["y"].get<int>()) + ")";
}

// The dimensions exist only when the picture was found and read, so both failure marks are tested
// before they are touched. A 32 by 16 picture of 8 bits with id 256 gives "0x100 32x16x8".
std::string picture(const json& p) {
  std::string text = hex(p["id"].get<uint32_t>());
  if (p.contains("missing")) return text + " MISSING";
  if (p.contains("unreadable")) return text + " UNREADABLE";
  return text + " " + std::to_string(p["width"].get<int>()) + "x" +
         std::to_string(p["height"].get<int>()) + "x" + std::to_string(p["bits"].get<int>());
}

std::string pictures_of(const json& e) {
  std::string text = picture(e["picture"]);
  if (e.contains("window")) text += " window " + picture(e["window"]);
  if (e.contains("pictures") && e["pictures"].size() > 1) {
    text += " and";
    // Starts at 1 because entry 0 of the list has the same id as the element's own picture,
    // already printed above.
    for (size_t i = 1; i < e["pictures"].size(); ++i) text += " " + picture(e["pictures"][i]);
  }
  return text;
}

// The axes that carry something (a token, a range, a scale), with what they carry.
std::string tokens_of(const json& e) {
  std::string text;
  // Puts "; " before every part but the first, so the parts below can be added in any combination.
  const auto add = [&](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
  for (const json& v : e["variables"]) {
    const std::string axis = v["axis"].get<std::string>();
    std::string part =
        (axis == "value" ? "" : axis + " ") + "token " + std::to_string(v["token"].get<uint32_t>());
    // An axis counts as carrying something when its token, either end of its range or its scale is
    // not zero. An x axis with token 0, range 0..0 is dropped, but the same axis with range 0..10
    // is printed as "x token 0 0..10".
    bool carries = v["token"].get<uint32_t>() != 0;
    if (v.contains("min")) {
      part += " " + number(v["min"]) + ".." + number(v["max"]);
      carries = carries || v["min"].get<double>() != 0 || v["max"].get<double>() != 0;
    }
    if (v.contains("scale")) {
      part += " scale " + number(v["scale"]);
      carries = carries || v["scale"].get<double>() != 0;
    }
    // The "value" axis is printed even with token 0, so a needle or icon without a variable shows
    // "token 0" and not an empty cell.
    if (carries || axis == "value") add(part);
  }
  if (e.contains("image_count")) {
    const uint32_t count = e["image_count"].get<uint32_t>();
    add(std::to_string(count) + (count == 1 ? " picture" : " pictures"));
  }
  if (e.contains("needle_param")) add("param " + std::to_string(e["needle_param"].get<int>()));
  // The key is present but null for a needle that has no table, hence the second test.
  if (e.contains("nonlinearity") && !e["nonlinearity"].is_null()) {
    add("table " + e["nonlinearity"].get<std::string>());
  }
  if (e.contains("factors")) {
    add("factors " + number(e["factors"]["x"]) + "," + number(e["factors"]["y"]));
  }
  return text.empty() ? "-" : text;
}

// Lists the callbacks that are set as name and address pairs, or "-" when there are none. It
// relies on "callbacks" being an object, even an empty one, since the names come from its keys.
std::string callbacks_of(const json& e) {
  std::string text;
  for (const auto& [name, value] : e["callbacks"].items()) {
    if (value.is_null()) continue;
    text += (text.empty() ? "" : " ") + name + " " + value.get<std::string>();
  }
  return text.empty() ? "-" : text;
}

void print_elements(const json& elements, std::ostream& out) {
  std::vector<std::vector<std::string>> rows = {{"path", "kind", "picture", "position", "pivot",
                                                 "flags", "failures", "tokens and ranges",
                                                 "callbacks"}};
  for (const json& e : elements) {
    const bool has_pivot = e["pivot"]["x"].get<int>() != 0 || e["pivot"]["y"].get<int>() != 0;
    // The indent is part of the path cell, so print_table counts it in the column width and the
    // next column stays aligned. An element at depth 2 starts 4 spaces in.
    rows.push_back(
        {std::string(kIndent * e["depth"].get<int>(), ' ') + e["path"].get<std::string>(),
         e["kind"].get<std::string>(), pictures_of(e), point(e["position"]),
         has_pivot ? point(e["pivot"]) : "-", hex(e["flags"].get<uint32_t>()),
         e["failures"].is_null() ? "-" : e["failures"].get<std::string>(), tokens_of(e),
         callbacks_of(e)});
  }
  print_table(rows, out);
}

std::string box(const json& b) {
  return "(" + std::to_string(b["x"].get<int>()) + "," + std::to_string(b["y"].get<int>()) + ") " +
         std::to_string(b["width"].get<int>()) + "x" + std::to_string(b["height"].get<int>());
}

// Prints one level of entries and calls itself for the entries of each region, one step deeper.
// The closing entry of a region is not in the JSON; the line for it is made from the region's
// "closed" flag.
void print_mouse_entries(const json& entries, int depth, std::ostream& out) {
  const std::string indent(kIndent * depth, ' ');
  for (const json& entry : entries) {
    const std::string type = entry["type"].get<std::string>();
    out << indent << type;
    // An end of region that matches no open region comes without a box, so only its type is
    // printed.
    if (entry.contains("box")) {
      out << " " << box(entry["box"]) << " cursor " << entry["cursor"].get<int>();
      if (type == "region") out << " help " << hex(entry["help_id"].get<uint32_t>());
      if (type == "action") {
        out << " flags " << hex(entry["flags"].get<uint32_t>()) << " handler "
            << address(entry["handler"]);
      }
    }
    out << "\n";
    if (type == "region") {
      print_mouse_entries(entry["entries"], depth + 1, out);
      out << indent
          << (entry["closed"].get<bool>() ? "end of region\n" : "(region never closed)\n");
    }
  }
}

// Expects a gauge as the description builds it; addresses in the header may be null and are then
// printed as "null".
void print_gauge(const json& gauge, std::ostream& out) {
  const json& h = gauge["header"];
  out << "\ngauge \"" << gauge["name"].get<std::string>() << "\": header at "
      << address(h["offset"]) << "\n";
  out << "  version " << h["version"].get<uint32_t>() << ", size_x " << h["size_x"].get<uint32_t>()
      << ", elements cell " << address(h["elements_cell"]) << " (root " << address(h["root"])
      << "), mouse table " << address(h["mouse_table"]) << ", service " << address(h["service"])
      << "\n  routines";
  for (const json& r : h["routines"]) out << " " << address(r);
  out << "; other words " << (h["other_words_zero"].get<bool>() ? "zero" : "NOT ZERO") << "\n";
  out << "  " << gauge["elements"].size() << " elements\n";
  print_elements(gauge["elements"], out);

  const json& table = gauge["mouse_table"];
  out << "  mouse table at " << address(table["offset"]);
  if (!table["shared_with"].is_null()) {
    out << " (the same record as " << table["shared_with"].get<std::string>() << "'s)";
  }
  out << "\n";
  // Depth 2 gives an indent of 4 spaces, the same as the fixed one on the closing line below.
  print_mouse_entries(table["entries"], 2, out);
  out << "    " << (table["ends"].get<bool>() ? "end of table" : "(no end of table)") << "\n";
}

}  // namespace

void print_description(const json& d, std::ostream& out) {
  out << d["module"].get<std::string>() << "\n\nexports\n";
  std::vector<std::vector<std::string>> exports;
  for (const json& e : d["exports"]) {
    exports.push_back({e["name"].get<std::string>(), e["offset"].get<std::string>(),
                       e["data"].get<bool>() ? "data" : "code"});
  }
  print_table(exports, out);
  out << "imports\n";
  std::vector<std::vector<std::string>> imports;
  for (const json& i : d["imports"]) {
    imports.push_back({i["library"].get<std::string>(), i["name"].get<std::string>()});
  }
  print_table(imports, out);
  // The description holds null here when the record does not lie in the module's memory; the whole
  // paragraph is then left out. The import table below is treated the same way.
  if (const json& l = d["linkage"]; !l.is_null()) {
    out << "\nLinkage at " << address(l["offset"]) << ": module_id "
        << hex(l["module_id"].get<uint32_t>()) << ", module_start " << address(l["module_start"])
        << ", module_end " << address(l["module_end"]) << ", " << l["gauge_count"].get<size_t>()
        << " gauges\n";
  }
  if (const json& t = d["import_table"]; !t.is_null()) {
    out << "ImportTable at " << address(t["offset"]) << ": import_id "
        << hex(t["import_id"].get<uint32_t>()) << ", panel " << address(t["panel"]) << "\n";
  }
  for (const json& gauge : d["gauges"]) print_gauge(gauge, out);

  out << "\nfailure lists\n";
  for (const json& list : d["failure_lists"]) {
    out << "  " << list["label"].get<std::string>() << " at " << address(list["offset"]) << ":";
    for (const json& r : list["records"]) {
      // Each record is printed as its key in hexadecimal and its action in decimal: key 16 with
      // action 2 gives "(0x10,2)".
      out << " (" << hex(r["key"].get<uint32_t>()) << "," << r["action"].get<uint32_t>() << ")";
    }
    out << "; used by " << list["used_by"].size() << " elements\n";
  }
  out << "non-linearity tables\n";
  for (const json& table : d["nonlinearity_tables"]) {
    out << "  " << table["label"].get<std::string>() << " at " << address(table["offset"]) << ":";
    for (const json& p : table["points"]) {
      out << " (" << p["x"].get<int>() << "," << p["y"].get<int>() << ") " << number(p["value"]);
    }
    out << "; used by " << table["used_by"].size() << " elements\n";
  }
  out << "problems\n";
  // The section is printed even when it is empty, so the reader can tell that there were no
  // problems from output that broke off.
  if (d["problems"].empty()) out << "  none\n";
  for (const json& problem : d["problems"]) out << "  " << problem.get<std::string>() << "\n";
}

}  // namespace inspect
