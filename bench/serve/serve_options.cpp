/*
 * Turns the command line into ServeOptions in one pass, with --listen split by
 * parse_listen_address and window and FlightGear options offered to their own parsers. Anything
 * unusable throws ServeUsageError, and a request for help throws ServeHelpAsked. Rules that
 * involve two options are checked after the pass, so the order of arguments does not matter to
 * them.
 */
#include "serve_options.h"

#include <charconv>

namespace serve {

namespace {

bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

const char* const kServeUsage =
    "usage: corvane-bench serve [panel.cfg] [module] [options]\n"
    "  the panel in a web browser: open the URL it prints; Ctrl-C stops it\n"
    "  panel.cfg       panel configuration (.cfg); default: the scenario's, else panels/panel.cfg\n"
    "  --panel FILE    the same, for a file of any name\n"
    "  module          corvane.gau or the ELF build (.so)\n"
    "  --scenario FILE play a scenario, again from its start at its end; without one (and\n"
    "                  without FlightGear) the page's controls set the values\n"
    "  --pictures DIR  draw with the bitmap_XXXX.bmp pictures of DIR instead of the module's\n"
    "  --listen ADDR:PORT  where the server listens; default 127.0.0.1:8018 (the loopback);\n"
    "                  any other address needs an access key: one is made at start, printed\n"
    "                  in the URL, unless --key-file gives it\n"
    "  --key-file FILE the access key, on the file's first line (32 or more letters, digits,\n"
    "                  '-' or '_'); required on the loopback too when given\n";

ListenAddress parse_listen_address(const std::string& text) {
  // The last colon separates the port, since an IPv6 address has colons of its own: "[::1]:8018"
  // splits into "[::1]" and "8018".
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    throw ServeUsageError("--listen wants ADDRESS:PORT, not \"" + text + "\"");
  }
  std::string host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  boost::system::error_code error;
  // Takes only numeric addresses, without the brackets removed above; a name such as "localhost"
  // is not looked up but refused.
  const boost::asio::ip::address address = boost::asio::ip::make_address(host, error);
  if (error) throw ServeUsageError("--listen: \"" + host + "\" is not an IP address");
  const std::string port_text = text.substr(colon + 1);
  unsigned port = 0;
  const auto [end, parse_error] =
      std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  // Each test catches a different input: "" and "-1" fail to parse, "80x" stops before the end,
  // and 70000 fits an unsigned but no port.
  if (parse_error != std::errc() || end != port_text.data() + port_text.size() || port > 65535) {
    throw ServeUsageError("--listen: \"" + port_text + "\" is not a port (0 to 65535)");
  }
  return {address, uint16_t(port)};
}

ServeOptions parse_serve_options(const std::vector<std::string>& arguments,
                                 const std::string& default_module) {
  ServeOptions options;
  options.listen = parse_listen_address(kDefaultListen);
  std::optional<std::string> module;
  // Shared by --panel and a bare .cfg argument, so giving one of each is refused just like giving
  // two of either.
  const auto set_panel = [&](const std::string& file) {
    if (options.panel.panel) throw ServeUsageError("more than one panel.cfg: " + file);
    options.panel.panel = file;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Steps `i` past the value, so the loop doesn't read it again as an argument. It must
    // therefore be called only by the branch that takes the option, and once.
    const auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size()) throw ServeUsageError("missing value after " + arg);
      return arguments[++i];
    };
    if (arg == "--help" || arg == "-h") throw ServeHelpAsked();
    // The order of the tests matters: the "--" test follows every known option, so it catches only
    // unknown ones, and precedes the suffix tests, so "--x.cfg" is an unknown option and not a
    // panel file.
    if (arg == "--scenario") options.panel.scenario = value();
    else if (arg == "--pictures") options.panel.pictures = value();
    else if (arg == "--panel") set_panel(value());
    else if (arg == "--listen") options.listen = parse_listen_address(value());
    else if (arg == "--key-file") options.key_file = value();
    else if (run::take_window_option(arg, value, options.panel.window)) continue;
    else if (flightgear::take_flightgear_option(arg, value, options.panel.flightgear)) continue;
    else if (arg.rfind("--", 0) == 0) throw ServeUsageError("unknown option " + arg);
    else if (ends_with(arg, ".cfg")) set_panel(arg);
    else if (ends_with(arg, ".gau") || ends_with(arg, ".so") || ends_with(arg, ".dll")) {
      if (module) throw ServeUsageError("more than one module: " + arg);
      module = arg;
    } else {
      throw ServeUsageError("\"" + arg +
                            "\" is neither a panel.cfg (.cfg) nor a module (.gau, .dll, .so)");
    }
  }
  if (options.panel.flightgear.send && !options.panel.flightgear.listen) {
    throw ServeUsageError("--flightgear-send needs --flightgear [HOST:]PORT");
  }
  if (options.panel.flightgear.listen && options.panel.scenario) {
    throw ServeUsageError("--flightgear and --scenario exclude each other: both drive the values");
  }
  // The default module is used only when no argument named one.
  options.panel.module = module.value_or(default_module);
  return options;
}

}  // namespace serve
