// Who may ask the server for anything, decided from a request's head alone, before the
// server does anything for it:
// - With an access key (any listen address but the loopback's must have one), every request
//   presents it, as ?key=KEY in the target or in the HttpOnly cookie that the page's first
//   load sets; the page's first load with ?key= is sent on to "/" with the cookie set, so
//   the key leaves the address bar.
// - Without a key (the loopback), the Host must name the loopback: a page of another site
//   whose name the attacker points at 127.0.0.1 (DNS rebinding) sends its own name.
// - A WebSocket upgrade that carries an Origin must come from the page's own origin, so a
//   page of another site open in the same browser cannot turn the knobs. Browsers always
//   send it; scripts and tests need not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace serve {

constexpr std::string_view kKeyCookie = "corvane_key";
constexpr std::string_view kKeyParameter = "key";

struct AccessRules {
  std::optional<std::string> key;  // required on every request when set
};

// What the rules need of a request's head.
struct RequestHead {
  std::string_view target;  // "/status?key=..."
  std::string_view host;    // the Host field; empty when missing
  std::string_view cookie;  // the Cookie field; empty when missing
  std::optional<std::string_view> origin;
  bool upgrade = false;  // a WebSocket upgrade
};

enum class Access {
  kAllowed,
  kAllowedSetCookie,  // the page at "/?key=": answered with the cookie and sent on to "/"
  kNoKey,             // 401: no key presented
  kWrongKey,          // 403
  kForeignHost,       // 403: no key and the Host is not the loopback
  kForeignOrigin,     // 403: an upgrade from another origin
};

Access check_access(const AccessRules& rules, const RequestHead& request);
int access_status(Access access);  // the HTTP status of a refusal
const char* access_reason(Access access);

// The target's path ("/status") and the value of one query parameter (the first).
std::string_view target_path(std::string_view target);
std::optional<std::string_view> query_parameter(std::string_view target, std::string_view name);
std::optional<std::string_view> cookie_value(std::string_view cookie, std::string_view name);

// "localhost", "127.0.0.1:8018", "[::1]:80" and the like.
bool loopback_host(std::string_view host);

// The Set-Cookie value that carries the key.
std::string key_cookie(const std::string& key);

}  // namespace serve
