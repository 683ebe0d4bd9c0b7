// The command line of `corvane-bench serve`: the panel's options, as the viewer takes them,
// and where and to whom the server listens.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/view/view_options.h"

namespace serve {

constexpr const char* kDefaultListen = "127.0.0.1:8018";

struct ListenAddress {
  boost::asio::ip::address address;
  uint16_t port;  // 0: one the system chooses
};

struct ServeOptions {
  view::ViewOptions panel;  // the panel, its module and what drives it
  ListenAddress listen;
  std::optional<std::string> key_file;
};

struct ServeUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct ServeHelpAsked {};

// "127.0.0.1:8018", "0.0.0.0:8018", "[::1]:8018"; throws ServeUsageError.
ListenAddress parse_listen_address(const std::string& text);

// `arguments` are those after "serve". Throws ServeUsageError, or ServeHelpAsked for --help.
ServeOptions parse_serve_options(const std::vector<std::string>& arguments,
                                 const std::string& default_module);

extern const char* const kServeUsage;

}  // namespace serve
