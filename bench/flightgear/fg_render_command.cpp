/*
 * Turns the arguments of a FlightGear render into one FgRenderOptions, runs the render with it and
 * prints a summary of the result on stdout. Each value is checked as it is read; rules between
 * options are checked after the last argument, so the order on the command line does not matter.
 * Parsing leaves by exception: a request for help ends in status 0, a usage error in status 2.
 * Exceptions of other types, such as a port that cannot be opened, pass through to the caller.
 */
#include "fg_render_command.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <numeric>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "bench/project_paths.h"
#include "bench/run/available_cores.h"
#include "fg_render.h"

namespace flightgear {

namespace {

// Its own type, so that the handler printing the usage text does not also catch the
// std::runtime_error a failing render throws.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct HelpAsked {};

// Upper limit of --seconds, --wait, --steady and a click's time. The error messages spell out
// 3600, so a change here must be made there too.
constexpr double kLongestRun = 3600.0;  // seconds

const char* const kUsage =
    "usage: corvane-bench render --flightgear [HOST:]PORT --seconds S [options]\n"
    "       corvane-bench render --replay FILE.rec [--seconds S] [options]\n"
    "  --flightgear [HOST:]PORT   take FlightGear's corvane-out packets on this UDP port\n"
    "                             (HOST default 127.0.0.1; docs/flightgear.md)\n"
    "  --replay FILE              play a recorded stream (flightgear/recordings/*.rec)\n"
    "  --seconds S                how long after the start; a replay: default all\n"
    "  --flightgear-send HOST:PORT  send the HSI knobs' course and heading bug to\n"
    "                             FlightGear's corvane-in input\n"
    "  --record FILE              write the packets as they arrive as a recording\n"
    "  --wait S                   seconds to wait for the start (default 90)\n"
    "  --steady S                 start once FlightGear's packets have come steadily, with\n"
    "                             its sim time running, for S seconds; if not within the\n"
    "                             wait, then (default: start at the first packet)\n"
    "  --click T,GAUGE,X,Y        a left click at (X,Y) of GAUGE T seconds after the start\n"
    "                             (repeatable)\n"
    "  --until-answered           end once FlightGear has answered every knob setting the\n"
    "                             clicks made (--seconds is then the most)\n"
    "  --png-every N              write every N-th frame as PNG (default 1)\n"
    "  --name NAME                output name (default flightgear, or the recording's)\n"
    "  --module FILE, --panel FILE, --window SECTION, --gauges DIR, --pictures DIR,\n"
    "  --out DIR                  as for a scenario\n"
    "writes frames, sheet.png, clicks.wav and inputs.csv (sim_time, token_N, the cockpit\n"
    "variables) into build/render/<name>\n";

// Parses a duration with from_chars, which neither skips leading spaces nor depends on the locale.
double seconds(const std::string& option, const std::string& text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached, so "12s" is refused at the "s". from_chars accepts "nan", which would
  // slip past both range comparisons; isfinite stops it.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0.0 || value > kLongestRun) {
    throw UsageError(option + " wants seconds, more than 0 and at most 3600, not \"" + text + "\"");
  }
  return value;
}

// Text left over is an error, so "1.5" is refused at ".5"; a number too large for int comes back
// as an error code.
int whole(const std::string& option, const std::string& text, int least) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least) {
    throw UsageError(option + " wants a whole number from " + std::to_string(least) + ", not \"" +
                     text + "\"");
  }
  return value;
}

// Splits at exactly three commas: "2.5,HSI,40,60" has them at 3, 7 and 10, giving time 2.5, gauge
// "HSI" and the point (40,60).
TimedClick click(const std::string& text) {
  // After a missing comma npos + 1 wraps to 0 and the next search starts over: "5,HSI" gives a =
  // 1, b = npos, c = 1. So all three must be tested, not just the last.
  const size_t a = text.find(','), b = text.find(',', a + 1), c = text.find(',', b + 1);
  if (a == std::string::npos || b == std::string::npos || c == std::string::npos ||
      text.find(',', c + 1) != std::string::npos || b == a + 1) {
    throw UsageError("--click wants T,GAUGE,X,Y, not \"" + text + "\"");
  }
  double time = 0.0;
  const std::string t = text.substr(0, a);
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), time);
  // Unlike seconds(), 0 is allowed: a click right at the start. The negated comparison also
  // refuses NaN, and the upper limit refuses infinity.
  if (error != std::errc() || end != t.data() + t.size() || !(time >= 0.0) || time > kLongestRun) {
    throw UsageError("--click: the time must be seconds from 0 to 3600, not \"" + t + "\"");
  }
  return {time, text.substr(a + 1, b - a - 1), whole("--click", text.substr(b + 1, c - b - 1), 0),
          whole("--click", text.substr(c + 1), 0)};
}

// A repeated option overwrites its earlier value, except --click, which adds to the list.
FgRenderOptions parse(int argc, char** argv) {
  FgRenderOptions options;
  options.jobs = run::available_cores();
  // "render --flightgear --help" asks for help, not for a port called --help.
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) throw HelpAsked();
  }
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i on to the value, so it must be called once per option. The argument after the option
    // is taken whatever it looks like: "--name --out" makes "--out" the name.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError("missing value after " + arg);
      return argv[++i];
    };
    // arg is a copy, so error messages still name the option after value() has advanced i. In this
    // chain take_window_option is both test and action: true means it took the argument, and
    // nothing is left to do.
    if (arg == "--flightgear") options.listen = value();
    else if (arg == "--replay") options.replay = value();
    else if (arg == "--flightgear-send") options.send = value();
    else if (arg == "--seconds") options.seconds = seconds(arg, value());
    else if (arg == "--wait") options.wait = seconds(arg, value());
    else if (arg == "--steady") options.steady = seconds(arg, value());
    else if (arg == "--until-answered") options.until_answered = true;
    else if (arg == "--record") options.record = value();
    else if (arg == "--click") options.clicks.push_back(click(value()));
    else if (arg == "--png-every") options.png_every = whole(arg, value(), 1);
    else if (arg == "--name") options.name = value();
    else if (arg == "--module") options.module = value();
    else if (arg == "--panel") options.panel = value();
    else if (run::take_window_option(arg, value, options.window)) continue;
    else if (arg == "--pictures") options.pictures = value();
    else if (arg == "--out") options.out = value();
    else if (arg == "--jobs") options.jobs = whole(arg, value(), 1);
    else throw UsageError("unknown argument " + arg + " for a FlightGear render");
  }
  if (options.listen && options.replay)
    throw UsageError("--flightgear and --replay exclude each other");
  // A live source never reports an end, so the length must be given; a recording ends by itself.
  if (options.listen && !options.seconds) throw UsageError("--flightgear needs --seconds S");
  // A recording cannot react to knob settings, and its packets are already on file.
  if (options.replay && (options.send || options.record)) {
    throw UsageError("--flightgear-send and --record need a live --flightgear");
  }
  // Without a click no setting is made, and without a send address none reaches FlightGear. As the
  // check above refuses --flightgear-send with a replay, this rules out --until-answered there
  // too.
  if (options.until_answered && (!options.send || options.clicks.empty())) {
    throw UsageError("--until-answered needs --flightgear-send and a --click to be answered");
  }
  // The name becomes a directory under build/render: a plain file name only.
  if (options.name == "." || options.name == ".." ||
      options.name.find_first_of("/\\") != std::string::npos) {
    throw UsageError("--name must be a plain file name, not \"" + options.name + "\"");
  }
  return options;
}

}  // namespace

// Looks at every argument, not just the first, so the source may follow other options, as in
// "--name x --replay f.rec".
bool wants_flightgear_render(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--flightgear") == 0 || std::strcmp(argv[i], "--replay") == 0)
      return true;
  }
  return false;
}

int flightgear_render_command(int argc, char** argv) {
  try {
    FgRenderOptions options = parse(argc, argv);
    // Tests stderr rather than stdout because the progress goes to std::cerr; the summary can be
    // redirected without changing it.
    options.progress_on_terminal = isatty(fileno(stderr));
    const FgRenderResult r = run_flightgear_render(options, std::cerr);
    // printf and std::cout are mixed below; the lines keep their order as long as the two stay
    // synchronised, which is the default.
    std::printf("start:   %.1f s %s, %s\n", r.waited,
                options.replay ? "into the recording" : "after listening",
                !options.steady ? "at the first packet"
                : r.steady      ? "the stream steady"
                                : "the stream not steady within the wait");
    if (options.until_answered) {
      std::printf("end:     %.1f s after the start, %s\n", r.ended_at,
                  r.ended_early ? "every knob setting answered" : "at --seconds");
    }
    std::cout << "frames:  " << r.frames << " drawn, " << r.frames_written << " PNG files "
              << r.frame_pattern << "\n"
              << "sheet:   " << r.sheet << "\n"
              << "sound:   " << r.sound_track << " (" << r.sounds << " sounds)\n"
              << "inputs:  " << r.inputs << "\n"
              << "link:    " << r.datagrams << " datagrams, " << r.packets << " packets taken, "
              << r.refused << " refused, " << r.frames_lost << " frames with the link lost"
              << (r.last_problem.empty() ? "" : "; last refusal: " + r.last_problem) << "\n";
    std::printf("heading: HSI card within %.2f degrees of FlightGear's heading while powered\n",
                r.largest_heading_difference);
    // Unanswered settings alone also bring up this line.
    if (!r.round_trips.empty() || r.settings_unanswered > 0) {
      // The start value must be 0.0: an int 0 would make accumulate cut each sum to a whole
      // number. With no round trips the divisor is 1, so the mean is 0 instead of 0/0; 0.2 and 0.4
      // give 0.300.
      const double mean = std::accumulate(r.round_trips.begin(), r.round_trips.end(), 0.0) /
                          std::max<size_t>(1, r.round_trips.size());
      std::printf(
          "knobs:   %zu settings answered by FlightGear, mean round trip %.3f s; "
          "%llu unanswered\n",
          r.round_trips.size(), mean, static_cast<unsigned long long>(r.settings_unanswered));
    }
    std::fflush(stdout);
    return 0;
  } catch (const HelpAsked&) {
    std::cout << kUsage;
    return 0;
  } catch (const UsageError& error) {
    std::cerr << "corvane-bench render: " << error.what() << "\n" << kUsage;
    return 2;
  }
}

}  // namespace flightgear
