/*
 * Declares the viewer's command line: its own window options here, the live panel's through
 * add_live_options. The callbacks write into the caller's ViewOptions, and a check refuses a
 * screenshot without a frame count. The command is either run by the view command or only parsed
 * by parse_view_options.
 */
#include "view_options.h"

#include "live_options.h"

namespace view {

namespace {

using cli::UsageError;

// Splits at the first lower-case x: "800x600" gives 800 and 600. Each half must be a whole number
// of at least 1, and an error quotes just the half that failed, as "-1" for "800x-1".
Size window_size(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) throw UsageError("--size wants WIDTHxHEIGHT, not \"" + text + "\"");
  return {cli::whole_number("--size", text.substr(0, x), 1),
          cli::whole_number("--size", text.substr(x + 1), 1)};
}

// What the options do not say: the keys, the knobs as the panel is built, and live edits.
const char* const kFooter =
    "keys: Space pause, . step one frame, Up/Down pick a control, Left/Right change it\n"
    "      (Shift: ten steps), E power, F flight director, B/L/O back, captain and F/O\n"
    "      lights, N night, Tab controls, PgUp/PgDn scroll them in a low window, Esc quit\n"
    "knobs: both HSIs show the simulator's one course and one heading bug, as the panel is\n"
    "      built: the captain's course knob turns the first officer's course too\n"
    "edits: the panel.cfg, its background picture and the module are watched; a change\n"
    "      shows within a second of its saving, the knobs and controls as they were, and\n"
    "      one that cannot be shown is said in the status line over the last good panel";

}  // namespace

// The lambdas keep a reference to options, so the object must stay in place until the returned
// command has finished parsing.
std::unique_ptr<cli::Command> view_command_line(ViewOptions& options) {
  auto command = std::make_unique<cli::Command>(
      "view", "The panel in a window, live, with mouse, aircraft controls and sound.",
      "[panel.cfg] [module] [options]");
  // Checked before the live options' rule: a line wrong in both ways hears of this first.
  command->check([&options] {
    if (options.screenshot && !options.frames) {
      throw UsageError("--screenshot needs --frames N: the frame after which to write it");
    }
  });
  live::add_live_options(*command, options.live,
                         "play a scenario in the window (space pauses, '.' steps one\nframe)");
  command->flag("--paused", "start paused after the first frame",
                [&options] { options.paused = true; });
  command->option("--size", "WxH", "window size in pixels; default: the panel's own size",
                  [&options](const std::string& text) { options.window_size = window_size(text); });
  // Controls are shown by default, so this flag clears a value where the other flags set one.
  command->flag("--no-controls", "start with the aircraft controls hidden (Tab shows them)",
                [&options] { options.controls = false; });
  command->option("--screenshot", "FILE",
                  "after --frames N frames write the window as a PNG file and\nexit",
                  [&options](const std::string& file) { options.screenshot = file; });
  // Stays empty unless given, which is how the screenshot check tells that it is missing; 0 is
  // refused.
  command->option("--frames", "N", "exit after N frames", [&options](const std::string& n) {
    options.frames = cli::whole_number("--frames", n, 1);
  });
  command->option("--sound-log", "FILE", "write a line for every sound the module plays",
                  [&options](const std::string& file) { options.sound_log = file; });
  command->flag("--verbose",
                "let SDL and the libraries under it (ALSA, X11, Wayland)\n"
                "write their own messages to the terminal",
                [&options] { options.verbose = true; });
  command->footer(kFooter);
  return command;
}

// Parses without running anything, so usage errors and the request for help reach the caller as
// exceptions. The command and its references end with this function, after the options are filled.
ViewOptions parse_view_options(const std::vector<std::string>& arguments) {
  ViewOptions options;
  const std::unique_ptr<cli::Command> command = view_command_line(options);
  command->parse(arguments);
  return options;
}

}  // namespace view
