// Reading scenario files: the shipped ones, what a file turns into, and bad files refused
// with the file, the line and the place of the problem.
#include <gtest/gtest.h>

#include <filesystem>

#include "bench/scenario/located_json.h"
#include "bench/scenario/scenario_reader.h"

namespace scenario {
namespace {

// Runs scenario files and inline texts through the reader and checks either the Scenario that
// comes out or the message of the std::runtime_error that refuses the text. The good inputs show
// how values are sorted into initial state, keyframes, events and sheet, with the line each came
// from. The bad ones are a table of small texts run by one parameterized test, and each expects a
// piece of the "file:line: place: problem" message. The last tests cover long files, deep nesting
// and a path that does not exist. Texts place their line breaks on purpose, since the expected
// line numbers depend on them.
TEST(ScenarioReader, EveryShippedScenarioReads) {
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CORVANE_SOURCE_DIR "/scenarios")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    // A file that does not read throws out of the loop and fails the test; the trace above tells
    // which one it was.
    const Scenario s = read_scenario(entry.path().string());
    EXPECT_FALSE(s.sheet.empty()) << "a shipped scenario chooses moments for its sheet";
    ++read;
  }
  // Without this a folder holding no .json file would pass, as the loop would have checked
  // nothing.
  EXPECT_GE(read, 1);
}

TEST(ScenarioReader, TurnsAFileIntoItsTimedParts) {
  const char* text = R"({
    "frame_rate": 10, "duration": 4, "png_every": 2,
    "initial": { "tokens": { "heading": 90, "853": -1 },
                 "named": { "Electricity": 1, "AUTOPILOT_bank": 2.5, "LIGHT_FO": null },
                 "light": "night" },
    "keyframes": [ { "time": 1, "interpolation": "smooth", "tokens": { "bank": 20 } },
                   { "time": 2, "named": { "LIGHT_back": 1 } } ],
    "events": [ { "time": 3, "light": "day" },
                { "time": 0.5, "click": { "gauge": "hsi1", "x": 46, "y": 316 } },
                { "time": 3, "power": "off" },
                { "time": 1, "switch": { "LIGHT_left": 1, "FlightDirector": 0 } } ],
    "sheet": [ 1.5, { "time": 3.5, "caption": "end" } ]
  })";
  const Scenario s = parse_scenario(text, "t.json");
  // The text has no "name", so the scenario takes the file's name without its extension.
  EXPECT_EQ(s.name, "t");
  // 4 s at 10 frames a second.
  EXPECT_EQ(s.frame_count(), 40);
  EXPECT_EQ(s.png_every, 2);
  EXPECT_EQ(s.initial_light, host::PanelLight::kNight);
  // Two tokens and two named variables. LIGHT_FO is null, which is no value to set: it goes to the
  // unpublished list and is not counted here.
  ASSERT_EQ(s.initial.size(), 4u);
  // Looks a key up by kind, token and name together. A missing key is recorded as a failure and
  // 0.0 is returned only so that the test can go on; none of the values expected below is 0.
  const auto initial = [&](const SimKey& key) {
    for (const KeyValue& kv : s.initial) {
      if (kv.key == key) return kv.value;
    }
    ADD_FAILURE() << "not in the initial state: " << key.token << key.name;
    return 0.0;
  };
  EXPECT_EQ(initial({SimKey::Kind::kToken, 84, ""}), 90);   // by alias
  EXPECT_EQ(initial({SimKey::Kind::kToken, 853, ""}), -1);  // by number
  EXPECT_EQ(initial({SimKey::Kind::kNamed, 0, "Electricity"}), 1);
  EXPECT_EQ(initial({SimKey::Kind::kNamed, 0, "AUTOPILOT_bank"}), 2.5);
  EXPECT_EQ(s.unpublished, std::vector<std::string>{"LIGHT_FO"});
  ASSERT_EQ(s.keyframes.size(), 2u);
  EXPECT_EQ(s.keyframes[0].interpolation, Interpolation::kSmooth);
  // The line where the keyframe's own object opens, kept so that later problems can point to it.
  EXPECT_EQ(s.keyframes[0].line, 6);
  // Events in time order, file order among equal times.
  ASSERT_EQ(s.events.size(), 4u);
  // Sorting by time gives the click at 0.5, the switch at 1, then light and power, both at 3. The
  // sort must be stable: light stands before power in the file and has to stay there.
  EXPECT_EQ(s.events[0].kind, Event::Kind::kClick);
  EXPECT_EQ(s.events[0].click.gauge, "hsi1");
  // The line moves with its event through the sort: this one is second in the file and first in
  // the list.
  EXPECT_EQ(s.events[0].line, 9);
  EXPECT_EQ(s.events[1].kind, Event::Kind::kSwitch);
  EXPECT_EQ(s.events[1].switches.size(), 2u);
  EXPECT_EQ(s.events[2].kind, Event::Kind::kLight);
  EXPECT_EQ(s.events[3].kind, Event::Kind::kPower);
  EXPECT_FALSE(s.events[3].power_on);
  ASSERT_EQ(s.sheet.size(), 2u);
  // A sheet entry is either a bare time, like the 1.5 before it, or an object that adds a caption.
  EXPECT_EQ(s.sheet[1].caption, "end");
}

// One text the reader must refuse. The name becomes part of the GoogleTest test name, so it has to
// be unique in the table and made of letters, digits and underscores.
struct BadScenario {
  const char* name;
  const char* text;
  // Searched for anywhere in the error, so a case may leave out the file and line and check just
  // the place and the problem.
  const char* message;  // must appear in the error, "file:line: place: problem"
};

// Failure messages and the test list name the case, not its bytes.
void PrintTo(const BadScenario& c, std::ostream* out) { *out << c.name; }

class ScenarioErrorTest : public testing::TestWithParam<BadScenario> {};

// Only std::runtime_error is caught; an exception of another type fails the case, as does a text
// that is accepted.
TEST_P(ScenarioErrorTest, NamesTheFileTheLineThePlaceAndTheProblem) {
  try {
    parse_scenario(GetParam().text, "bad.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bad, ScenarioErrorTest,
    testing::Values(
        BadScenario{"syntax", "{\n \"frame_rate\": 10,\n \"duration\" 5\n}", "bad.json:3: "},
        BadScenario{"not_an_object", "[1, 2]", "bad.json:1: scenario: expected an object"},
        BadScenario{"missing_rate", "{\n\"duration\": 5\n}",
                    "bad.json:1: scenario: missing \"frame_rate\""},
        BadScenario{"rate_zero", "{\"frame_rate\": 0, \"duration\": 5}",
                    "frame_rate: must lie between"},
        BadScenario{"unknown_top_key", "{\"frame_rate\": 10, \"duration\": 5,\n\"frames\": 3}",
                    "bad.json:2: frames: unknown key"},
        BadScenario{"duplicate_key", "{\"frame_rate\": 10,\n\"frame_rate\": 20, \"duration\": 5}",
                    "bad.json:2: key \"frame_rate\" given twice"},
        BadScenario{"token_typo",
                    "{\"frame_rate\": 10, \"duration\": 5,\n\"initial\": {\"tokens\": {\n"
                    "\"heading\": 1,\n\"headng\": 2}}}",
                    "bad.json:4: initial.tokens.headng: unknown token \"headng\""},
        BadScenario{"token_not_number",
                    "{\"frame_rate\": 10, \"duration\": 5,\n\"initial\": {\"tokens\": {\"bank\": "
                    "\"left\"}}}",
                    "bad.json:2: initial.tokens.bank: expected a number"},
        BadScenario{
            "named_typo",
            "{\"frame_rate\": 10, \"duration\": 5,\n\"initial\": {\"named\": {\"light_back\": 1}}}",
            "bad.json:2: initial.named.light_back: unknown named variable"},
        BadScenario{"switch_fraction",
                    "{\"frame_rate\": 10, \"duration\": 5, \"events\": [\n{\"time\": 1, "
                    "\"switch\": {\"LIGHT_back\": 0.5}}]}",
                    "bad.json:2: events[0].switch.LIGHT_back: expected a whole number"},
        BadScenario{
            "keyframes_backwards",
            "{\"frame_rate\": 10, \"duration\": 5, \"keyframes\": [\n"
            "{\"time\": 2, \"tokens\": {\"bank\": 1}},\n{\"time\": 1, \"tokens\": {\"bank\": 2}}]}",
            "bad.json:3: keyframes[1].time: keyframe at 1 s does not come after the one before it, "
            "at 2 s"},
        BadScenario{"keyframe_empty",
                    "{\"frame_rate\": 10, \"duration\": 5, \"keyframes\": [\n{\"time\": 2}]}",
                    "bad.json:2: keyframes[0]: keyframe sets no"},
        BadScenario{"keyframe_past_end",
                    "{\"frame_rate\": 10, \"duration\": 5, \"keyframes\": [\n{\"time\": 9, "
                    "\"tokens\": {\"bank\": 1}}]}",
                    "bad.json:2: keyframes[0].time: must lie between 0 and 5"},
        BadScenario{"bad_interpolation",
                    "{\"frame_rate\": 10, \"duration\": 5, \"keyframes\": [\n"
                    "{\"time\": 1, \"interpolation\": \"cubic\", \"tokens\": {\"bank\": 1}}]}",
                    "keyframes[0].interpolation: expected \"linear\", \"smooth\" or \"step\""},
        BadScenario{"two_actions",
                    "{\"frame_rate\": 10, \"duration\": 5, \"events\": [\n{\"time\": 1, \"power\": "
                    "\"on\", \"light\": \"day\"}]}",
                    "bad.json:2: events[0]: an event does exactly one of"},
        BadScenario{"event_without_time",
                    "{\"frame_rate\": 10, \"duration\": 5, \"events\": [\n{\"power\": \"on\"}]}",
                    "bad.json:2: events[0]: missing \"time\""},
        BadScenario{"click_without_y",
                    "{\"frame_rate\": 10, \"duration\": 5, \"events\": [\n{\"time\": "
                    "1,\n\"click\": {\"gauge\": \"rmi\", \"x\": 3}}]}",
                    "bad.json:3: events[0].click: a click needs"},
        BadScenario{"power_maybe",
                    "{\"frame_rate\": 10, \"duration\": 5, \"events\": [\n{\"time\": 1, \"power\": "
                    "\"maybe\"}]}",
                    "events[0].power: expected \"on\" or \"off\""},
        BadScenario{"control_characters_in_a_key",
                    "{\"frame_rate\": 10, \"duration\": 5,\n\"\\u0000x\\u001b\": 1}",
                    "bad.json:2: \\u0000x\\u001b: unknown key"},
        BadScenario{"name_leaving_the_render_folder",
                    "{\"name\": \"../demo\", \"frame_rate\": 10, \"duration\": 5}",
                    "bad.json:1: name: must be a plain file name"},
        BadScenario{"name_dot_dot", "{\"name\": \"..\", \"frame_rate\": 10, \"duration\": 5}",
                    "bad.json:1: name: must be a plain file name"},
        BadScenario{"flown_heading_keyframed",
                    "{\"frame_rate\": 10, \"duration\": 5,\n\"flight\": "
                    "{\"heading_from_turn_rate\": true},\n\"keyframes\": [{\"time\": 1,\n"
                    "\"tokens\": {\"heading\": 90}}]}",
                    "bad.json:4: keyframes[0].tokens.heading: heading is flown from the turn rate"},
        BadScenario{"flown_bearing_also_given",
                    "{\"frame_rate\": 10, \"duration\": 5,\n\"flight\": {\"station_bearings\": "
                    "{\"550\": 40}},\n\"initial\": {\"tokens\": {\"rmi_bearing_1\": 3}}}",
                    "bad.json:3: initial.tokens.rmi_bearing_1: rmi_bearing_1 follows the heading"},
        BadScenario{
            "station_of_a_token_that_is_no_bearing",
            "{\"frame_rate\": 10, \"duration\": 5,\n\"flight\": {\"station_bearings\": "
            "{\"course\": 40}}}",
            "bad.json:2: flight.station_bearings.course: not a relative bearing of the RMI"},
        BadScenario{"station_past_north",
                    "{\"frame_rate\": 10, \"duration\": 5,\n\"flight\": {\"station_bearings\": "
                    "{\"common_bearing\": 400}}}",
                    "flight.station_bearings.common_bearing: must lie between 0 and 360"},
        BadScenario{"flown_heading_not_a_flag",
                    "{\"frame_rate\": 10, \"duration\": 5,\n\"flight\": "
                    "{\"heading_from_turn_rate\": 1}}",
                    "bad.json:2: flight.heading_from_turn_rate: expected true or false"},
        BadScenario{"light_dusk",
                    "{\"frame_rate\": 10, \"duration\": 5,\n\"initial\": {\"light\": \"dusk\"}}",
                    "bad.json:2: initial.light: expected \"day\" or \"night\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A long recorded run: one keyframe a line. Lines were once counted from the top of the file
// for every value, so 20000 keyframes took minutes to read.
TEST(ScenarioReader, LinesStayRightDeepIntoALongFile) {
  constexpr int kKeyframes = 5000;
  std::string text = "{\"frame_rate\": 10, \"duration\": 3600, \"keyframes\": [\n";
  for (int i = 1; i <= kKeyframes; ++i) {
    // Times rise by 0.5 up to 2500, which leaves room below the duration of 3600 for one more
    // keyframe. Each entry ends in a comma, so the text is complete only once a last keyframe and
    // the closing brackets are added.
    text += "{\"time\": " + std::to_string(i * 0.5) + ", \"tokens\": {\"heading\": 90}},\n";
  }
  const std::string good = text + "{\"time\": 3000, \"tokens\": {\"bank\": 1}}]}";
  const Scenario s = parse_scenario(good, "long.json");
  ASSERT_EQ(s.keyframes.size(), kKeyframes + 1u);
  EXPECT_EQ(s.keyframes[0].line, 2);
  EXPECT_EQ(s.keyframes[kKeyframes - 1].line, kKeyframes + 1);
  EXPECT_EQ(s.keyframes.back().line, kKeyframes + 2);
  try {
    // Time 1 comes after 2500 here, so the very last keyframe is the one refused, with 5000
    // entries before it to count past.
    parse_scenario(text + "{\"time\": 1, \"tokens\": {\"bank\": 1}}]}", "long.json");
    ADD_FAILURE() << "accepted a keyframe going back in time";
  } catch (const std::runtime_error& error) {
    // rfind with position 0 matches only at the start of the message, so the file, line and index
    // must all be exact.
    EXPECT_EQ(std::string(error.what()).rfind("long.json:5002: keyframes[5000].time: ", 0), 0u)
        << error.what();
  }
}

// Brackets inside brackets once cost memory by the square of their count (80 KB of them
// took more than 2 GB); past the limit the reader now refuses at the line where they open.
TEST(ScenarioReader, NestingPastTheLimitIsRefusedAtItsLine) {
  const auto nested = [](size_t arrays) {
    return "{\"frame_rate\": 10, \"duration\": 5,\n\"initial\": " + std::string(arrays, '[') +
           std::string(arrays, ']') + "}";
  };
  // The limit is met from both sides. With 99 arrays the text has 100 levels and is parsed, then
  // refused because "initial" is not an object; one array more and the nesting itself is the
  // problem. The 40000 arrays must end in the same message as the first one past the limit.
  const struct {
    size_t arrays;
    const char* message;
  } cases[] = {
      {kMaxJsonNesting - 1, "bad.json:2: initial: expected an object"},
      {kMaxJsonNesting, "bad.json:2: arrays and objects nested deeper than 100 levels"},
      {40000, "bad.json:2: arrays and objects nested deeper than 100 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arrays);
    try {
      parse_scenario(nested(c.arrays), "bad.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      // Compared from the start of the message, so an error that merely mentions nesting at
      // another line does not pass.
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
  }
}

// A path that leads to no file must end in the same exception type as a bad text, not in an empty
// Scenario, so a caller can handle both in one place.
TEST(ScenarioReader, AMissingFileIsNamed) {
  EXPECT_THROW(read_scenario("no/such/scenario.json"), std::runtime_error);
}

}  // namespace
}  // namespace scenario
