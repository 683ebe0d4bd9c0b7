/*
 * Builds the serve command line and turns the --listen text into an address and port. The default
 * address passes through the same parser as a typed one, and the callbacks write into the caller's
 * ServeOptions by reference.
 */
#include "serve_options.h"

#include "live_options.h"

namespace serve {

using cli::UsageError;

ListenAddress parse_listen_address(const std::string& text) {
  // The last colon is the separator, because an IPv6 address has colons of its own: "[::1]:8018"
  // splits into "[::1]" and "8018". A colon in first place means there is no address, so ":8018"
  // is refused.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    throw UsageError("--listen wants ADDRESS:PORT, not \"" + text + "\"");
  }
  std::string host = text.substr(0, colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  boost::system::error_code error;
  // Parses numeric addresses without looking up names, so "localhost:8018" is a usage error. The
  // error_code form keeps Boost from throwing its own exception.
  const boost::asio::ip::address address = boost::asio::ip::make_address(host, error);
  if (error) throw UsageError("--listen: \"" + host + "\" is not an IP address");
  // The range passed to whole_number makes the narrowing to uint16_t lossless.
  return {address, uint16_t(cli::whole_number("--listen", text.substr(colon + 1), 0, 65535))};
}

std::unique_ptr<cli::Command> serve_command_line(ServeOptions& options) {
  options.listen = parse_listen_address(kDefaultListen);
  auto command = std::make_unique<cli::Command>(
      "serve", "The panel in web browsers: open the URL it prints; Ctrl-C stops it (docs/web.md).",
      "[panel.cfg] [module] [options]");
  live::add_live_options(*command, options.live,
                         "play a scenario, again from its start at its end; without one\n"
                         "(and without FlightGear) the page's controls set the values");
  command->option(
      "--listen", "ADDR:PORT",
      "where the server listens; default 127.0.0.1:8018 (the loopback);\n"
      "any other address needs an access key: one is made at start\n"
      "and printed in the URL, unless --key-file gives it",
      [&options](const std::string& text) { options.listen = parse_listen_address(text); });
  // Only the path is stored here; serve reads the key from it at start.
  command->option("--key-file", "FILE",
                  "the access key, on the file's first line (32 or more letters,\n"
                  "digits, '-' or '_'); required on the loopback too when given",
                  [&options](const std::string& file) { options.key_file = file; });
  command->footer(
      "edits: the panel.cfg, its background picture and the module are watched; a change\n"
      "      shows on every page within a second of its saving, and one that cannot be\n"
      "      shown is said on the page's banner over the last good panel");
  return command;
}

}  // namespace serve
