/*
 * Decides from a request's target, Host, Cookie and Origin whether it may reach the panel, and
 * words the answer. check_access does the deciding: with a key set, the request must carry it, and
 * without one, Host must name the loopback. The parsing functions return views into the text they
 * are given, so that text must outlive their results.
 */
#include "request_access.h"

#include <charconv>

#include "access_key.h"

namespace serve {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The host part of a Host field: "[::1]:80" gives "::1", "localhost:8018" "localhost".
std::string_view host_name(std::string_view host) {
  if (!host.empty() && host.front() == '[') {
    // An unclosed bracket, or anything but a port after it, gives an empty name, which
    // loopback_host refuses.
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return {};
    const std::string_view rest = host.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return {};
    return host.substr(1, close - 1);
  }
  // Without brackets the name ends at the first colon, so a bare "::1" comes out empty.
  return host.substr(0, host.find(':'));
}

bool ipv4_loopback(std::string_view name) {
  // 127.a.b.c, four numbers of at most 255.
  int parts = 0;
  while (true) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end == name.data() || value > 255) return false;
    if (parts == 0 && value != 127) return false;
    ++parts;
    name.remove_prefix(size_t(end - name.data()));
    // The text may end only after the fourth number: "127.1" stops here with two parts and is
    // refused.
    if (name.empty()) return parts == 4;
    if (name.front() != '.' || parts == 4) return false;
    name.remove_prefix(1);
  }
}

}  // namespace

std::string_view target_path(std::string_view target) {
  return target.substr(0, target.find_first_of("?#"));
}

// The first match wins and nothing is percent-decoded. In "/?a=1&b", `b` gives an empty value and
// `c` gives nullopt.
std::optional<std::string_view> query_parameter(std::string_view target, std::string_view name) {
  // Cut first, so that a question mark inside the fragment does not start a query.
  target = target.substr(0, target.find('#'));
  const size_t question = target.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t equals = pair.find('=');
    if (pair.substr(0, equals) == name) {
      return equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

std::optional<std::string_view> cookie_value(std::string_view cookie, std::string_view name) {
  while (!cookie.empty()) {
    const size_t semicolon = cookie.find(';');
    const std::string_view pair = trim(cookie.substr(0, semicolon));
    const size_t equals = pair.find('=');
    // Pairs without "=" are skipped. The value starts after the first one, so "k=a=b" gives "a=b"
    // for `k`.
    if (equals != std::string_view::npos && trim(pair.substr(0, equals)) == name) {
      return trim(pair.substr(equals + 1));
    }
    if (semicolon == std::string_view::npos) break;
    cookie.remove_prefix(semicolon + 1);
  }
  return std::nullopt;
}

// Compares the text alone, without looking the name up: another name that resolves to the loopback
// is still refused.
bool loopback_host(std::string_view host) {
  const std::string_view name = host_name(host);
  return name == "localhost" || name == "::1" || ipv4_loopback(name);
}

Access check_access(const AccessRules& rules, const RequestHead& request) {
  Access granted = Access::kAllowed;
  if (rules.key) {
    const std::optional<std::string_view> in_target =
        query_parameter(request.target, kKeyParameter);
    const std::optional<std::string_view> in_cookie = cookie_value(request.cookie, kKeyCookie);
    if (!in_target && !in_cookie) return Access::kNoKey;
    // A key in the target is the one that counts: it is what the user just opened.
    if (!same_key(in_target ? *in_target : *in_cookie, *rules.key)) return Access::kWrongKey;
    // Only opening the page itself leads to the 303 that sets the cookie; other paths and
    // WebSocket upgrades with the key in their target are just allowed.
    if (in_target && !request.upgrade && target_path(request.target) == "/") {
      granted = Access::kAllowedSetCookie;
    }
  } else if (!loopback_host(request.host)) {
    return Access::kForeignHost;
  }
  if (request.upgrade && request.origin) {
    const std::string own = "http://" + std::string(request.host);
    if (request.host.empty() || *request.origin != own) return Access::kForeignOrigin;
  }
  return granted;
}

int access_status(Access access) {
  switch (access) {
    case Access::kAllowed: return 200;
    case Access::kAllowedSetCookie: return 303;
    case Access::kNoKey: return 401;
    case Access::kWrongKey:
    case Access::kForeignHost:
    case Access::kForeignOrigin: return 403;
  }
  // Reached only by a value that is none of the enumerators; it is refused.
  return 403;
}

const char* access_reason(Access access) {
  switch (access) {
    case Access::kAllowed:
    case Access::kAllowedSetCookie: return "allowed";
    case Access::kNoKey: return "this panel needs its access key: open the URL the server printed";
    case Access::kWrongKey: return "wrong access key";
    case Access::kForeignHost: return "the panel answers only on the loopback's own names";
    case Access::kForeignOrigin: return "a page of another origin may not drive the panel";
  }
  return "refused";
}

// HttpOnly hides the cookie from scripts, and SameSite=Strict keeps it out of requests that other
// sites start. The key goes in unescaped, so it must hold no semicolon and no blank at either end,
// or cookie_value would return something shorter.
std::string key_cookie(const std::string& key) {
  return std::string(kKeyCookie) + "=" + key + "; Path=/; HttpOnly; SameSite=Strict";
}

}  // namespace serve
