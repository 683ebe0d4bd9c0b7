/*
 * Parses scenario text into a Scenario and stops at the first problem with a std::runtime_error.
 * parse_scenario has the text parsed into JSON with line numbers and hands the result to a Reader,
 * whose read() walks the document from the top and passes each section to a method of its own. A
 * JSON pointer travels down with each value, so that a failed check can be reported at its line.
 * The order of reading counts: the duration comes before anything that has a time, and the flight
 * before the tokens it restricts.
 */
#include "scenario_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include "located_json.h"
#include "module/tokens.h"

namespace scenario {

namespace {

using json = nlohmann::json;

// Together with kMaxDuration this bounds a run to 1000 * 3600 = 3.6 million frames, well within an
// int.
constexpr double kMaxFrameRate = 1000.0;
constexpr double kMaxDuration = 3600.0;  // an hour of frames is more than any run needs

// The relative bearings a station's magnetic bearing and the heading give: the RMI's.
constexpr uint32_t kRelativeBearings[] = {token::kCommonBearing, token::kRmiBearing1,
                                          token::kRmiBearing2};

// A name that stays one directory below the one it is put in: no separators, not "." or
// "..", no control characters.
bool plain_file_name(const std::string& name) {
  // An empty name is refused too. Bytes from 0x80 up pass, so names in UTF-8 are accepted.
  return !name.empty() && name != "." && name != ".." &&
         std::none_of(name.begin(), name.end(), [](unsigned char c) {
           return c == '/' || c == '\\' || is_control_character(c);
         });
}

// Reads one document. It keeps a reference to the LocatedJson, which must outlive it, and the
// checking methods return only when the value is acceptable, so the code after a check can use the
// value without testing it again.
class Reader {
 public:
  Reader(const LocatedJson& doc, const std::string& file) : doc_(doc), file_(file) {}

  Scenario read() {
    const json& root = doc_.value;
    expect_object(root, "");
    allow_keys(root, "",
               {"name", "description", "frame_rate", "duration", "png_every", "panel", "initial",
                "keyframes", "events", "sheet", "flight"});
    Scenario s;
    s.file = file_;
    // Without a name the file's stem serves: runs/climb.json gives "climb".
    s.name = root.contains("name") ? string_at(root, "", "name")
                                   : std::filesystem::path(file_).stem().string();
    if (root.contains("name") && !plain_file_name(s.name)) {
      fail("/name", "must be a plain file name: it names the output directory build/render/<name>");
    }
    if (root.contains("description")) s.description = string_at(root, "", "description");
    // The lower bound keeps zero out, which matters because Scenario::frame_time divides by the
    // rate.
    s.frame_rate = required_number(root, "", "frame_rate", 1e-3, kMaxFrameRate);
    s.duration = required_number(root, "", "duration", 1e-3, kMaxDuration);
    // Kept as the upper limit for the times of keyframes, events and sheet moments, so it must be
    // set before those sections are read.
    duration_ = s.duration;
    if (root.contains("png_every"))
      s.png_every = whole_number(root["png_every"], "/png_every", 1, 1000000);
    if (root.contains("panel")) {
      s.panel = string_at(root, "", "panel");
      s.panel_line = doc_.line_of("/panel");
    }
    // Before the values: it decides which tokens they may not set.
    if (root.contains("flight")) read_flight(root["flight"], "/flight", s.flight);
    // Set even when the scenario has no flight, because refuse_flown follows the pointer without a
    // null test; the default Flight then restricts nothing. It points into the local Scenario, so
    // it is for use only while read() runs.
    flight_ = &s.flight;
    if (root.contains("initial")) read_initial(root["initial"], "/initial", s);
    if (root.contains("keyframes")) read_keyframes(root["keyframes"], "/keyframes", s);
    if (root.contains("events")) read_events(root["events"], "/events", s);
    if (root.contains("sheet")) read_sheet(root["sheet"], "/sheet", s);
    return s;
  }

 private:
  // "/keyframes/2/tokens/heading" -> "keyframes[2].tokens.heading"
  static std::string place(const std::string& pointer) {
    // A pointer does not tell an array index from a key made of digits, so a part of digits alone
    // is put in brackets: "/initial/tokens/39" reads "initial.tokens[39]". The empty pointer of
    // the root gives "scenario".
    std::string out;
    size_t at = 1;
    while (at <= pointer.size() && !pointer.empty()) {
      const size_t next = pointer.find('/', at);
      // For the last part `next` is npos, and the huge count that results is cut by substr to the
      // end of the string.
      const std::string part = pointer.substr(at, next - at);
      const bool index =
          !part.empty() &&
          std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
      out += index ? "[" + part + "]" : (out.empty() ? "" : ".") + part;
      if (next == std::string::npos) break;
      at = next + 1;
    }
    return out.empty() ? "scenario" : out;
  }

  // The pointer may name a value that does not exist, since line_of falls back to the nearest
  // enclosing one. The message goes through printable because it can quote keys from the file.
  // Callers rely on this never returning: light(), for one, has no return after it.
  [[noreturn]] void fail(const std::string& pointer, const std::string& problem) const {
    throw std::runtime_error(file_ + ":" + std::to_string(doc_.line_of(pointer)) + ": " +
                             printable(place(pointer) + ": " + problem));
  }

  void expect_object(const json& v, const std::string& pointer) const {
    if (!v.is_object()) fail(pointer, "expected an object {...}");
  }
  void expect_array(const json& v, const std::string& pointer) const {
    if (!v.is_array()) fail(pointer, "expected an array [...]");
  }

  // Makes a misspelt key an error instead of a setting silently ignored. The value must already
  // have passed expect_object.
  void allow_keys(const json& object, const std::string& pointer,
                  std::initializer_list<const char*> allowed) const {
    for (const auto& item : object.items()) {
      const std::string& key = item.key();
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
        std::string list;
        for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
        fail(pointer_child(pointer, key), "unknown key (allowed here: " + list + ")");
      }
    }
  }

  double number(const json& v, const std::string& pointer, double min, double max) const {
    if (!v.is_number()) fail(pointer, "expected a number");
    const double d = v.get<double>();
    // Written as a negated "inside" test, so that a NaN, for which both comparisons are false,
    // would be refused as well.
    if (!(d >= min && d <= max)) {
      std::ostringstream range;
      range << "must lie between " << min << " and " << max << ", is " << d;
      fail(pointer, range.str());
    }
    return d;
  }

  // A missing key is reported at the enclosing object, the nearest thing that has a line; a bad
  // value is reported at the value itself.
  double required_number(const json& object, const std::string& pointer, const char* key,
                         double min, double max) const {
    if (!object.contains(key)) fail(pointer, std::string("missing \"") + key + "\"");
    return number(object[key], pointer_child(pointer, key), min, max);
  }

  // Judged by value and not by spelling: 25 and 25.0 pass, 2.5 does not. The range is checked
  // first, so with int limits the cast cannot overflow.
  int whole_number(const json& v, const std::string& pointer, int min, int max) const {
    const double d = number(v, pointer, min, max);
    if (d != std::floor(d)) fail(pointer, "expected a whole number");
    return static_cast<int>(d);
  }

  // The key must be present: operator[] on a const json object has undefined behaviour for a
  // missing key. Callers test contains() first.
  std::string string_at(const json& object, const std::string& pointer, const char* key) const {
    const json& v = object[key];
    if (!v.is_string()) fail(pointer_child(pointer, key), "expected a string");
    return v.get<std::string>();
  }

  // Both ends are allowed, so a keyframe may stand at the duration itself to end the last segment
  // there.
  double time_at(const json& object, const std::string& pointer) const {
    if (!object.contains("time")) fail(pointer, "missing \"time\" (seconds from the start)");
    return number(object["time"], pointer_child(pointer, "time"), 0.0, duration_);
  }

  host::PanelLight light(const json& v, const std::string& pointer) const {
    // A json value of another type simply compares unequal to the string, so a number or null ends
    // at the failure below without a type check.
    if (v == "day") return host::PanelLight::kDay;
    if (v == "night") return host::PanelLight::kNight;
    fail(pointer, "expected \"day\" or \"night\"");
  }

  uint32_t token_named(const std::string& name, const std::string& at) const {
    const std::optional<uint32_t> token = token_from_text(name);
    if (!token) {
      fail(at, "unknown token \"" + name +
                   "\": neither a token number nor an alias "
                   "(docs/scenarios.md lists them)");
    }
    return *token;
  }

  // A token the flight works out may not be given a value as well; the flown heading takes
  // its start value from `initial`.
  void refuse_flown(uint32_t token, const std::string& name, const std::string& at,
                    bool initial) const {
    if (token == token::kHeading && flight_->heading_from_turn_rate && !initial) {
      fail(at, name +
                   " is flown from the turn rate (flight.heading_from_turn_rate): it takes "
                   "its start from initial.tokens and no keyframes");
    }
    // These are refused in `initial` as well, unlike the heading: the player computes them from
    // the heading at the start and again at every frame, so a value given here would be
    // overwritten.
    for (const KeyValue& station : flight_->station_bearings) {
      if (station.key.token == token) {
        fail(at, name +
                     " follows the heading from flight.station_bearings: give its station's "
                     "bearing there instead");
      }
    }
  }

  void tokens(const json& object, const std::string& pointer, std::vector<KeyValue>& out,
              bool initial) const {
    expect_object(object, pointer);
    // nlohmann::json goes through an object's keys in sorted order, not in the file's, so of
    // several bad tokens the one first by name is reported.
    for (const auto& [name, value] : object.items()) {
      const std::string at = pointer_child(pointer, name);
      const uint32_t token = token_named(name, at);
      refuse_flown(token, name, at, initial);
      const double v = number(value, at, -1e12, 1e12);
      out.push_back({{SimKey::Kind::kToken, token, ""}, v});
    }
  }

  // Named variables; `unpublished`, when given, takes the names set to null.
  void named(const json& object, const std::string& pointer, std::vector<KeyValue>& out,
             std::vector<std::string>* unpublished) const {
    expect_object(object, pointer);
    for (const auto& [name, value] : object.items()) {
      const std::string at = pointer_child(pointer, name);
      const NamedVariableInfo* info = find_named_variable(name);
      if (!info) {
        std::string list;
        for (const NamedVariableInfo& i : named_variable_infos()) {
          list += std::string(list.empty() ? "" : ", ") + i.name;
        }
        fail(at, "unknown named variable \"" + name + "\" (known: " + list + ")");
      }
      // Null means "leave unpublished" only where the caller passes a list for it, which is
      // `initial`. In keyframes and switches the null goes on to the number check and fails there.
      if (value.is_null() && unpublished) {
        unpublished->push_back(name);
        continue;
      }
      // A 32-bit variable must be a whole number in the range of int32_t, which also keeps the
      // player's rounding and cast to that type within range.
      const double v = info->f64 ? number(value, at, -1e12, 1e12)
                                 : whole_number(value, at, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
      out.push_back({{SimKey::Kind::kNamed, 0, name}, v});
    }
  }

  // Tokens and named variables go into the one list s.initial, told apart by the kind in their
  // key; names set to null go into s.unpublished.
  void read_initial(const json& v, const std::string& pointer, Scenario& s) const {
    expect_object(v, pointer);
    allow_keys(v, pointer, {"tokens", "named", "light"});
    if (v.contains("tokens")) {
      tokens(v["tokens"], pointer_child(pointer, "tokens"), s.initial, true);
    }
    if (v.contains("named")) {
      named(v["named"], pointer_child(pointer, "named"), s.initial, &s.unpublished);
    }
    if (v.contains("light")) s.initial_light = light(v["light"], pointer_child(pointer, "light"));
  }

  void read_flight(const json& v, const std::string& pointer, Flight& flight) const {
    expect_object(v, pointer);
    allow_keys(v, pointer, {"heading_from_turn_rate", "station_bearings"});
    if (v.contains("heading_from_turn_rate")) {
      const json& flown = v["heading_from_turn_rate"];
      if (!flown.is_boolean()) {
        fail(pointer_child(pointer, "heading_from_turn_rate"), "expected true or false");
      }
      flight.heading_from_turn_rate = flown.get<bool>();
    }
    if (!v.contains("station_bearings")) return;
    const std::string stations = pointer_child(pointer, "station_bearings");
    expect_object(v["station_bearings"], stations);
    for (const auto& [name, value] : v["station_bearings"].items()) {
      const std::string at = pointer_child(stations, name);
      const uint32_t token = token_named(name, at);
      // The flight can work out only these tokens, as station bearing minus heading; for another
      // token that difference would have no meaning.
      if (std::find(std::begin(kRelativeBearings), std::end(kRelativeBearings), token) ==
          std::end(kRelativeBearings)) {
        fail(at,
             "not a relative bearing of the RMI (common_bearing, rmi_bearing_1, "
             "rmi_bearing_2)");
      }
      // The parser refuses a key given twice, but an alias and its token number are different keys
      // for the same token, so the tokens themselves are compared.
      for (const KeyValue& given : flight.station_bearings) {
        if (given.key.token == token)
          fail(at, "a second station for token " + std::to_string(token));
      }
      flight.station_bearings.push_back(
          {{SimKey::Kind::kToken, token, ""}, number(value, at, 0.0, 360.0)});
    }
  }

  void read_keyframes(const json& v, const std::string& pointer, Scenario& s) const {
    expect_array(v, pointer);
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string at = pointer_child(pointer, i);
      const json& k = v[i];
      expect_object(k, at);
      // A "note" is accepted but not read: it leaves room for a remark, which JSON has no syntax
      // for.
      allow_keys(k, at, {"time", "interpolation", "tokens", "named", "note"});
      Keyframe frame;
      frame.time = time_at(k, at);
      frame.line = doc_.line_of(at);
      // Keyframes must be written in order and are not sorted. Equal times are refused too, since
      // the player divides by the time between neighbouring points: 2 s after 2 s fails, 2.5 s
      // passes.
      if (!s.keyframes.empty() && frame.time <= s.keyframes.back().time) {
        std::ostringstream problem;
        problem << "keyframe at " << frame.time << " s does not come after the one before it, at "
                << s.keyframes.back().time << " s";
        fail(pointer_child(at, "time"), problem.str());
      }
      if (k.contains("interpolation")) {
        const json& how = k["interpolation"];
        const std::string how_at = pointer_child(at, "interpolation");
        if (how == "linear") frame.interpolation = Interpolation::kLinear;
        else if (how == "smooth") frame.interpolation = Interpolation::kSmooth;
        else if (how == "step") frame.interpolation = Interpolation::kStep;
        else fail(how_at, "expected \"linear\", \"smooth\" or \"step\"");
      }
      if (k.contains("tokens")) {
        tokens(k["tokens"], pointer_child(at, "tokens"), frame.values, false);
      }
      if (k.contains("named")) named(k["named"], pointer_child(at, "named"), frame.values, nullptr);
      // Empty "tokens" or "named" objects end here too, so a keyframe in the result has at least
      // one value.
      if (frame.values.empty()) fail(at, "keyframe sets no \"tokens\" and no \"named\" values");
      s.keyframes.push_back(std::move(frame));
    }
  }

  void read_events(const json& v, const std::string& pointer, Scenario& s) const {
    expect_array(v, pointer);
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string at = pointer_child(pointer, i);
      const json& e = v[i];
      expect_object(e, at);
      allow_keys(e, at, {"time", "click", "switch", "power", "light", "note"});
      Event event{};
      event.time = time_at(e, at);
      event.line = doc_.line_of(at);
      int actions = 0;
      for (const char* action : {"click", "switch", "power", "light"})
        actions += e.contains(action);
      // contains() adds 0 or 1 for each action, so an event with none and one with two both fail.
      // The chain below depends on this: its last branch takes "light" as present without testing.
      if (actions != 1)
        fail(at, "an event does exactly one of \"click\", \"switch\", \"power\", \"light\"");
      if (e.contains("click")) {
        const std::string click_at = pointer_child(at, "click");
        const json& c = e["click"];
        expect_object(c, click_at);
        allow_keys(c, click_at, {"gauge", "x", "y"});
        if (!c.contains("gauge") || !c.contains("x") || !c.contains("y")) {
          fail(click_at, "a click needs \"gauge\", \"x\" and \"y\" (gauge pixels)");
        }
        // The gauge's name is not held against a panel here, as the reader knows none;
        // run::check_scenario_clicks does that once a layout is loaded.
        event.kind = Event::Kind::kClick;
        event.click = {string_at(c, click_at, "gauge"),
                       whole_number(c["x"], pointer_child(click_at, "x"), -100000, 100000),
                       whole_number(c["y"], pointer_child(click_at, "y"), -100000, 100000)};
      } else if (e.contains("switch")) {
        event.kind = Event::Kind::kSwitch;
        named(e["switch"], pointer_child(at, "switch"), event.switches, nullptr);
        if (event.switches.empty()) fail(pointer_child(at, "switch"), "switches nothing");
      } else if (e.contains("power")) {
        const json& p = e["power"];
        event.kind = Event::Kind::kPower;
        // JSON's true and false are taken as well as the two words.
        if (p == "on" || p == true) event.power_on = true;
        else if (p == "off" || p == false) event.power_on = false;
        else fail(pointer_child(at, "power"), "expected \"on\" or \"off\"");
      } else {
        event.kind = Event::Kind::kLight;
        event.light = light(e["light"], pointer_child(at, "light"));
      }
      s.events.push_back(std::move(event));
    }
    // Unlike keyframes, events may stand in any order in the file. The player walks them once and
    // stops at the first not yet due, so they must be sorted, and a stable sort keeps the file's
    // order among equal times: 5, 2, 5 becomes 2, 5, 5 with the two at 5 s in the order written.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }

  void read_sheet(const json& v, const std::string& pointer, Scenario& s) const {
    expect_array(v, pointer);
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string at = pointer_child(pointer, i);
      const json& m = v[i];
      // A bare number is short for a moment without a caption: 3.5 reads the same as {"time":
      // 3.5}. The moments keep the file's order; they are not sorted or checked for repeats.
      if (m.is_number()) {
        s.sheet.push_back({number(m, at, 0.0, duration_), ""});
        continue;
      }
      expect_object(m, at);
      allow_keys(m, at, {"time", "caption"});
      SheetMoment moment{time_at(m, at), ""};
      if (m.contains("caption")) moment.caption = string_at(m, at, "caption");
      s.sheet.push_back(moment);
    }
  }

  const LocatedJson& doc_;
  std::string file_;
  double duration_ = 0.0;
  const Flight* flight_ = nullptr;  // the scenario's, read before its values
};

}  // namespace

// `file` is used only for messages and for the default name, so text from any source can be
// parsed. `doc` is a named local because the Reader refers to it during read().
Scenario parse_scenario(std::string_view text, const std::string& file) {
  const LocatedJson doc = parse_located_json(text, file);
  return Reader(doc, file).read();
}

// Opened as binary so that the parser sees the file's bytes unchanged. A file that cannot be
// opened is reported without a line number, as there is none to give; an empty one gives an empty
// text, left to the parser to judge.
Scenario read_scenario(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the scenario");
  std::ostringstream text;
  text << in.rdbuf();
  return parse_scenario(text.str(), path);
}

}  // namespace scenario
