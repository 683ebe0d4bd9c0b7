/*
 * Turns the argument list into a ViewOptions in one pass from left to right, and throws
 * ViewUsageError for what it cannot use. Each argument is tried as one of the viewer's own
 * options, then offered to the window and FlightGear option takers, and only then read as a file,
 * sorted by its extension. Rules that join two options are checked after the pass, so the order
 * they are given in does not matter.
 */
#include "view_options.h"

#include <charconv>
#include <filesystem>

#include "bench/host/module_file.h"

namespace view {

namespace {

// The whole text must be the number. "12px" stops at the p, so `end` falls short and it is
// refused; empty text and a number too large for int come back as an error from from_chars, which
// also accepts no leading space or plus sign.
int positive_number(const std::string& option, const std::string& text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n <= 0) {
    throw ViewUsageError(option + " wants a positive whole number, not \"" + text + "\"");
  }
  return n;
}

// Splits at the first x only: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" for
// the height, which positive_number refuses. A missing side, as in "x600", is refused there too,
// as empty text.
Size window_size(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos)
    throw ViewUsageError("--size wants WIDTHxHEIGHT, not \"" + text + "\"");
  return {positive_number("--size", text.substr(0, x)),
          positive_number("--size", text.substr(x + 1))};
}

// Both --panel and a bare .cfg argument come through here, so a second panel is refused however
// the two were given.
void set_panel(ViewOptions& options, const std::string& file) {
  if (options.panel) throw ViewUsageError("more than one panel.cfg: " + file);
  options.panel = file;
}

}  // namespace

const char* const kViewUsage =
    "usage: corvane-bench view [panel.cfg] [module] [options]\n"
    "  panel.cfg       panel configuration (.cfg); default: the scenario's, else panels/panel.cfg\n"
    "  --panel FILE    the same, for a file of any name\n"
    "  module          corvane.gau or the ELF build (.so)\n"
    "  --scenario FILE play a scenario in the window (space pauses, '.' steps one frame)\n"
    "  --paused        start paused after the first frame\n"
    "  --pictures DIR  draw with the bitmap_XXXX.bmp pictures of DIR instead of the module's\n"
    "  --size WxH      window size in pixels; default: the panel's own size\n"
    "  --no-controls   start with the aircraft controls hidden (Tab shows them)\n"
    "  --screenshot FILE --frames N\n"
    "                  after N frames write the window as a PNG file and exit\n"
    "  --frames N      exit after N frames\n"
    "  --sound-log FILE  write a line for every sound the module plays\n"
    "keys: Space pause, . step one frame, Up/Down pick a control, Left/Right change it\n"
    "      (Shift: ten steps), E power, F flight director, B/L/O back, captain and F/O\n"
    "      lights, N night, Tab controls, Esc quit\n";

ViewOptions parse_view_options(const std::vector<std::string>& arguments,
                               const std::string& default_module) {
  ViewOptions options;
  std::optional<std::string> module;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Takes the argument after the option and moves the loop's own index past it, so the value is
    // not read again as an option or a file. Each call consumes one more argument: an option with
    // one value must call it once.
    const auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size()) throw ViewUsageError("missing value after " + arg);
      return arguments[++i];
    };
    // Thrown at once: help wins over mistakes further along the line, but not over one already
    // met.
    if (arg == "--help" || arg == "-h") throw ViewHelpAsked();
    if (arg == "--scenario") options.scenario = value();
    else if (arg == "--paused") options.paused = true;
    else if (arg == "--pictures") options.pictures = value();
    else if (arg == "--size") options.window_size = window_size(value());
    else if (arg == "--no-controls") options.controls = false;
    else if (arg == "--screenshot") options.screenshot = value();
    else if (arg == "--frames") options.frames = positive_number(arg, value());
    else if (arg == "--sound-log") options.sound_log = value();
    else if (arg == "--panel") set_panel(options, value());
    else if (run::take_window_option(arg, value, options.window)) continue;
    else if (flightgear::take_flightgear_option(arg, value, options.flightgear)) continue;
    else if (arg.rfind("--", 0) == 0) throw ViewUsageError("unknown option " + arg);
    else if (std::filesystem::path(arg).extension() == ".cfg") set_panel(options, arg);
    else if (host::has_module_extension(arg)) {
      // Kept apart from options.module until the end, so that a second module on the line can be
      // told from the default.
      if (module) throw ViewUsageError("more than one module: " + arg);
      module = arg;
    } else {
      throw ViewUsageError("\"" + arg +
                           "\" is neither a panel.cfg (.cfg) nor a module "
                           "(.gau, .dll, .so)");
    }
  }
  // Viewer::run writes the picture only once the frame count is reached, so without a count there
  // would be no moment to write it. The reverse, --frames alone, is allowed.
  if (options.screenshot && !options.frames) {
    throw ViewUsageError("--screenshot needs --frames N: the frame after which to write it");
  }
  if (options.flightgear.send && !options.flightgear.listen) {
    throw ViewUsageError("--flightgear-send needs --flightgear [HOST:]PORT");
  }
  if (options.flightgear.listen && options.scenario) {
    throw ViewUsageError("--flightgear and --scenario exclude each other: both drive the values");
  }
  options.module = module.value_or(default_module);
  return options;
}

}  // namespace view
