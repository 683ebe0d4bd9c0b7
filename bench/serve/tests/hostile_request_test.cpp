// Requests a hostile page or client would send, against the running server: each refused
// with its status (or its socket closed with its code), and the server serving the next
// request as before.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/serve/server_context.h"
#include "service_fixture.h"
#include "test_client.h"

namespace serve_test {
namespace {

// Runs refused requests, malformed messages, a full connection table and the key's exchange for a
// cookie against a real server started inside the test process. A table row holds a function that
// takes the server's port and returns one number, which the first test compares with the row's
// expected one. Plain requests go out through `get` or `raw_request`, upgrades and messages
// through `TestSocket`. What the server does in its own time is waited for in bounded loops, so a
// failure ends in a failed expectation and not in a hang.
constexpr const char* kKey = "k3y-of-the-test-with-32-letters-or-more";

// What became of one hostile request: its status, or the close code of its socket.
using Hostile = std::function<int(uint16_t port)>;

// Tries a real upgrade first, and a socket that opens counts as 101. Any std::runtime_error from
// it leads to a second, hand-written upgrade request with the same target and origin, whose status
// is returned.
int upgrade_status(uint16_t port, const std::string& target,
                   const std::optional<std::string>& origin) {
  try {
    TestSocket socket(port, target, origin);
    return 101;
  } catch (const std::runtime_error&) {
    // Beast gives no status for a refused upgrade; the raw request shows it.
  }
  // The parentheses around the conditional are needed, since + binds tighter than ?:. Without an
  // origin the header is left out altogether, not sent empty.
  const std::string request = "GET " + target +
                              " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                              "Sec-WebSocket-Version: 13\r\n" +
                              (origin ? "Origin: " + *origin + "\r\n" : std::string()) + "\r\n";
  return raw_request(port, request).status;
}

// A GET whose head, blank line included, is `size` bytes.
int head_of(uint16_t port, size_t size) {
  // The fixed parts take 43 and 4 bytes, so a size of 65536 gets 65489 filler letters. A size
  // below 47 would wrap around in the unsigned subtraction.
  const std::string start = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: ";
  const std::string end = "\r\n\r\n";
  return raw_request(port, start + std::string(size - start.size() - end.size(), 'a') + end).status;
}

// Sends one message on a fresh socket and returns the code the server closed it with.
int close_code_after(uint16_t port, const std::function<void(TestSocket&)>& send) {
  TestSocket socket(port);
  send(socket);
  // The server may send messages of its own before it closes, so these are read past, up to 100 of
  // them. A socket still open after that gives 0, which no row expects.
  for (int i = 0; i < 100; ++i) {
    if (!socket.read()) return socket.close_code();
  }
  return 0;
}

struct Row {
  const char* label;
  bool keyed;  // the server asks for kKey
  Hostile request;
  int expected;
};

// One server, with or without a key, takes all its rows in turn, so harm done by one row shows in
// the request after it. An absent key expects 401 and a wrong one 403; the wrong key in the
// address differs from the right one only in its last letter.
TEST(HostileRequests, EachRefusedAndTheServerServesOn) {
  // clang-format off
  const Row table[] = {
      {"no key", true, [](uint16_t p) { return get(p, "/status").status; }, 401},
      {"no key on the socket", true, [](uint16_t p) { return upgrade_status(p, "/ws", std::nullopt); }, 401},
      {"wrong key", true, [](uint16_t p) { return get(p, "/status?key=k3y-of-the-test-with-32-letters-or-morf").status; }, 403},
      {"wrong key in the cookie", true, [](uint16_t p) {
         return get(p, "/", "Cookie: corvane_key=guess\r\n").status; }, 403},
      {"foreign Origin on the upgrade", false, [](uint16_t p) {
         return upgrade_status(p, "/ws", "http://evil.example"); }, 403},
      {"a rebound name on the loopback", false, [](uint16_t p) {
         return raw_request(p, "GET / HTTP/1.1\r\nHost: evil.example:8018\r\n\r\n").status; }, 403},
      {"head of 8 KiB, the most there may be", false, [](uint16_t p) { return head_of(p, serve::kMaxRequestHead); }, 200},
      {"head of 8 KiB + 1", false, [](uint16_t p) { return head_of(p, serve::kMaxRequestHead + 1); }, 431},
      {"head of 64 KiB", false, [](uint16_t p) { return head_of(p, 64 * 1024); }, 431},
      {"path with ..", false, [](uint16_t p) { return get(p, "/../../etc/passwd").status; }, 400},
      {"encoded path with ..", false, [](uint16_t p) { return get(p, "/page/..%2f..%2fetc").status; }, 400},
      {"a file not in the table", false, [](uint16_t p) { return get(p, "/etc/passwd").status; }, 404},
      {"another method", false, [](uint16_t p) {
         // The empty body leaves the method as the only reason to refuse, so the answer is 405 and
         // not the 413 of the next row.
         return raw_request(p, "POST /status HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n").status; }, 405},
      {"a body", false, [](uint16_t p) {
         return raw_request(p, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n\r\nhello").status; }, 413},
      {"no HTTP at all", false, [](uint16_t p) { return raw_request(p, "\x16\x03\x01 hello\r\n\r\n").status; }, 400},
      {"message of 4 KiB, the most there may be, then a close", false, [](uint16_t p) {
         return close_code_after(p, [](TestSocket& s) {
           // "click 1 " is 8 bytes, so the text is exactly at the limit. The binary message after
           // it brings the 1003; had the text been too long, the code would be 1009.
           s.send_text("click 1 " + std::string(serve::kMaxClientMessage - 8, '1'));
           s.send_binary("x"); }); }, 1003},
      {"message of 4 KiB + 1", false, [](uint16_t p) {
         // Seven taken off instead of eight makes the message one byte too long.
         return close_code_after(p, [](TestSocket& s) { s.send_text("click 1 " + std::string(serve::kMaxClientMessage - 7, '1')); }); }, 1009},
      {"binary where text is expected", false, [](uint16_t p) {
         // The same bytes would be a click if sent as text, so only the message's type is at
         // fault.
         return close_code_after(p, [](TestSocket& s) { s.send_binary("click 1 2"); }); }, 1003},
  };
  // clang-format on
  for (const bool keyed : {false, true}) {
    serve::AccessRules rules;
    if (keyed) rules.key = kKey;
    RunningService running(project_panel(), rules);
    const uint16_t port = running.service.port();
    // The check after each row has to carry the key on a keyed server, or it would itself be
    // answered 401.
    const std::string status = keyed ? std::string("/status?key=") + kKey : "/status";
    for (const Row& row : table) {
      if (row.keyed != keyed) continue;
      EXPECT_EQ(row.request(port), row.expected) << row.label;
      EXPECT_EQ(get(port, status).status, 200) << "after: " << row.label;
    }
  }
}

TEST(HostileRequests, MalformedMessagesAreCountedAndIgnored) {
  RunningService running;
  TestSocket socket(running.service.port());
  for (const char* text : {"jump", "click a b", "set 999 1", "view 100", "flip"})
    socket.send_text(text);
  socket.send_text("flip 0");
  ASSERT_TRUE(socket.read());  // still open
  // Each read gives the server time to work through the messages; the loop ends once five are
  // counted, or after 100 reads.
  for (int i = 0; i < 100 && running.service.hub().refused_messages() < 5; ++i) socket.read();
  EXPECT_EQ(running.service.hub().refused_messages(), 5u);
}

TEST(HostileRequests, TheConnectionPastTheCapIsAnswered503) {
  RunningService running;
  const uint16_t port = running.service.port();
  std::vector<SilentConnection> held;
  for (int i = 0; i < serve::kMaxConnections; ++i) held.emplace_back(port);
  // Connections are accepted in the server's own time. Asking before all are counted could find a
  // free place and get 200, so this waits up to 200 times 10 ms.
  for (int i = 0; i < 200 && running.service.server().connections() < serve::kMaxConnections; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(get(port, "/status").status, 503);
  // Letting go of the held connections frees their places, and the count must fall to 0 before the
  // server is asked again.
  held.clear();
  for (int i = 0; i < 200 && running.service.server().connections() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(get(port, "/status").status, 200);
}

// Follows a browser's first visit: the key in the address is answered with a redirect that sets
// the cookie, and from then on the cookie alone opens both the page and the socket.
TEST(AccessKey, TheKeyInTheAddressBecomesACookie) {
  serve::AccessRules rules;
  rules.key = kKey;
  RunningService running(project_panel(), rules);
  const uint16_t port = running.service.port();
  const HttpReply first = get(port, std::string("/?key=") + kKey);
  EXPECT_EQ(first.status, 303);
  // The line end is part of the match, so a redirect that still carried the key after the slash
  // would fail.
  EXPECT_NE(first.head.find("Location: /\r\n"), std::string::npos) << first.head;
  EXPECT_NE(first.head.find(std::string("Set-Cookie: corvane_key=") + kKey +
                            "; Path=/; HttpOnly; SameSite=Strict"),
            std::string::npos)
      << first.head;
  const std::string cookie = std::string("corvane_key=") + kKey;
  EXPECT_EQ(get(port, "/", "Cookie: " + cookie + "\r\n").status, 200);
  // Sends the server's own address as Origin, port included, as a page it served would.
  TestSocket socket(port, "/ws", "http://127.0.0.1:" + std::to_string(port), cookie);
  EXPECT_TRUE(socket.read());
}

}  // namespace
}  // namespace serve_test
