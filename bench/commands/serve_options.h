// The command line of `corvane-bench serve`: the live panel's options, as the viewer takes
// them, and where and to whom the server listens.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bench/cli/command_line.h"
#include "bench/live/live_options.h"

namespace serve {

constexpr const char* kDefaultListen = "127.0.0.1:8018";

struct ListenAddress {
  boost::asio::ip::address address;
  uint16_t port;  // 0: one the system chooses
};

struct ServeOptions {
  live::LiveOptions live;  // the panel, its module and what drives it
  ListenAddress listen;
  std::optional<std::string> key_file;
};

// "127.0.0.1:8018", "0.0.0.0:8018", "[::1]:8018"; throws cli::UsageError.
ListenAddress parse_listen_address(const std::string& text);

// The serve command, its options read into `options` (which outlives it): the panel's as
// every panel front end takes them, then where and to whom it listens.
std::unique_ptr<cli::Command> serve_command_line(ServeOptions& options);

}  // namespace serve
