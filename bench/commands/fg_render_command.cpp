/*
 * Turns the FlightGear words of a render into options, checks them against each other and prints
 * the summary of the finished render. Declaring comes first and only binds readers to the caller's
 * options; parsing fills them. The rules can be checked only after that, since they compare
 * several options. Each option that belongs to the render itself also leaves its name in a list
 * shared with the caller.
 */
#include "fg_render_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "fg_source_options.h"

namespace flightgear {

namespace {

using cli::UsageError;

using run::kLongestRenderSeconds;

// Splits at exactly three commas, so a gauge name cannot hold one. "2.5,HSI,120,80" has them at 3,
// 7 and 11, giving time 2.5, gauge "HSI", x 120 and y 80.
TimedClick click(const std::string& text) {
  const size_t a = text.find(','), b = text.find(',', a + 1), c = text.find(',', b + 1);
  // A failed find gives npos, and the next search then starts again from 0, so b and c mean
  // something only once all three are known to be found. The last condition refuses an empty gauge
  // name, as in "2.5,,120,80".
  if (a == std::string::npos || b == std::string::npos || c == std::string::npos ||
      text.find(',', c + 1) != std::string::npos || b == a + 1) {
    throw UsageError("--click wants T,GAUGE,X,Y, not \"" + text + "\"");
  }
  double time = 0.0;
  const std::string t = text.substr(0, a);
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), time);
  // The whole text must be the number: "2.5s" stops before its end and is refused. Writing !(time
  // >= 0.0) instead of time < 0.0 also refuses "nan", which from_chars accepts and which compares
  // false with everything.
  if (error != std::errc() || end != t.data() + t.size() || !(time >= 0.0) ||
      time > kLongestRenderSeconds) {
    throw UsageError("--click: the time must be seconds from 0 to 3600, not \"" + t + "\"");
  }
  // x and y have a lower limit only; whether the point lies on the gauge is not known here.
  return {time, text.substr(a + 1, b - a - 1),
          cli::whole_number("--click's x", text.substr(b + 1, c - b - 1), 0),
          cli::whole_number("--click's y", text.substr(c + 1), 0)};
}

}  // namespace

// Both `options` and `given` are held by reference in the readers until the command has parsed, so
// they must live that long.
void add_flightgear_render_options(cli::Command& command, FgRenderOptions& options,
                                   std::vector<std::string>& given) {
  add_flightgear_options(command, options);
  add_replay_option(command, options.replay);
  // The render's own: each taken value is noted, for a scenario render to refuse.
  const auto own = [&](const std::string& name, const std::string& value_name,
                       const std::string& help, std::function<void(const std::string&)> take,
                       cli::Repeat repeat = cli::Repeat::kOnce) {
    // The inner reader copies `name` and `take`, because the parameters of `own` are gone by the
    // time the command line is read. The name is noted before the value is taken, and a repeated
    // --click is noted each time.
    command.option(
        name, value_name, help,
        [&given, name, take](const std::string& value) {
          given.push_back(name);
          take(value);
        },
        repeat, kFlightGearGroup);
  };
  own("--wait", "S", "seconds to wait for the start (default 90)",
      [&options](const std::string& s) {
        options.wait = cli::seconds("--wait", s, kLongestRenderSeconds);
      });
  own("--steady", "S",
      "start once FlightGear's packets have come steadily, with its\n"
      "sim time running, for S seconds; if not within the wait,\n"
      "then (default: start at the first packet)",
      [&options](const std::string& s) {
        options.steady = cli::seconds("--steady", s, kLongestRenderSeconds);
      });
  // A flag has no value to pass through `own`, so it notes its name by itself.
  command.flag(
      "--until-answered",
      "end once FlightGear has answered every knob setting the\n"
      "clicks made (--seconds is then the most)",
      [&options, &given] {
        given.push_back("--until-answered");
        options.until_answered = true;
      },
      kFlightGearGroup);
  own("--record", "FILE", "write the packets as they arrive as a recording",
      [&options](const std::string& file) { options.record = file; });
  // Clicks are kept in the order typed, not sorted by time.
  own(
      "--click", "T,GAUGE,X,Y",
      "a left click at (X,Y) of GAUGE T seconds after the start\n(repeatable)",
      [&options](const std::string& text) { options.clicks.push_back(click(text)); },
      cli::Repeat::kRepeatable);
  own("--name", "NAME",
      "output name (default flightgear, or the recording's, with\n"
      "the panel's aircraft and the --window after it)",
      [&options](const std::string& name) { options.name = name; });
}

// --flightgear-send alone does not count: it sends settings out but brings no packets in.
bool wants_flightgear_render(const FgRenderOptions& options) {
  return options.listen || options.replay;
}

// The first broken rule is the one reported. A replay needs no --seconds here, while a live stream
// does.
void check_flightgear_render(const FgRenderOptions& options) {
  if (options.listen && options.replay) {
    throw UsageError("--flightgear and --replay exclude each other");
  }
  if (options.listen && !options.seconds) throw UsageError("--flightgear needs --seconds S");
  if (options.replay && (options.send || options.record)) {
    throw UsageError("--flightgear-send and --record need a live --flightgear");
  }
  // Answers can come only to settings that were sent, and only clicks make settings, so without
  // both there would be nothing to wait for.
  if (options.until_answered && (!options.send || options.clicks.empty())) {
    throw UsageError("--until-answered needs --flightgear-send and a --click to be answered");
  }
  // The name becomes a directory under build/render: a plain file name only.
  if (options.name == "." || options.name == ".." ||
      options.name.find_first_of("/\\") != std::string::npos) {
    throw UsageError("--name must be a plain file name, not \"" + options.name + "\"");
  }
}

// Formatted numbers go through one fixed buffer that each snprintf overwrites, so every line is
// written out before the next is formed. Text of unknown length, such as paths and the last
// refusal, goes straight to the stream, where it cannot be cut off.
void print_flightgear_render(const FgRenderOptions& options, const FgRenderResult& r,
                             std::ostream& out) {
  char line[160];
  // Without --steady the line says "at the first packet" whatever r.steady holds; that field
  // matters only when steadiness was asked for.
  std::snprintf(line, sizeof line, "start:   %.1f s %s, %s\n", r.waited,
                options.replay ? "into the recording" : "after listening",
                !options.steady ? "at the first packet"
                : r.steady      ? "the stream steady"
                                : "the stream not steady within the wait");
  out << line;
  if (options.until_answered) {
    std::snprintf(line, sizeof line, "end:     %.1f s after the start, %s\n", r.ended_at,
                  r.ended_early ? "every knob setting answered" : "at --seconds");
    out << line;
  }
  out << "frames:  " << r.frames_rendered << " drawn, " << r.frames_written << " PNG files "
      << r.frame_pattern << run::frame_numbering(r) << "\n"
      << "sheet:   " << r.sheet << "\n"
      << "sound:   " << r.sound_track << " (" << r.sounds << " sounds)\n"
      << "inputs:  " << r.inputs << "\n"
      << "link:    " << r.datagrams << " datagrams, " << r.packets << " packets taken, "
      << r.refused << " refused, " << r.frames_lost << " frames with the link lost"
      << (r.last_problem.empty() ? "" : "; last refusal: " + r.last_problem) << "\n";
  std::snprintf(line, sizeof line,
                "heading: HSI card within %.2f degrees of FlightGear's heading while powered\n",
                r.largest_heading_difference);
  out << line;
  // The line also appears when settings were sent and none was answered. The divisor is then
  // raised from 0 to 1, and the mean prints as 0.000. Round trips of 0.2 and 0.4 s print 0.300.
  if (!r.round_trips.empty() || r.settings_unanswered > 0) {
    const double mean = std::accumulate(r.round_trips.begin(), r.round_trips.end(), 0.0) /
                        std::max<size_t>(1, r.round_trips.size());
    std::snprintf(line, sizeof line,
                  "knobs:   %zu settings answered by FlightGear, mean round trip %.3f s; "
                  "%llu unanswered\n",
                  r.round_trips.size(), mean,
                  static_cast<unsigned long long>(r.settings_unanswered));
    out << line;
  }
}

}  // namespace flightgear
